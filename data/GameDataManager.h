#pragma once
// The data manager: owns the one player record (_playerStat) and the undo history (_prevData)
// for the whole run of the app, offers the skin accessors every part of the game uses, builds
// the first-run record, grows a stored record to the current catalogue, and keeps the small
// values stored under keys of their own in the preferences store. It lives on the object
// "GameDataManager", created on first use and kept across scene loads.
#include <optional>
#include <string>

#include "data/CloudSave.h"
#include "data/LogInState.h"
#include "data/PlayerStatistics.h"
#include "data/PrevData.h"
#include "engine/core/Component.h"
#include "engine/core/SharedInstance.h"
#include "engine/util/DateTime.h"

class GameDataManager : public Component, public SharedInstance<GameDataManager> {
    QUILLBY_COMPONENT(GameDataManager)

public:
    // Theme skin sets owned by every player, in grant order.
    enum class ThemeSet { Jurassic = 0, SantaVillage = 1, FantasyWorld = 2 };
    static constexpr int kThemeSetCount = 3;
    static constexpr int kThemeShortTier = 18;  // the tier whose theme skins are 1, 2, 3 instead of 4, 5, 6

    // GetSharedInstance(): created on first use on a kept object "GameDataManager".

    PlayerStatistics _playerStat;
    PrevData _prevData;

    // Skins by tier (from 1) and skin index (from 0); an index outside the lists throws
    // std::out_of_range.
    int GetSelectedSkinIndex(int tier) const {
        return _playerStat._selectedSkinIndexList.at(static_cast<size_t>(tier - 1));
    }
    void SetSelectedSkinIndex(int tier, int skinIndex);
    // 0 (not owned) to 5
    int GetSkinLevelIndex(int tier, int skinIndex) const {
        return _playerStat._skinLevelList.at(static_cast<size_t>(tier - 1)).at(static_cast<size_t>(skinIndex));
    }
    int GetCurrentSkinCount(int tier, int skinIndex) const;
    // Adds one copy of the skin; true exactly when it raised the level of an already owned skin.
    // A skin at the maximum level ignores the copy.
    bool AddCurrentSkinCount(int tier, int skinIndex);
    void SetIsNewSkin(int tier, int skinIndex, bool isNew);
    bool GetIsNewSkin(int tier, int skinIndex) const;

    // Skin index of a theme set in a tier: 4, 5, 6, or 1, 2, 3 in tier 18.
    static int GetThemeSkinIndex(ThemeSet themeSet, int tier);

    // Replaces _playerStat by the first-run record for the current catalogue (RideManager),
    // theme skins granted. Nothing is written to the store.
    void CreateFirstRunPlayerStatistics();
    // Brings a stored _playerStat up to the current catalogue: missing tiers and skins are
    // appended unowned, nothing is removed; clears _isCantMovePopup.
    void GrowPlayerStatistics();
    // A game started without a loaded record (a scene opened directly) gets the first-run record;
    // a record that lacks tiers of the catalogue grows; so every piece finds its skin.
    void EnsurePlayerStatistics();

    // Values under their own preferences keys; a missing key reads as the default.
    void SetLogInState(LogInState state);
    LogInState GetLogInState() const;  // "LogInState", FirstTime
    void SetIsViewTerm();              // "IsViewTerm" = 1
    bool GetIsViewTerm() const;        // true only for a stored 1
    void SetAdFeverCount(int count);
    int GetAdFeverCount() const;  // "AdFeverCount", 0
    void SetRateVersion(const std::string& version);
    std::string GetRateVersion() const;  // "RateVersion", "0.0.0"
    void SetInterstitialCoolTime(const DateTime& dateTime);
    DateTime GetInterstitialCoolTime() const;  // "InterstitialCoolTime", today at 00:00

    // Local and cloud save: the records' Base64 texts under "GameData" and "PrevData"
    // (RecordStore), the player record also on the game-data server (CloudSave).
    using VoidCallback = CloudSave::VoidCallback;
    using ByteCallback = CloudSave::ByteCallback;
    // Progress is kept as it is made: the record under "GameData" and the history under
    // "PrevData" are written together in one transaction (about 0.1 ms), so a kill at any moment
    // leaves the pair of the last write. Only the records this run owns are written: the record
    // once it was read from the store, fetched or saved; the history once it was read
    // (LoadPrevData) or saved. So an early save never writes an empty history over a stored game.
    //
    // SaveProgress: after every settled turn; the record and the history become owned.
    void SaveProgress();
    // Writes the owned records; with isCloudSave also uploads the record's text (on a phone only
    // for a signed-in platform user). The record becomes owned. Returns at once; the upload runs on.
    void SaveData(bool isCloudSave);
    // Changes between saves (a visitor's reward, an item spent) are written within
    // kKeepSeconds of game time: that long after the last write, the owned records are written
    // again if they changed (serializing them costs some 30 us).
    static constexpr float kKeepSeconds = 0.25f;
    // After a write the store refused, the keep check tries again this much later.
    static constexpr float kRetrySeconds = 5.0f;
    void Update() override;
    // Reads the stored record and grows it to the catalogue, or builds the first-run record when
    // none is stored or the stored text cannot be read (then kept as "GameData_Damaged").
    void LoadData();
    // Replaces _playerStat by the record in loadedData (fetched bytes), grows it to the catalogue
    // and saves it with SaveData(true); bytes that are not a player record are logged and change
    // nothing.
    void OverwriteData(const std::string& loadedData);
    void SavePrevData();  // the history becomes owned; writes the owned records
    // Replaces _prevData by the stored history, if any; a damaged one gives an empty history.
    void LoadPrevData();
    void ClearPrevData();  // empties _prevData and saves it
    // The end of a game: empties the history and notes the result the game will pay
    // (_pendingResultPopulation), both written in one transaction with the rest of the record.
    void EndGame(int32_t population);
    // Opening the result: pays coin (and raises the best score to population) and clears the
    // waiting result in the same write, with a server copy.
    void PayResult(int32_t population, int32_t coin);
    // A result waiting to be paid: a game ended and the app stopped before its result opened.
    bool IsResultPending() const { return _playerStat._pendingResultPopulation >= 0; }
    // Fetches this player's server copy; success gets the record's bytes. Either may be empty;
    // with notFoundCallback, a server without a copy calls it instead of failed.
    void LoadGameDataFromServer(const std::string& hostname, const std::string& appKey, ByteCallback successCallback,
                                VoidCallback failedCallback, VoidCallback notFoundCallback = {});
    // A record reset because its stored copy was damaged must never be uploaded over a good
    // server copy. From that reset until the server copy was looked at (kept under
    // kServerCheckKey, so across restarts) no upload goes out; CheckServerCopy fetches it and
    // keeps it in place of the local record when it holds more progress (RecordProgress).
    // done runs once the check is over, whatever its outcome (at once when none is due); a
    // failed fetch leaves the check due for the next upload.
    static constexpr const char* kServerCheckKey = "GameData_ServerCheck";
    bool IsServerCheckDue() const;
    void CheckServerCopy(VoidCallback done);
    // Sends a store request with the given record text. Either callback may be empty.
    void PostGameData(const std::string& hostname, const std::string& appKey, const std::string& userName,
                      const std::string& gameData, VoidCallback successCallback, VoidCallback failedCallback);

    void Awake() override;
    void OnDestroy() override;

private:
    // Raises a skin's level by one, kept within 0 to the maximum level.
    void AddSkinLevelIndex(int tier, int skinIndex);
    // Writes the owned records' texts in one transaction (with isChangedOnly, only those that
    // differ from the last written); returns the record's text.
    std::string WriteProgress(bool isChangedOnly);

    void SetServerCheckDue(bool isDue);
    // After a store under the player's name: retires a desktop record of an earlier version kept
    // under the device's identifier (CloudSave::GetLegacyUserName), once.
    void RetireLegacyRecord();

    bool _isRecordOwned = false;
    bool _isServerCheckRunning = false;
    bool _isLegacyRetiring = false;
    bool _isHistoryOwned = false;
    float _sinceKeepSeconds = 0;
    std::string _writtenRecordText;  // as last written, to skip writes that change nothing
    std::string _writtenHistoryText;
    // The same as values: the keep check compares these first and writes text only for a change.
    std::optional<PlayerStatistics> _writtenRecord;
    std::optional<PrevData> _writtenHistory;
};
