#include "data/GameDataManager.h"

#include <algorithm>

#include "catalogue/RideManager.h"
#include "data/RecordCounter.h"
#include "data/RecordProgress.h"
#include "data/RecordSerializer.h"
#include "data/RecordStore.h"
#include "data/Utility.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/util/Log.h"

QUILLBY_REGISTER_COMPONENT(GameDataManager)

namespace {
constexpr const char* kLogInStateKey = "LogInState";
constexpr const char* kIsViewTermKey = "IsViewTerm";
constexpr const char* kAdFeverCountKey = "AdFeverCount";
constexpr const char* kRateVersionKey = "RateVersion";
constexpr const char* kInterstitialCoolTimeKey = "InterstitialCoolTime";
constexpr const char* kDefaultRateVersion = "0.0.0";
constexpr const char* kGameSceneName = "GameScene";
}  // namespace

void GameDataManager::Awake() { ClaimSharedInstance(); }

void GameDataManager::OnDestroy() { ReleaseSharedInstance(); }

void GameDataManager::SetSelectedSkinIndex(int tier, int skinIndex) {
    _playerStat._selectedSkinIndexList.at(tier - 1) = skinIndex;
}

int GameDataManager::GetCurrentSkinCount(int tier, int skinIndex) const {
    return _playerStat._skinCurrentCountList.at(tier - 1).at(skinIndex);
}

void GameDataManager::SetIsNewSkin(int tier, int skinIndex, bool isNew) {
    _playerStat._skinNewList.at(tier - 1).at(skinIndex) = isNew;
}

bool GameDataManager::GetIsNewSkin(int tier, int skinIndex) const {
    return _playerStat._skinNewList.at(tier - 1).at(skinIndex);
}

// The clamp makes a call at the top level harmless: with a maximum of 5, level 5 goes to 6 and
// back to 5.
void GameDataManager::AddSkinLevelIndex(int tier, int skinIndex) {
    int& level = _playerStat._skinLevelList.at(tier - 1).at(skinIndex);
    level = std::clamp(level + 1, 0, RideManager::GetSharedInstance().GetSkinMaxLevel());
}

bool GameDataManager::AddCurrentSkinCount(int tier, int skinIndex) {
    const RideManager& rides = RideManager::GetSharedInstance();
    const int level = GetSkinLevelIndex(tier, skinIndex);
    int& count = _playerStat._skinCurrentCountList.at(tier - 1).at(skinIndex);
    if (level >= rides.GetSkinMaxLevel()) return false;
    if (level == 0) {
        // The first copy owns the skin and already counts toward level 1; a tier's basic skin,
        // granted when the tier is first found, starts from exactly one copy.
        count = skinIndex == 0 ? 1 : RecordCounter::Add(count, 1);
        AddSkinLevelIndex(tier, skinIndex);
        return false;
    }
    count = RecordCounter::Add(count, 1);
    if (count >= rides.GetRequiredSkinCount(tier, skinIndex, level)) {
        count = 0;
        AddSkinLevelIndex(tier, skinIndex);
        return true;
    }
    return false;
}

// Theme skins sit side by side within a tier, in ThemeSet order, starting at index 1 in the short
// tier and at 4 in the others. The set with value 1 is therefore skin 2 there and skin 5
// elsewhere. The result is not checked against the tier's skin count; the caller does that.
int GameDataManager::GetThemeSkinIndex(ThemeSet themeSet, int tier) {
    return static_cast<int>(themeSet) + (tier == kThemeShortTier ? 1 : 4);
}

void GameDataManager::CreateFirstRunPlayerStatistics() {
    const RideManager& rides = RideManager::GetSharedInstance();
    PlayerStatistics& stat = _playerStat;
    // Emptying the record first matters, because the loop appends: tier 1 must land at index 0 of
    // every list.
    stat = PlayerStatistics();
    for (int tier = 1; tier <= rides.GetRideCount(); ++tier) {
        const size_t skinCount = static_cast<size_t>(rides.GetSkinCount(tier));
        stat._selectedSkinIndexList.push_back(0);
        auto& levels = stat._skinLevelList.emplace_back(skinCount, 0);
        auto& counts = stat._skinCurrentCountList.emplace_back(skinCount, 0);
        stat._skinNewList.emplace_back(skinCount, false);
        // Only tier 1 counts as found at the start, so only its basic skin begins owned, at level
        // 1 with one copy.
        if (tier == 1) {
            levels[0] = 1;
            counts[0] = 1;
        }
    }
    stat._startItemCount = {0, 3, 3};
    stat._foundTier = 1;
    stat._bestScore = 0;
    stat._coin = 1000;
    stat._gem = 0;
    stat._skillPoint = 0;
    stat._skillPointRechargeItem = 10;
    // Long past: no fever is running and the first game's end may grant a free draw.
    const DateTime longAgo = DateTime::Today().AddYears(-10);
    stat._feverModeExpireTime = longAgo;
    stat._dailyFreeGatchaTime = longAgo;
    stat._isFreeGatcha = stat._isAdViewSort = stat._isFeverMode = stat._isCantMovePopup = false;
    stat._isTutorialClear = stat._isSkillTutorial = stat._isGatchTutorial = stat._isBoostTutorial = false;
    stat._isSpecialGift = stat._isSpecialOneMoreGift = stat._isSpecialThirdGift = false;
    stat._gatchaCount = 0;
    stat._cumulativeGatchaCount = 0;

    for (int set = 0; set < kThemeSetCount; ++set) {
        for (int tier = 1; tier <= rides.GetRideCount(); ++tier) {
            const int skin = GetThemeSkinIndex(static_cast<ThemeSet>(set), tier);
            if (skin >= rides.GetSkinCount(tier)) continue;  // a catalogue without this theme skin
            // The new mark has to be set before the copy is added, since AddCurrentSkinCount lifts
            // the level from 0 to 1 and this test would then fail.
            if (GetSkinLevelIndex(tier, skin) == 0) SetIsNewSkin(tier, skin, true);
            AddCurrentSkinCount(tier, skin);
        }
    }
}

// Only the number of tiers is compared here; skins added to an existing tier are filled in when
// LoadData or OverwriteData calls GrowPlayerStatistics.
void GameDataManager::EnsurePlayerStatistics() {
    const size_t tierCount = static_cast<size_t>(RideManager::GetSharedInstance().GetRideCount());
    if (_playerStat._selectedSkinIndexList.empty()) CreateFirstRunPlayerStatistics();
    else if (_playerStat._selectedSkinIndexList.size() < tierCount) GrowPlayerStatistics();
}

// Fills a record up to the current catalogue without touching existing entries or removing extra
// ones. An entry is appended only when a list ends exactly at the index being visited, which works
// because indexes rise one by one. With 2 stored skins and 5 in the catalogue, j = 0 and 1 change
// nothing and j = 2, 3 and 4 each append an unowned skin. Each list is tested separately, so lists
// of unequal length are evened out too.
void GameDataManager::GrowPlayerStatistics() {
    const RideManager& rides = RideManager::GetSharedInstance();
    PlayerStatistics& stat = _playerStat;
    for (size_t i = 0; i < static_cast<size_t>(rides.GetRideCount()); ++i) {
        if (stat._selectedSkinIndexList.size() == i) stat._selectedSkinIndexList.push_back(0);
        if (stat._skinLevelList.size() == i) stat._skinLevelList.emplace_back();
        if (stat._skinCurrentCountList.size() == i) stat._skinCurrentCountList.emplace_back();
        if (stat._skinNewList.size() == i) stat._skinNewList.emplace_back();
        const size_t skinCount = static_cast<size_t>(rides.GetSkinCount(static_cast<int>(i) + 1));
        for (size_t j = 0; j < skinCount; ++j) {
            if (stat._skinLevelList[i].size() == j) stat._skinLevelList[i].push_back(0);
            if (stat._skinCurrentCountList[i].size() == j) stat._skinCurrentCountList[i].push_back(0);
            if (stat._skinNewList[i].size() == j) stat._skinNewList[i].push_back(false);
        }
    }
    stat._isCantMovePopup = false;
}

void GameDataManager::SetLogInState(LogInState state) {
    if (!Preferences::GetSharedInstance().SetInt(kLogInStateKey, static_cast<int>(state)))
        Log::Info("DATA: the sign-in state is not stored; the next start asks again");
}

LogInState GameDataManager::GetLogInState() const {
    const int value = Preferences::GetSharedInstance().GetInt(kLogInStateKey, static_cast<int>(LogInState::FirstTime));
    // The check relies on FirstTime and GuestLogIn being the lowest and highest values; a state
    // added outside them would be read back as FirstTime. The stored number itself is left alone.
    if (value < static_cast<int>(LogInState::FirstTime) || value > static_cast<int>(LogInState::GuestLogIn)) {
        Log::Error("DATA: unknown \"LogInState\" " + std::to_string(value) + "; reading it as FirstTime");
        return LogInState::FirstTime;
    }
    return static_cast<LogInState>(value);
}

void GameDataManager::SetIsViewTerm() {
    if (!Preferences::GetSharedInstance().SetInt(kIsViewTermKey, 1))
        Log::Info("DATA: the terms' acceptance is not stored; the next start shows them again");
}

bool GameDataManager::GetIsViewTerm() const { return Preferences::GetSharedInstance().GetInt(kIsViewTermKey, 0) == 1; }

void GameDataManager::SetAdFeverCount(int count) {
    if (!Preferences::GetSharedInstance().SetInt(kAdFeverCountKey, count))
        Log::Info("DATA: the video fever count is not stored; it holds for this run");
}

int GameDataManager::GetAdFeverCount() const { return Preferences::GetSharedInstance().GetInt(kAdFeverCountKey, 0); }

void GameDataManager::SetRateVersion(const std::string& version) {
    if (!Preferences::GetSharedInstance().SetString(kRateVersionKey, version))
        Log::Info("DATA: the reviewed version is not stored; the next start may ask again");
}

std::string GameDataManager::GetRateVersion() const {
    return Preferences::GetSharedInstance().GetString(kRateVersionKey, kDefaultRateVersion);
}

void GameDataManager::SetInterstitialCoolTime(const DateTime& dateTime) {
    if (!Preferences::GetSharedInstance().SetString(kInterstitialCoolTimeKey, Utility::DateTimeToString(dateTime)))
        Log::Info("DATA: the interstitial pause is not stored; it holds for this run");
}

DateTime GameDataManager::GetInterstitialCoolTime() const {
    return Utility::StringToDateTime(Preferences::GetSharedInstance().GetString(kInterstitialCoolTimeKey, ""));
}

std::string GameDataManager::WriteProgress(bool isChangedOnly) {
    // The keep check runs four times a second: an unchanged record or history is found by
    // comparing values, without writing their texts.
    const bool isRecordDue = _isRecordOwned && !(isChangedOnly && _writtenRecord && *_writtenRecord == _playerStat);
    const bool isHistoryDue = _isHistoryOwned && !(isChangedOnly && _writtenHistory && *_writtenHistory == _prevData);
    if (!isRecordDue && !isHistoryDue && isChangedOnly) return std::string();
    std::string recordText = RecordSerializer::ToText(_playerStat);
    Preferences::StringList values;
    if (isRecordDue && !(isChangedOnly && recordText == _writtenRecordText))
        values.emplace_back(RecordStore::kGameDataKey, recordText);
    if (isHistoryDue) {
        std::string historyText = RecordSerializer::ToText(_prevData);
        if (!(isChangedOnly && historyText == _writtenHistoryText))
            values.emplace_back(RecordStore::kPrevDataKey, std::move(historyText));
    }
    if (!values.empty()) {
        _sinceKeepSeconds = 0;
        // A write the store refused leaves the records unmarked, so the next keep check (or save)
        // writes them again; nothing of the player's is taken for stored before it is.
        if (!Preferences::GetSharedInstance().SetStrings(values)) {
            _sinceKeepSeconds = kKeepSeconds - kRetrySeconds;
            Log::Info("GAMEDATA: the records are not stored yet; they are written again in " +
                      std::to_string(static_cast<int>(kRetrySeconds)) + " s or at the next save");
            return recordText;
        }
        for (auto& [key, text] : values)
            (key == RecordStore::kGameDataKey ? _writtenRecordText : _writtenHistoryText) = text;
    }
    if (_isRecordOwned) _writtenRecord = _playerStat;
    if (_isHistoryOwned) _writtenHistory = _prevData;
    return recordText;
}

// Claims both parts, so from here on Update keeps the history as well as the record.
void GameDataManager::SaveProgress() {
    _isRecordOwned = _isHistoryOwned = true;
    WriteProgress(false);
}

void GameDataManager::Update() {
    if (!_isRecordOwned && !_isHistoryOwned) return;
    _sinceKeepSeconds += Time::GetDeltaTime();
    if (_sinceKeepSeconds < kKeepSeconds) return;
    _sinceKeepSeconds = 0;  // also when nothing changed
    WriteProgress(true);
}

void GameDataManager::SaveData(bool isCloudSave) {
    _isRecordOwned = true;
    const std::string gameData = WriteProgress(false);
    if (!isCloudSave) return;
    const std::optional<std::string> userName = CloudSave::GetUserName();
    if (!userName) return;  // a phone without a signed-in user uploads nothing
    if (CloudSave::GetServerUrl().empty()) {
        // A build without a game-data server (the settings leave it out) keeps the record local.
        Log::Info("SAVE: no game-data server address is set; the record is kept locally only");
        return;
    }
    if (IsServerCheckDue()) {
        if (_isServerCheckRunning) return;  // the running check uploads when it is over
        CheckServerCopy([this] {
            if (IsServerCheckDue()) {
                Log::Info("SAVE: the upload waits until the server copy has been checked");
                return;
            }
            const std::optional<std::string> name = CloudSave::GetUserName();
            if (name)
                PostGameData(
                    CloudSave::GetServerUrl(), CloudSave::GetAppKey(), *name, RecordSerializer::ToText(_playerStat),
                    [this] { RetireLegacyRecord(); }, nullptr);
        });
        return;
    }
    PostGameData(
        CloudSave::GetServerUrl(), CloudSave::GetAppKey(), *userName, gameData, [this] { RetireLegacyRecord(); },
        nullptr);
}

void GameDataManager::RetireLegacyRecord() {
    const std::optional<std::string> legacyName = CloudSave::GetLegacyUserName();
    if (!legacyName || _isLegacyRetiring) return;
    // The record now stands under the profile's name: the copy under the device's identifier
    // (which analytics documents carry) is overwritten so it no longer holds the player's record.
    _isLegacyRetiring = true;
    PostGameData(
        CloudSave::GetServerUrl(), CloudSave::GetAppKey(), *legacyName, CloudSave::kRetiredText,
        [this] {
            _isLegacyRetiring = false;
            CloudSave::SetLegacyUserNameRetired();
            Log::Info("SAVE: the record of an earlier version, kept under the device's identifier, was retired");
        },
        [this] { _isLegacyRetiring = false; });
}

bool GameDataManager::IsServerCheckDue() const {
    return Preferences::GetSharedInstance().GetInt(kServerCheckKey, 0) == 1;
}

void GameDataManager::SetServerCheckDue(bool isDue) {
    Preferences& prefs = Preferences::GetSharedInstance();
    const bool isStored =
        isDue ? prefs.SetInt(kServerCheckKey, 1) : !IsServerCheckDue() || prefs.DeleteKey(kServerCheckKey);
    if (!isStored)
        Log::Info(std::string("DATA: the server check is not stored as ") + (isDue ? "due" : "done") +
                  "; it holds for this run");
}

void GameDataManager::CheckServerCopy(VoidCallback done) {
    auto finish = [done = std::move(done)] {
        if (done) done();
    };
    const std::optional<std::string> userName = CloudSave::GetUserName();
    if (!IsServerCheckDue() || _isServerCheckRunning || !userName || CloudSave::GetServerUrl().empty()) {
        finish();
        return;
    }
    _isServerCheckRunning = true;
    Log::Info("SAVE: the record was reset after damage; looking at the server copy before any upload");
    LoadGameDataFromServer(
        CloudSave::GetServerUrl(), CloudSave::GetAppKey(),
        [this, finish](const std::string& bytes) {
            _isServerCheckRunning = false;
            PlayerStatistics server;
            std::string error;
            if (RecordSerializer::ByteArrayToObject(bytes, server, error) &&
                RecordProgress::HasMoreProgress(server, _playerStat)) {
                _playerStat = std::move(server);
                GrowPlayerStatistics();
                _isRecordOwned = true;
                WriteProgress(false);
                Log::Info("SAVE: the server copy holds more progress than the reset record; it is kept");
                // A game under way shows the reset record: the game scene is built again on the
                // kept one, as after any restored server copy.
                if (SceneManager::GetActiveSceneName() == kGameSceneName) SceneManager::LoadSceneAsync(kGameSceneName);
            } else {
                Log::Info("SAVE: the reset record holds at least the server copy's progress; it is kept");
            }
            SetServerCheckDue(false);
            finish();
        },
        [this, finish] {
            _isServerCheckRunning = false;
            Log::Info("SAVE: the server copy could not be checked; uploads wait for the next try");
            finish();
        },
        [this, finish] {
            _isServerCheckRunning = false;
            SetServerCheckDue(false);
            finish();
        });
}

void GameDataManager::LoadData() {
    // A stored record stands for this run's from now on; a first-run one is written by the
    // first save.
    const RecordStore::LoadResult result = RecordStore::Load(RecordStore::kGameDataKey, _playerStat, "No Data");
    _isRecordOwned = result == RecordStore::LoadResult::Loaded;
    if (result == RecordStore::LoadResult::Damaged) SetServerCheckDue(true);
    _writtenRecordText.clear();
    _writtenRecord.reset();
    if (_isRecordOwned) GrowPlayerStatistics();
    else CreateFirstRunPlayerStatistics();
}

void GameDataManager::OverwriteData(const std::string& loadedData) {
    PlayerStatistics loaded;
    std::string error;
    if (!RecordSerializer::ByteArrayToObject(loadedData, loaded, error)) {
        Log::Error("GAMEDATA: fetched record ignored: " + error);
        return;
    }
    _playerStat = std::move(loaded);
    SetServerCheckDue(false);  // the server's own copy stands now
    // A copy written by an older catalogue lacks tiers or skins; the game scene that is reloaded
    // after a fetch in the settings reads every catalogue skin, so it is grown here too.
    GrowPlayerStatistics();
    SaveData(true);
}

void GameDataManager::SavePrevData() {
    _isHistoryOwned = true;
    WriteProgress(false);
}

void GameDataManager::LoadPrevData() {
    if (RecordStore::Load(RecordStore::kPrevDataKey, _prevData, "No Prev Data") == RecordStore::LoadResult::Damaged)
        _prevData = PrevData();
    _isHistoryOwned = true;
    _writtenHistoryText.clear();
    _writtenHistory.reset();
}

void GameDataManager::ClearPrevData() {
    _prevData._prevRideIndexList.clear();
    _prevData._prevScoreList.clear();
    _prevData._isNoLevel1Game = false;
    _prevData._isFeverSkillGaugeGame = false;
    SavePrevData();
}

void GameDataManager::EndGame(int32_t population) {
    _playerStat._pendingResultPopulation = std::max(population, 0);
    _prevData = PrevData();
    // Both records are written: a kill after this write finds the game over with its result due.
    SaveProgress();
    Log::Info("RESULT: the game ended at population " + std::to_string(population) +
              "; its result is kept until it is paid");
}

void GameDataManager::PayResult(int32_t population, int32_t coin) {
    PlayerStatistics& record = _playerStat;
    record._bestScore = std::max(record._bestScore, population);
    record._coin = RecordCounter::Add(record._coin, coin);
    record._pendingResultPopulation = -1;
    SaveData(true);
    Log::Info("RESULT: paid " + std::to_string(coin) + " coins for population " + std::to_string(population));
}

void GameDataManager::LoadGameDataFromServer(const std::string& hostname, const std::string& appKey,
                                             ByteCallback successCallback, VoidCallback failedCallback,
                                             VoidCallback notFoundCallback) {
    StartSequence(CloudSave::LoadAsyncProtocol(hostname, appKey, std::move(successCallback), std::move(failedCallback),
                                               std::move(notFoundCallback)));
}

void GameDataManager::PostGameData(const std::string& hostname, const std::string& appKey, const std::string& userName,
                                   const std::string& gameData, VoidCallback successCallback,
                                   VoidCallback failedCallback) {
    StartSequence(CloudSave::AsyncProtocol(hostname, appKey, userName, gameData, std::move(successCallback),
                                           std::move(failedCallback)));
}
