#include "platform/DesktopGameServices.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/util/JsonDepth.h"
#include "engine/util/Log.h"
#include "platform/DataFolder.h"
#include "platform/FileStore.h"
#include "platform/RandomId.h"

namespace {
// Reads the profile document; returns false (with the reason) when its shape is wrong.
bool ParseProfile(const nlohmann::json& document, std::string& playerId, std::map<std::string, double>& progressMap,
                  std::map<std::string, std::vector<int64_t>>& scoreMap, std::string& reason) {
    // The outputs are filled while the document is walked, so a failure halfway leaves them partly
    // filled and the caller has to clear them, as Load does. A missing key is accepted and leaves
    // its output untouched, which makes "{}" a valid, empty profile.
    if (!document.is_object()) {
        reason = "not a JSON object";
        return false;
    }
    if (auto it = document.find("playerId"); it != document.end()) {
        if (!it->is_string()) {
            reason = "\"playerId\" is not a text";
            return false;
        }
        playerId = it->get<std::string>();
    }
    if (auto it = document.find("achievements"); it != document.end()) {
        if (!it->is_object()) {
            reason = "\"achievements\" is not an object";
            return false;
        }
        for (auto& [id, value] : it->items()) {
            // The type test has to come first, because get<double>() throws on a value that is not
            // a number.
            if (!value.is_number() || !std::isfinite(value.get<double>())) {
                reason = "achievement \"" + id + "\" has no number";
                return false;
            }
            // Out-of-range numbers are pulled in rather than rejected: a stored 250 loads as 100
            // and -5 as 0. ReportProgress compares against these values and relies on the 0..100
            // range.
            progressMap[id] = std::clamp(value.get<double>(), 0.0, 100.0);
        }
    }
    if (auto it = document.find("leaderboards"); it != document.end()) {
        if (!it->is_object()) {
            reason = "\"leaderboards\" is not an object";
            return false;
        }
        for (auto& [id, value] : it->items()) {
            if (!value.is_array()) {
                reason = "leaderboard \"" + id + "\" is not a list";
                return false;
            }
            std::vector<int64_t> scoreList;
            for (auto& score : value) {
                // A number written with a fraction or exponent is parsed as floating point and
                // rejected here, even 12.0.
                if (!score.is_number_integer()) {
                    reason = "leaderboard \"" + id + "\" holds a score that is not a whole number";
                    return false;
                }
                scoreList.push_back(score.get<int64_t>());
            }
            // ReportScore searches this list by halves and takes its last element as the lowest,
            // so the order must be descending whatever the file held: [5, 40, 12] becomes 40, 12,
            // 5. Sorting before the cut below also makes sure that the highest scores are the ones
            // kept.
            std::sort(scoreList.begin(), scoreList.end(), std::greater<>());
            if (scoreList.size() > DesktopGameServices::kMaxScoresPerLeaderboard)
                scoreList.resize(DesktopGameServices::kMaxScoresPerLeaderboard);
            scoreMap[id] = std::move(scoreList);
        }
    }
    return true;
}
}  // namespace

// An empty folder is stored as it is and resolved by GetProfilePath on each call, so constructing
// the object does not touch the data folder.
DesktopGameServices::DesktopGameServices(std::filesystem::path dataFolder, std::vector<std::string> achievementIdList,
                                         std::string playerName)
    : _dataFolder(std::move(dataFolder)),
      _achievementIdList(std::move(achievementIdList)),
      _playerName(playerName.empty() ? GetOsUserName() : std::move(playerName)) {}

std::string DesktopGameServices::GetOsUserName() {
    // A variable that is set but empty counts as absent and falls through to the password
    // database.
    if (const char* user = std::getenv("USER"); user && *user) return user;
    // getpwuid gives null when the user has no entry, and otherwise points into storage that a
    // later call may overwrite; the return copies the name into a string at once.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name && *entry->pw_name) return entry->pw_name;
    return "Player";
}

std::filesystem::path DesktopGameServices::GetProfilePath() const {
    return (_dataFolder.empty() ? DataFolder::Get() : _dataFolder) / kProfileFileName;
}

void DesktopGameServices::EnsureLoaded() const {
    if (_isLoaded) return;
    // Set before the attempt and never cleared, so a profile that failed to load is not read again
    // during the life of this object.
    _isLoaded = true;
    Load();
}

void DesktopGameServices::Load() const {
    std::filesystem::path path = GetProfilePath();
    std::error_code code;
    if (std::filesystem::exists(path, code)) {
        std::string readError;
        std::optional<std::string> text = FileStore::Read(path, &readError);
        std::string reason;
        bool isValid = false;
        if (!text) {
            reason = "cannot read it: " + readError;
        } else {
            std::string parseError;
            nlohmann::json document = JsonDepth::Parse(*text, &parseError);
            if (document.is_discarded()) reason = "not valid JSON: " + parseError;
            else isValid = ParseProfile(document, _playerId, _progressMap, _scoreMap, reason);
        }
        if (!isValid) {
            _playerId.clear();
            _progressMap.clear();
            _scoreMap.clear();
            std::filesystem::path aside = FileStore::SetAside(path);
            if (aside.empty()) {
                // The old file could not be moved away: never overwrite it, keep this run in memory.
                _isSaveBlocked = true;
                Log::Error("GameServices: damaged profile \"" + path.string() + "\" (" + reason +
                           "); left in place, progress of this run is not saved");
            } else {
                Log::Error("GameServices: damaged profile \"" + path.string() + "\" (" + reason + "); kept as \"" +
                           aside.string() + "\", starting a new profile");
            }
        }
    }
    if (_playerId.empty()) _playerId = "local-" + RandomId::Hex(8);  // 64 random bits
}

// Writes the maps as they stand, so the profile must be loaded before this is called, or empty
// data would replace the stored file. On false the change stays in memory and goes out with the
// next Save that succeeds.
bool DesktopGameServices::Save() const {
    if (_isSaveBlocked) return false;
    nlohmann::ordered_json document;
    document["playerId"] = _playerId;
    // Assigned as an empty object first so that the key is written as {} even when nothing has
    // been reported yet.
    document["achievements"] = nlohmann::ordered_json::object();
    for (auto& [id, percent] : _progressMap) document["achievements"][id] = percent;
    document["leaderboards"] = nlohmann::ordered_json::object();
    for (auto& [id, scoreList] : _scoreMap) document["leaderboards"][id] = scoreList;
    std::string error;
    if (!FileStore::WriteAtomically(GetProfilePath(), document.dump(2) + "\n", &error)) {
        Log::Error("GameServices: cannot save the profile: " + error);
        return false;
    }
    return true;
}

void DesktopGameServices::Answer(ResultCallback callback, bool isSuccess) {
    // An empty callback is dropped here, so Update can call each queued entry without a test.
    if (callback) _pendingList.push_back([callback = std::move(callback), isSuccess] { callback(isSuccess); });
}

void DesktopGameServices::Configure(bool isDebugLog) {
    _isDebugLog = isDebugLog;
    if (_isDebugLog) Log::Info("GameServices: local profile configured");
}

void DesktopGameServices::Authenticate(AuthenticateCallback callback) {
    // Loading comes before the existence check because Load may move a damaged file away; the path
    // is then free and the check below writes the new profile.
    EnsureLoaded();
    std::error_code code;
    // A first sign-in writes the profile so the player id stays the same on later runs.
    if (!std::filesystem::exists(GetProfilePath(), code)) Save();
    _isAuthenticated = true;
    if (_isDebugLog) Log::Info("GameServices: signed in as local player \"" + _playerName + "\"");
    Answer(std::move(callback), true);
}

std::string DesktopGameServices::GetUserId() const {
    // The local profile exists whether or not its player signed in: its id names the player's
    // cloud record, so it is kept from its first use.
    EnsureLoaded();
    std::error_code code;
    if (!_isSaveBlocked && !std::filesystem::exists(GetProfilePath(), code)) Save();
    return _playerId;
}

std::string DesktopGameServices::GetUserName() const { return _isAuthenticated ? _playerName : std::string(); }

void DesktopGameServices::ReportProgress(const std::string& achievementId, double percent, ResultCallback callback) {
    if (!_isAuthenticated) {
        Log::Info("GameServices: not signed in; progress of \"" + achievementId + "\" ignored");
        Answer(std::move(callback), false);
        return;
    }
    // NaN must be stopped before the clamp, which does not filter it. Once stored it would be
    // written as null, and ParseProfile would then treat the whole profile as damaged.
    if (achievementId.empty() || !std::isfinite(percent)) {
        Log::Error("GameServices: invalid achievement progress for \"" + achievementId + "\"");
        Answer(std::move(callback), false);
        return;
    }
    EnsureLoaded();
    percent = std::clamp(percent, 0.0, 100.0);
    auto it = _progressMap.find(achievementId);
    // Stays true when nothing has to be stored: with 40 on record, a report of 30 changes nothing
    // and is still answered with success.
    bool isSaved = true;
    // Progress never goes back; only a rise is stored.
    if (it == _progressMap.end() || percent > it->second) {
        // Worked out before the assignment below, which overwrites the value that "it" points to.
        // Going from 99.5 to 100 is an unlock, and so is a first report of 120, clamped to 100
        // above.
        bool isNewUnlock = percent >= 100.0 && (it == _progressMap.end() || it->second < 100.0);
        _progressMap[achievementId] = percent;
        isSaved = Save();
        if (isNewUnlock) Log::Info("GameServices: achievement unlocked \"" + achievementId + "\"");
    }
    Answer(std::move(callback), isSaved);
}

void DesktopGameServices::ReportScore(int64_t score, const std::string& leaderboardId, ResultCallback callback) {
    if (!_isAuthenticated) {
        Log::Info("GameServices: not signed in; score for \"" + leaderboardId + "\" ignored");
        Answer(std::move(callback), false);
        return;
    }
    if (leaderboardId.empty()) {
        Log::Error("GameServices: score reported without a leaderboard id");
        Answer(std::move(callback), false);
        return;
    }
    EnsureLoaded();
    std::vector<int64_t>& scoreList = _scoreMap[leaderboardId];
    bool isSaved = true;
    // The size test comes first and keeps back() from being called on the empty list that a new
    // leaderboard id has just created. On a full list, a score equal to the lowest is not entered
    // and the file is not rewritten.
    if (scoreList.size() < kMaxScoresPerLeaderboard || score > scoreList.back()) {
        // With the descending comparison this finds the first score lower than the new one, so
        // equal scores are kept side by side: 30 put into 50, 30, 10 gives 50, 30, 30, 10. A full
        // list grows to eleven for a moment and loses its lowest entry on the next line.
        scoreList.insert(std::upper_bound(scoreList.begin(), scoreList.end(), score, std::greater<>()), score);
        if (scoreList.size() > kMaxScoresPerLeaderboard) scoreList.resize(kMaxScoresPerLeaderboard);
        isSaved = Save();
    }
    Answer(std::move(callback), isSaved);
}

void DesktopGameServices::ShowAchievementsUI() {
    if (!_isAuthenticated) {
        Log::Info("GameServices: not signed in; achievements screen not shown");
        return;
    }
    // Only records the request; DesktopServiceOverlay polls GetScreen and does the drawing.
    _screen = Screen::Achievements;
}

void DesktopGameServices::ShowLeaderboardUI() {
    if (!_isAuthenticated) {
        Log::Info("GameServices: not signed in; leaderboard screen not shown");
        return;
    }
    _screen = Screen::Leaderboard;
}

void DesktopGameServices::Update(float /*deltaTime*/) {
    if (_pendingList.empty()) return;
    // Answers queued by the callbacks run on the next frame.
    std::vector<std::function<void()>> dueList;
    // The member is emptied before the loop because a callback that reports again appends to it,
    // which could invalidate the iterators of a loop running over it directly.
    dueList.swap(_pendingList);
    for (auto& answer : dueList) answer();
}

std::vector<DesktopGameServices::Achievement> DesktopGameServices::GetAchievementList() const {
    EnsureLoaded();
    // The set merges both sources, drops duplicates and gives the order by id: configured b and a
    // with progress for c and a yield a, b, c, where b shows 0 percent.
    std::set<std::string> idSet(_achievementIdList.begin(), _achievementIdList.end());
    for (auto& [id, percent] : _progressMap) idSet.insert(id);
    std::vector<Achievement> list;
    for (const std::string& id : idSet) {
        auto it = _progressMap.find(id);
        double percent = it == _progressMap.end() ? 0.0 : it->second;
        list.push_back({id, percent, percent >= 100.0});
    }
    return list;
}

std::vector<std::string> DesktopGameServices::GetLeaderboardIdList() const {
    EnsureLoaded();
    std::vector<std::string> list;
    for (auto& [id, scoreList] : _scoreMap)
        if (!scoreList.empty()) list.push_back(id);
    return list;
}

std::vector<int64_t> DesktopGameServices::GetScoreList(const std::string& leaderboardId) const {
    EnsureLoaded();
    // Uses find because operator[] would add an empty leaderboard for each unknown id asked for,
    // which the next Save would write out.
    auto it = _scoreMap.find(leaderboardId);
    return it == _scoreMap.end() ? std::vector<int64_t>{} : it->second;
}
