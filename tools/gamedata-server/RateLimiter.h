#pragma once
// A token bucket per key: each key may spend `burst` requests at once and regains `perSecond`
// of them every second. A rate of 0 or less lets everything through. A bucket that has filled
// up again is the same as none, so such buckets are dropped (swept at most once a second):
// the memory held is bounded by the keys seen within the last burst / perSecond seconds.
// Thread-safe.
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
    // Buckets held now (tests).
    size_t GetBucketCount() const;

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point filledAt;
    };
    void Sweep(Clock::time_point now);

    double _perSecond;
    double _burst;
    mutable std::mutex _mutex;
    std::unordered_map<std::string, Bucket> _bucketList;
    Clock::time_point _sweptAt;
};
