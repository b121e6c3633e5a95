/*
 * Refills a bucket from the time passed when its key next calls, so no timer is needed.
 */
#include "RateLimiter.h"

#include <algorithm>

bool RateLimiter::Take(const std::string& key, Clock::time_point now) {
    if (_perSecond <= 0) return true;
    std::lock_guard lock(_mutex);
    auto [entry, isNew] = _bucketList.try_emplace(key, Bucket{_burst, now});
    Bucket& bucket = entry->second;
    // At 2 per second, 0.5 tokens become 2.5 after one second: two calls pass.
    if (!isNew && now > bucket.filledAt) {
        const double seconds = std::chrono::duration<double>(now - bucket.filledAt).count();
        bucket.tokens = std::min(_burst, bucket.tokens + seconds * _perSecond);
        bucket.filledAt = now;
    }
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}
