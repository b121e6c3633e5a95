#pragma once
// The platform game services: sign-in of the local user, achievements and one or more
// leaderboards with their own screens. Every answer arrives on the main thread, from Update.
#include <cstdint>
#include <functional>
#include <string>

class IGameServices {
public:
    using AuthenticateCallback = std::function<void(bool isAuthenticated)>;
    using ResultCallback = std::function<void(bool isSuccess)>;

    virtual ~IGameServices() = default;

    // Sets the client up with its default configuration and makes it the sign-in provider;
    // isDebugLog turns on the service's own diagnostic lines.
    virtual void Configure(bool isDebugLog) = 0;
    // Signs the local user in; the answer comes later (from Update), exactly once per call.
    virtual void Authenticate(AuthenticateCallback callback) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Id and display name of the signed-in user; empty when nobody is signed in.
    virtual std::string GetUserId() const = 0;
    virtual std::string GetUserName() const = 0;

    // Progress of an achievement in percent (0..100; 100 unlocks it). The callback may be empty.
    virtual void ReportProgress(const std::string& achievementId, double percent, ResultCallback callback = {}) = 0;
    // Posts a score to a leaderboard. The callback may be empty.
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, ResultCallback callback = {}) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;

    // Delivers pending answers; called once per frame on the main thread (PlatformServices::Update).
    virtual void Update(float /*deltaTime*/) {}
};
