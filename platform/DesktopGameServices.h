#pragma once
// Game services for desktop builds: a local profile in the data folder. Sign-in always succeeds
// as a local player named after the OS user; achievements and leaderboards are kept in
// "game_services.json" (written atomically; a damaged file is logged and set aside). The
// achievements and leaderboard screens are drawn by game code from the model below.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/IGameServices.h"

class DesktopGameServices : public IGameServices {
public:
    enum class Screen { None, Achievements, Leaderboard };
    struct Achievement {
        std::string id;
        double percent = 0.0;  // 0..100
        bool isUnlocked = false;
    };

    static constexpr const char* kProfileFileName = "game_services.json";
    static constexpr size_t kMaxScoresPerLeaderboard = 10;

    // dataFolder empty: DataFolder::Get() at first use. achievementIdList (settings) lists the
    // achievements shown on the screen before they are reported; playerName empty: the OS user.
    explicit DesktopGameServices(std::filesystem::path dataFolder = {}, std::vector<std::string> achievementIdList = {},
                                 std::string playerName = {});

    void Configure(bool isDebugLog) override;
    void Authenticate(AuthenticateCallback callback) override;
    bool IsAuthenticated() const override { return _isAuthenticated; }
    // The local profile's player id ("local-" and 16 random hex digits), signed in or not.
    std::string GetUserId() const override;
    std::string GetUserName() const override;
    void ReportProgress(const std::string& achievementId, double percent, ResultCallback callback = {}) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, ResultCallback callback = {}) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    void Update(float deltaTime) override;

    // Screen model for the game's overlay.
    Screen GetScreen() const { return _screen; }
    void CloseScreen() { _screen = Screen::None; }
    // Known and reported achievements, ordered by id.
    std::vector<Achievement> GetAchievementList() const;
    std::vector<std::string> GetLeaderboardIdList() const;
    // The local player's best scores on a leaderboard, highest first (at most kMaxScoresPerLeaderboard).
    std::vector<int64_t> GetScoreList(const std::string& leaderboardId) const;

    std::filesystem::path GetProfilePath() const;

    // The OS user's name ($USER, else the password database, else "Player").
    static std::string GetOsUserName();

private:
    void EnsureLoaded() const;
    void Load() const;
    bool Save() const;
    void Answer(ResultCallback callback, bool isSuccess);

    std::filesystem::path _dataFolder;
    std::vector<std::string> _achievementIdList;
    std::string _playerName;
    bool _isDebugLog = false;
    bool _isAuthenticated = false;

    // The profile, read once on first use.
    mutable bool _isLoaded = false;
    mutable bool _isSaveBlocked = false;
    mutable std::string _playerId;
    mutable std::map<std::string, double> _progressMap;
    mutable std::map<std::string, std::vector<int64_t>> _scoreMap;

    Screen _screen = Screen::None;
    std::vector<std::function<void()>> _pendingList;
};
