#pragma once
// A token bucket per key: each key may spend `burst` requests at once and regains `perSecond`
// of them every second. A rate of 0 or less lets everything through. Thread-safe.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perSecond, double burst) : _perSecond(perSecond), _burst(burst < 1 ? 1 : burst) {}

    // Takes one token from the key's bucket; false when it is empty.
    bool Take(const std::string& key) { return Take(key, Clock::now()); }
    bool Take(const std::string& key, Clock::time_point now);

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point filledAt;
    };
    double _perSecond;
    double _burst;
    std::mutex _mutex;
    std::unordered_map<std::string, Bucket> _bucketList;
};
