#pragma once
// Game services for tests: a test scripts the sign-in answers and reads back every call.
// Authenticate waits until the test answers it (AnswerAuthenticate), or is answered on the next
// Update by a queued answer. Report callbacks are answered on the next Update.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/IGameServices.h"

class FakeGameServices : public IGameServices {
public:
    struct ProgressReport {
        std::string achievementId;
        double percent = 0.0;
    };
    struct ScoreReport {
        std::string leaderboardId;
        int64_t score = 0;
    };

    void Configure(bool isDebugLog) override;
    void Authenticate(AuthenticateCallback callback) override;
    bool IsAuthenticated() const override { return _isAuthenticated; }
    std::string GetUserId() const override { return _isAuthenticated ? _userId : std::string(); }
    std::string GetUserName() const override { return _isAuthenticated ? _userName : std::string(); }
    void ReportProgress(const std::string& achievementId, double percent, ResultCallback callback = {}) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, ResultCallback callback = {}) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    void Update(float deltaTime) override;

    // Script.
    // The answer for the next Authenticate call without one (in order), given on the Update after that call.
    void QueueAuthenticateAnswer(bool isAuthenticated) { _queuedAnswerList.push_back(isAuthenticated); }
    // Answers the oldest waiting Authenticate now; false when none waits.
    bool AnswerAuthenticate(bool isAuthenticated);
    size_t GetWaitingAuthenticateCount() const { return _waitingList.size(); }
    // Signs in or out at once, without a call.
    void SetSignedIn(bool isSignedIn) { _isAuthenticated = isSignedIn; }
    // Who is signed in after a successful answer.
    void SetUser(std::string userId, std::string userName);
    // What report callbacks are told (default success).
    void SetReportAnswer(bool isSuccess) { _reportAnswer = isSuccess; }

    // Record.
    // Every call in order: "Configure", "Authenticate", "ReportProgress achievement_new_ride 100",
    // "ReportScore board 1234", "ShowAchievementsUI", "ShowLeaderboardUI".
    const std::vector<std::string>& GetCallList() const { return _callList; }
    const std::vector<ProgressReport>& GetProgressReportList() const { return _progressReportList; }
    const std::vector<ScoreReport>& GetScoreReportList() const { return _scoreReportList; }
    bool IsConfigured() const { return _isConfigured; }
    bool IsDebugLog() const { return _isDebugLog; }
    int GetAchievementsScreenCount() const { return _achievementsScreenCount; }
    int GetLeaderboardScreenCount() const { return _leaderboardScreenCount; }

private:
    struct Waiting {
        AuthenticateCallback callback;
        std::optional<bool> scriptedAnswer;
    };
    void Resolve(Waiting waiting, bool isAuthenticated);

    bool _isConfigured = false;
    bool _isDebugLog = false;
    bool _isAuthenticated = false;
    std::string _userId = "fake-user-id";
    std::string _userName = "Fake Player";
    bool _reportAnswer = true;
    std::deque<bool> _queuedAnswerList;
    std::deque<Waiting> _waitingList;
    std::vector<ResultCallback> _pendingReportList;
    std::vector<std::string> _callList;
    std::vector<ProgressReport> _progressReportList;
    std::vector<ScoreReport> _scoreReportList;
    int _achievementsScreenCount = 0;
    int _leaderboardScreenCount = 0;
};
