/*
 * Keeps sign-in calls in one queue and report callbacks in another, and drains both from Update. A
 * sign-in call takes its scripted answer, if one is queued, at the moment it is made; without one
 * it waits for AnswerAuthenticate. Both routes end in Resolve, which sets the signed-in state that
 * the user getters depend on.
 */
#include "platform/FakeGameServices.h"

#include <sstream>

void FakeGameServices::Configure(bool isDebugLog) {
    _callList.push_back("Configure");
    _isConfigured = true;
    _isDebugLog = isDebugLog;
}

void FakeGameServices::Authenticate(AuthenticateCallback callback) {
    _callList.push_back("Authenticate");
    Waiting waiting{std::move(callback), std::nullopt};
    // The answer is bound to this call now, so one queued later goes to a later call and never to
    // this one.
    if (!_queuedAnswerList.empty()) {
        waiting.scriptedAnswer = _queuedAnswerList.front();
        _queuedAnswerList.pop_front();
    }
    _waitingList.push_back(std::move(waiting));
}

void FakeGameServices::Resolve(Waiting waiting, bool isAuthenticated) {
    // The state changes before the callback runs, so a callback that asks for IsAuthenticated or
    // GetUserId already sees the result.
    _isAuthenticated = isAuthenticated;
    if (waiting.callback) waiting.callback(isAuthenticated);
}

bool FakeGameServices::AnswerAuthenticate(bool isAuthenticated) {
    if (_waitingList.empty()) return false;
    // Taken off the queue before the callback runs, since the callback may call Authenticate and
    // change the queue. A scripted answer the entry already holds is dropped in favour of the
    // argument.
    Waiting waiting = std::move(_waitingList.front());
    _waitingList.pop_front();
    Resolve(std::move(waiting), isAuthenticated);
    return true;
}

void FakeGameServices::SetUser(std::string userId, std::string userName) {
    _userId = std::move(userId);
    _userName = std::move(userName);
}

void FakeGameServices::ReportProgress(const std::string& achievementId, double percent, ResultCallback callback) {
    std::ostringstream call;
    // Stream formatting writes 100.0 as "100" and 33.333333 as "33.3333"; the exact value is in
    // the progress list.
    call << "ReportProgress " << achievementId << " " << percent;
    _callList.push_back(call.str());
    _progressReportList.push_back({achievementId, percent});
    // Empty callbacks are not queued, because Update calls each entry without checking it and
    // calling an empty std::function throws.
    if (callback) _pendingReportList.push_back(std::move(callback));
}

void FakeGameServices::ReportScore(int64_t score, const std::string& leaderboardId, ResultCallback callback) {
    _callList.push_back("ReportScore " + leaderboardId + " " + std::to_string(score));
    _scoreReportList.push_back({leaderboardId, score});
    if (callback) _pendingReportList.push_back(std::move(callback));
}

void FakeGameServices::ShowAchievementsUI() {
    _callList.push_back("ShowAchievementsUI");
    ++_achievementsScreenCount;
}

void FakeGameServices::ShowLeaderboardUI() {
    _callList.push_back("ShowLeaderboardUI");
    ++_leaderboardScreenCount;
}

void FakeGameServices::Update(float /*deltaTime*/) {
    // Scripted answers are given in call order; an unscripted call at the front holds back the
    // ones behind it, as a real service answers in order. Calls made by the callbacks wait for
    // the next Update.
    for (size_t due = _waitingList.size(); due > 0 && !_waitingList.empty() && _waitingList.front().scriptedAnswer;
         --due) {
        Waiting waiting = std::move(_waitingList.front());
        _waitingList.pop_front();
        bool answer = *waiting.scriptedAnswer;
        Resolve(std::move(waiting), answer);
    }
    if (!_pendingReportList.empty()) {
        std::vector<ResultCallback> dueList;
        // Swapping first lets a callback report again without disturbing this loop; its new
        // callback waits for the next Update. A report made by a sign-in callback above is still
        // answered in this one.
        dueList.swap(_pendingReportList);
        for (auto& callback : dueList) callback(_reportAnswer);
    }
}
