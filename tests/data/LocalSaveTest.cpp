// The records in the preferences store: the stored form, reading both records back across a
// restart, the first launch, growth on load, clearing the undo history and damaged texts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "data/GameDataManager.h"
#include "data/RecordSerializer.h"
#include "data/RecordStore.h"
#include "engine/io/Preferences.h"
#include "engine/util/Base64.h"
#include "tests/data/SaveTestSupport.h"
#include "tests/support/HeadlessGame.h"

namespace {
using savetest::CborWithRawLastField;
using savetest::kDeepArray;
using savetest::kHugeArray;
using savetest::Restart;
using savetest::UseCatalogue;

// Entry i of the scores belongs to entry i of the boards. Unequal lengths are passed through
// unchecked, which the damaged-history cases need.
PrevData History(std::vector<std::vector<int32_t>> boards, std::vector<int32_t> scores) {
    PrevData history;
    history._prevRideIndexList = std::move(boards);
    history._prevScoreList = std::move(scores);
    return history;
}

// Sixteen cells make a 4 by 4 board. With the three-tier catalogue of this fixture a load accepts
// fills 0 to 3; -1 and 4 serve as damaged values.
std::vector<int32_t> Board(int32_t fill) { return std::vector<int32_t>(16, fill); }

// Builds a stored text by hand, as CBOR inside Base64, without going through RecordSerializer.
// Tests can so write contents that no real record would produce. The string is made from a byte
// range, so zero bytes inside the CBOR are kept.
std::string Cbor(const nlohmann::ordered_json& json) {
    auto bytes = nlohmann::ordered_json::to_cbor(json);
    return Base64::Encode(std::string(bytes.begin(), bytes.end()));
}

class LocalSaveTest : public ::testing::Test {
protected:
    // Seven skins per tier give tier 1 its theme skins 4 to 6. The catalogue is loaded here
    // because first-run records take their list sizes from it.
    void SetUp() override { UseCatalogue({7, 7, 7}); }
    GameDataManager& Data() { return GameDataManager::GetSharedInstance(); }
    Preferences& Prefs() { return Preferences::GetSharedInstance(); }
    // Returns the expected first-run record as JSON. It has to build it in the live manager, so it
    // saves the current record first and puts it back afterwards. Building it on demand also keeps
    // the two expiry dates in step with the clock of the test.
    nlohmann::ordered_json FirstRun() {
        PlayerStatistics kept = Data()._playerStat;
        Data().CreateFirstRunPlayerStatistics();
        nlohmann::ordered_json json = Data()._playerStat.ToJson();
        Data()._playerStat = kept;
        return json;
    }

    HeadlessGame _game;
};

// Nearly every field gets a value different from the first run, so a field lost on the way shows
// up in the JSON comparison. The catalogue must be loaded again after Restart and before LoadData,
// which checks and grows the record against it.
TEST_F(LocalSaveTest, BothRecordsReadBackWholeAcrossARestart) {
    Data().CreateFirstRunPlayerStatistics();
    PlayerStatistics& stat = Data()._playerStat;
    stat._foundTier = 3;
    // One entry per tier; 6 is the last valid skin index of a tier with seven skins.
    stat._selectedSkinIndexList = {2, 0, 6};
    stat._skinLevelList[1][3] = 5;
    stat._skinCurrentCountList[2][6] = 4;
    stat._skinNewList[0][1] = true;
    stat._startItemCount = {4, 0, 9};
    stat._coin = 123456;
    // A negative gem count is accepted on load, unlike negative coins, which count as damage.
    stat._gem = -2;
    stat._bestScore = 987654;
    stat._skillPointRechargeItem = 0;
    // A float holds this value exactly, since 123456.75 times 4 is 493827, well below 2^24. The
    // comparison after the restart can therefore be exact.
    stat._skillPoint = 123456.75f;
    // The half second checks that the time is not rounded to whole seconds, as the text form of
    // the cool time in the preferences would do.
    stat._feverModeExpireTime = DateTime::Now() + TimeSpan::FromSeconds(600.5);
    stat._dailyFreeGatchaTime = DateTime::FromParts(2026, 6, 16, 0, 0, 1);
    stat._isFeverMode = stat._isFreeGatcha = stat._isTutorialClear = stat._isSpecialThirdGift = true;
    stat._isCantMovePopup = true;
    stat._cumulativeGatchaCount = 9;
    stat._gatchaCount = 77;
    Data()._prevData = History({Board(1), Board(2), Board(0)}, {10, 20, 30});
    nlohmann::ordered_json expected = stat.ToJson();
    expected["_isCantMovePopup"] = false;  // forced off whenever a stored record is loaded
    const nlohmann::ordered_json expectedHistory = Data()._prevData.ToJson();

    Data().SavePrevData();
    Data().SaveData(false);
    Restart();
    UseCatalogue({7, 7, 7});
    // Proves that Restart really dropped the record from memory; otherwise the comparisons below
    // could pass without any load.
    ASSERT_EQ(Data()._playerStat._coin, 1000) << "a new run starts from a fresh record";
    Data().LoadData();
    Data().LoadPrevData();

    EXPECT_EQ(Data()._playerStat.ToJson(), expected);
    EXPECT_EQ(Data()._prevData.ToJson(), expectedHistory);
    // One message from each of the two loads.
    EXPECT_EQ(_game.GetLog().CountContaining("Data Exist"), 2u);
    EXPECT_TRUE(_game.GetLog().GetErrors().empty());
}

// The file refuses a write (another process holds it): the record is not taken for written, so
// the keep check writes it again once the file takes writes, with nothing of the player's lost.
TEST_F(LocalSaveTest, ARefusedWriteLeavesTheRecordDueAndTheNextTryWritesIt) {
    Data().CreateFirstRunPlayerStatistics();
    Data().SaveData(false);
    auto storedCoin = [&] {
        sqlite3* db = nullptr;
        std::string text;
        if (sqlite3_open_v2(Prefs().GetFilePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            const char* sql = "SELECT value FROM prefs WHERE key = 'GameData'";
            if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
                text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
        PlayerStatistics stored;
        std::string error;
        return RecordSerializer::FromText(text, stored, error) ? stored._coin : -1;
    };
    ASSERT_EQ(storedCoin(), 1000);

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(Prefs().GetFilePath().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    _game.ExpectError("BEGIN IMMEDIATE failed: database is locked");
    Data()._playerStat._coin = 1234;
    _game.StepSeconds(2 * GameDataManager::kKeepSeconds);
    EXPECT_TRUE(_game.GetLog().Contains("GAMEDATA: the records are not stored yet"));
    EXPECT_EQ(storedCoin(), 1000);

    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    _game.StepSeconds(GameDataManager::kRetrySeconds + GameDataManager::kKeepSeconds);
    EXPECT_EQ(storedCoin(), 1234) << "the keep check wrote the record once the file took writes";
    EXPECT_EQ(_game.GetLog().CountContaining("not stored yet"), 1u) << "one refused try, then a written one";
}

TEST_F(LocalSaveTest, StoredTextNamesTheRecordTypeAndEveryField) {
    Data().CreateFirstRunPlayerStatistics();
    Data()._prevData = History({Board(3)}, {5});
    Data().SaveData(false);
    Data().SavePrevData();
    struct Case {
        const char* key;
        const char* type;
        nlohmann::ordered_json fields;
    } cases[] = {{"GameData", "PlayerStatistics", Data()._playerStat.ToJson()},
                 {"PrevData", "PrevData", Data()._prevData.ToJson()}};
    for (const Case& c : cases) {
        std::optional<std::string> bytes = Base64::Decode(Prefs().GetString(c.key));
        ASSERT_TRUE(bytes) << c.key << " holds standard Base64";
        auto document = nlohmann::ordered_json::from_cbor(*bytes);
        EXPECT_EQ(document["type"], c.type);
        EXPECT_EQ(document["fields"], c.fields) << "every field by name, in order";
    }
    EXPECT_EQ(Data()._playerStat.ToJson().size(), 27u);
    EXPECT_EQ(Prefs().GetString("GameData"), RecordSerializer::ToText(Data()._playerStat));
}

TEST_F(LocalSaveTest, FirstLaunchBuildsTheFirstRunRecordAndWritesNothing) {
    // A marker that the load must replace even though nothing is stored.
    Data()._playerStat._coin = 5;
    Data().LoadData();
    Data().LoadPrevData();
    EXPECT_TRUE(_game.GetLog().Contains("No Data"));
    EXPECT_TRUE(_game.GetLog().Contains("No Prev Data"));
    EXPECT_EQ(Data()._playerStat.ToJson(), FirstRun());
    EXPECT_TRUE(Data()._prevData._prevRideIndexList.empty());
    // Loading only reads. The keys appear with the first save, so a launch that makes no progress
    // leaves the store as it was.
    EXPECT_FALSE(Prefs().HasKey("GameData"));
    EXPECT_FALSE(Prefs().HasKey("PrevData"));

    Data().SaveData(false);
    EXPECT_FALSE(Prefs().GetString("GameData").empty()) << "the first save creates the key";
}

TEST_F(LocalSaveTest, LoadDataGrowsAStoredRecordToTheCatalogue) {
    UseCatalogue({7, 7});
    Data().CreateFirstRunPlayerStatistics();
    Data()._playerStat._coin = 4242;
    Data().SaveData(false);
    Restart();
    UseCatalogue({7, 8, 7});  // one more skin in tier 2 and a new tier
    Data().LoadData();
    const PlayerStatistics& stat = Data()._playerStat;
    EXPECT_EQ(stat._coin, 4242);
    ASSERT_EQ(stat._skinLevelList.size(), 3u);
    EXPECT_EQ(stat._skinLevelList[1].size(), 8u);
    EXPECT_EQ(stat._skinLevelList[2], std::vector<int32_t>(7, 0)) << "the new tier starts unowned";
    EXPECT_EQ(stat._selectedSkinIndexList.size(), 3u);
}

// A save before the board has read the stored history (a fetched record at start-up) writes the
// record only: the game in progress stays stored.
TEST_F(LocalSaveTest, ASaveBeforeTheHistoryIsReadKeepsTheStoredGame) {
    Data().CreateFirstRunPlayerStatistics();
    Data()._prevData = History({Board(1), Board(2)}, {3, 4});
    // The history is in memory, but this run has neither loaded nor saved one, so SaveData leaves
    // its key alone.
    Data().SaveData(false);
    EXPECT_FALSE(Prefs().HasKey("PrevData")) << "this run never read or saved a history";
    Data().SavePrevData();
    const std::string history = Prefs().GetString("PrevData");
    Restart();
    UseCatalogue({7, 7, 7});
    Data().LoadData();
    Data()._playerStat._coin = 77;
    Data().SaveData(false);
    // Twice the keep interval lets the periodic save run as well. After the restart the history in
    // memory is empty, and writing it here would wipe out the stored game.
    _game.StepSeconds(2 * GameDataManager::kKeepSeconds);
    EXPECT_EQ(Prefs().GetString("PrevData"), history);
    Data().LoadPrevData();
    EXPECT_EQ(Data()._prevData._prevRideIndexList.size(), 2u);
}

TEST_F(LocalSaveTest, ClearPrevDataLeavesAStoredEmptyHistory) {
    Data()._prevData = History({Board(1), Board(2)}, {3, 4});
    Data().SavePrevData();
    // Clearing stores an empty history instead of removing the key, so the next load reports
    // existing data with no boards in it.
    Data().ClearPrevData();
    EXPECT_TRUE(Data()._prevData._prevRideIndexList.empty());
    EXPECT_TRUE(Data()._prevData._prevScoreList.empty());
    EXPECT_FALSE(Prefs().GetString("PrevData").empty());
    Restart();
    // Filled on purpose: the list can be empty afterwards only if the load replaced it with the
    // stored history.
    Data()._prevData = History({Board(9)}, {9});
    Data().LoadPrevData();
    EXPECT_TRUE(_game.GetLog().Contains("Data Exist"));
    EXPECT_TRUE(Data()._prevData._prevRideIndexList.empty()) << "no game in progress";
}

TEST_F(LocalSaveTest, DamagedGameDataIsKeptAsideAndTheFirstRunRecordUsed) {
    PlayerStatistics misshapen;
    Data().CreateFirstRunPlayerStatistics();
    misshapen = Data()._playerStat;
    misshapen._skinCurrentCountList.pop_back();
    nlohmann::ordered_json misshapenJson = {{"type", "PlayerStatistics"}, {"fields", misshapen.ToJson()}};
    struct Case {
        const char* what;
        std::string text;
    };
    std::vector<Case> cases = {
        {"not Base64", "this is not Base64!"},
        {"Base64 of junk bytes", Base64::Encode("\x01\x02\x03 junk")},
        {"an undo history", RecordSerializer::ToText(History({Board(1)}, {1}))},
        {"a field of the wrong type", Cbor({{"type", "PlayerStatistics"}, {"fields", {{"_coin", "lots"}}}})},
        {"no fields", Cbor({{"type", "PlayerStatistics"}})},
        {"skin lists of different shapes", Cbor(misshapenJson)},
        {"a list claiming 2^61 items", CborWithRawLastField("PlayerStatistics", "_selectedSkinIndexList", kHugeArray)},
        {"lists nested 45000 deep", CborWithRawLastField("PlayerStatistics", "_skinLevelList", kDeepArray)},
        {"bytes that are not UTF-8 in a field of the wrong type",
         Cbor({{"type", "PlayerStatistics"}, {"fields", {{"_coin", "\xFF\xFE lots"}}}})},
        {"a record type that is not UTF-8", Cbor({{"type", "\xFF\xFF"}, {"fields", nlohmann::ordered_json::object()}})},
    };
    // Values no field can hold: the record is not what the game wrote.
    struct Bad {
        const char* what;
        std::function<void(nlohmann::ordered_json&)> change;
    } badValues[] = {
        {"energy beyond a float", [](auto& f) { f["_skillPoint"] = 1e300; }},
        {"coins beyond 32 bits", [](auto& f) { f["_coin"] = int64_t{1} << 40; }},
        {"a fraction of a coin", [](auto& f) { f["_coin"] = 2.5; }},
        {"two start items instead of three",
         [](auto& f) {
             f["_startItemCount"] = {1, 2};
         }},
    };
    for (const Bad& bad : badValues) {
        nlohmann::ordered_json fields = FirstRun();
        bad.change(fields);
        cases.push_back({bad.what, Cbor({{"type", "PlayerStatistics"}, {"fields", fields}})});
    }
    const nlohmann::ordered_json firstRun = FirstRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Prefs().SetString("GameData", c.text));
        Data()._playerStat._coin = 7;
        _game.GetLog().Clear();
        Data().LoadData();
        EXPECT_EQ(Data()._playerStat.ToJson(), firstRun);
        EXPECT_EQ(Prefs().GetString("GameData_Damaged"), c.text) << "nothing is destroyed";
        EXPECT_FALSE(Prefs().HasKey("GameData"));
        EXPECT_TRUE(_game.GetLog().Contains("Data Exist"));
        EXPECT_TRUE(_game.GetLog().ContainsError("\"GameData\" cannot be read"));
    }
}

// A value of the right type that the game cannot use costs only that value: the field falls back
// to its first-run value (the line names it), every other value of the record is kept, and nothing
// is set aside.
TEST_F(LocalSaveTest, ARecordWithOneValueOutOfRangeKeepsAllItsOtherValues) {
    _game.ExpectError("GAMEDATA: record field");
    Data().CreateFirstRunPlayerStatistics();
    nlohmann::ordered_json progress = Data()._playerStat.ToJson();
    progress["_coin"] = 4000;
    progress["_bestScore"] = 5;
    progress["_gatchaCount"] = 12;
    progress["_selectedSkinIndexList"][1] = 1;
    progress["_skinLevelList"][1][1] = 2;
    progress["_isTutorialClear"] = true;
    struct Bad {
        const char* what;
        const char* field;
        std::function<void(nlohmann::ordered_json&)> change;
        std::function<bool(const PlayerStatistics&)> isFirstRunValue;
    } badValues[] = {
        {"a selected skin the tier does not have", "_selectedSkinIndexList",
         [](auto& f) { f["_selectedSkinIndexList"][0] = 99; },
         [](const auto& r) { return r._selectedSkinIndexList[0] == 0; }},
        {"a negative selected skin", "_selectedSkinIndexList", [](auto& f) { f["_selectedSkinIndexList"][2] = -1; },
         [](const auto& r) { return r._selectedSkinIndexList[2] == 0; }},
        {"a skin level of 6", "_skinLevelList", [](auto& f) { f["_skinLevelList"][1][0] = 6; },
         [](const auto& r) { return r._skinLevelList[1][0] == 0; }},
        {"a negative copy count", "_skinCurrentCountList", [](auto& f) { f["_skinCurrentCountList"][0][3] = -4; },
         [](const auto& r) { return r._skinCurrentCountList[0][3] == 0; }},
        {"energy beyond the gauge", "_skillPoint", [](auto& f) { f["_skillPoint"] = 200001.0; },
         [](const auto& r) { return r._skillPoint == 0; }},
        {"negative energy", "_skillPoint", [](auto& f) { f["_skillPoint"] = -1.0; },
         [](const auto& r) { return r._skillPoint == 0; }},
        {"no energy at all", "_skillPoint", [](auto& f) { f["_skillPoint"] = std::nan(""); },
         [](const auto& r) { return r._skillPoint == 0; }},
        {"a found tier beyond the catalogue", "_foundTier", [](auto& f) { f["_foundTier"] = 4; },
         [](const auto& r) { return r._foundTier == 1; }},
        {"no found tier", "_foundTier", [](auto& f) { f["_foundTier"] = 0; },
         [](const auto& r) { return r._foundTier == 1; }},
        {"negative coins", "_coin", [](auto& f) { f["_coin"] = -5; }, [](const auto& r) { return r._coin == 1000; }},
        {"a wrapped draw counter", "_gatchaCount", [](auto& f) { f["_gatchaCount"] = INT32_MIN; },
         [](const auto& r) { return r._gatchaCount == 0; }},
        {"eleven draws toward the guarantee", "_cumulativeGatchaCount",
         [](auto& f) { f["_cumulativeGatchaCount"] = 11; },
         [](const auto& r) { return r._cumulativeGatchaCount == 0; }},
        {"negative start items", "_startItemCount", [](auto& f) { f["_startItemCount"][1] = -1; },
         [](const auto& r) { return r._startItemCount[1] == 3; }},
        {"a fever end before the calendar", "_feverModeExpireTime", [](auto& f) { f["_feverModeExpireTime"] = -1; },
         [](const auto& r) { return r._feverModeExpireTime == DateTime::Today().AddYears(-10); }},
    };
    for (const Bad& bad : badValues) {
        SCOPED_TRACE(bad.what);
        nlohmann::ordered_json fields = progress;
        bad.change(fields);
        EXPECT_TRUE(Prefs().SetString("GameData", Cbor({{"type", "PlayerStatistics"}, {"fields", fields}})));
        _game.GetLog().Clear();
        Data().LoadData();
        EXPECT_TRUE(bad.isFirstRunValue(Data()._playerStat));
        EXPECT_TRUE(_game.GetLog().ContainsError(std::string("record field \"") + bad.field + "\""));
        EXPECT_FALSE(Prefs().HasKey("GameData_Damaged"));
        // Every other field as stored.
        nlohmann::ordered_json loaded = Data()._playerStat.ToJson();
        for (const auto& item : progress.items()) {
            if (item.key() == bad.field || item.key() == "_isCantMovePopup") continue;
            EXPECT_EQ(loaded[item.key()], item.value()) << item.key();
        }
    }
}

TEST_F(LocalSaveTest, DamagedPrevDataGivesAnEmptyHistory) {
    Data().CreateFirstRunPlayerStatistics();
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not Base64", "%%%"},
        {"a player record", RecordSerializer::ToText(Data()._playerStat)},
        {"more snapshots than scores", RecordSerializer::ToText(History({Board(1), Board(2)}, {1}))},
        {"a snapshot that is not a board", RecordSerializer::ToText(History({std::vector<int32_t>(15, 1)}, {1}))},
        {"snapshots of different boards",
         RecordSerializer::ToText(History({Board(1), std::vector<int32_t>(25, 1)}, {1, 2}))},
        {"a tier beyond the catalogue", RecordSerializer::ToText(History({Board(1), Board(4)}, {1, 2}))},
        {"a negative tier", RecordSerializer::ToText(History({Board(-1)}, {1}))},
        {"a negative population", RecordSerializer::ToText(History({Board(1)}, {-7}))},
        {"a list claiming 2^61 items", CborWithRawLastField("PrevData", "_prevScoreList", kHugeArray)},
        {"lists nested 45000 deep", CborWithRawLastField("PrevData", "_prevRideIndexList", kDeepArray)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Prefs().SetString("PrevData", c.text));
        Data()._prevData = History({Board(4)}, {4});
        _game.GetLog().Clear();
        Data().LoadPrevData();
        EXPECT_TRUE(Data()._prevData._prevRideIndexList.empty());
        EXPECT_TRUE(Data()._prevData._prevScoreList.empty());
        EXPECT_EQ(Prefs().GetString("PrevData_Damaged"), c.text);
        EXPECT_TRUE(_game.GetLog().ContainsError("\"PrevData\" cannot be read"));
    }
}
}  // namespace

namespace {
// A text far beyond any record is refused before it is decoded, and only its start is kept aside,
// so it does not weigh on every later start.
TEST_F(LocalSaveTest, AnOversizedStoredTextIsKeptAsideCut) {
    const std::string huge(RecordSerializer::kMaxTextLength + 4, 'A');
    EXPECT_TRUE(Prefs().SetString("GameData", huge));
    Data().LoadData();
    EXPECT_EQ(Data()._playerStat.ToJson(), FirstRun());
    EXPECT_EQ(Prefs().GetString("GameData_Damaged"), huge.substr(0, RecordStore::kMaxDamagedLength));
    EXPECT_TRUE(_game.GetLog().ContainsError("beyond the bound"));
    EXPECT_TRUE(_game.GetLog().ContainsError("its first 65536 characters"));

    // The copy set aside is never read as a record: the next start is a plain first launch.
    Data().SaveData(false);
    _game.GetLog().Clear();
    Restart();
    UseCatalogue({7, 7, 7});
    Data().LoadData();
    EXPECT_TRUE(_game.GetLog().GetErrors().empty());
}
}  // namespace
