#include "RateLimiter.h"

#include <algorithm>

namespace {
constexpr auto kSweepInterval = std::chrono::seconds(1);
}

bool RateLimiter::Take(const std::string& key, Clock::time_point now) {
    if (_perSecond <= 0) return true;
    std::lock_guard lock(_mutex);
    if (now - _sweptAt >= kSweepInterval) Sweep(now);
    auto [entry, isNew] = _bucketList.try_emplace(key, Bucket{_burst, now});
    Bucket& bucket = entry->second;
    if (!isNew && now > bucket.filledAt) {
        const double seconds = std::chrono::duration<double>(now - bucket.filledAt).count();
        bucket.tokens = std::min(_burst, bucket.tokens + seconds * _perSecond);
        bucket.filledAt = now;
    }
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

void RateLimiter::Sweep(Clock::time_point now) {
    _sweptAt = now;
    std::erase_if(_bucketList, [&](const auto& entry) {
        const double seconds = std::chrono::duration<double>(now - entry.second.filledAt).count();
        return entry.second.tokens + seconds * _perSecond >= _burst;
    });
}

size_t RateLimiter::GetBucketCount() const {
    std::lock_guard lock(_mutex);
    return _bucketList.size();
}
