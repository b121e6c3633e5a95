// A record reset because its stored copy was damaged is never uploaded over a good server copy:
// before its first upload the server copy is fetched and kept when it holds more progress; a
// server without a copy gets the reset record; a server that cannot be reached gets nothing,
// and the check stays due, across a restart, until it can be made.
#include <gtest/gtest.h>

#include "data/CloudSave.h"
#include "platform/FakeGameServices.h"

#include <chrono>
#include <functional>
#include <thread>

#include "GameDataServer.h"
#include "data/GameDataManager.h"
#include "data/RecordSerializer.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "platform/FakeDeviceInfo.h"
#include "tests/data/SaveTestSupport.h"
#include "tests/support/HeadlessGame.h"

namespace {
constexpr const char* kAppKey = "TSTKEY";

class DamagedRecordServerCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        savetest::UseCatalogue({7, 7, 7, 7, 7, 7});
        GameDataServer::Options options;
        options.port = 0;
        options.dbPath = _game.GetTempDir().File("server.sqlite");
        options.appKey = kAppKey;
        options.isQuiet = true;
        _server = std::make_unique<GameDataServer>(options);
        std::string error;
        ASSERT_TRUE(_server->Start(error)) << error;
        _url = "http://127.0.0.1:" + std::to_string(_server->GetPort()) + "/gamedata";
        Settings::Set("GameDataServerUrl", _url);
        Settings::Set("GameDataAppKey", kAppKey);
        _game.GetGameServices().SetSignedIn(true);  // the desktop's local profile
        CloudSave::SetLegacyUserNameRetired();
    }
    void TearDown() override { _server.reset(); }
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 400) {
        return _game.StepUntilAnswered(condition, maxFrames);
    }
    // The server's copy for this device, as a fetch reads it; empty when it holds none.
    std::string ServerText() {
        std::string text;
        bool isDone = false;
        Data().LoadGameDataFromServer(
            _url, kAppKey, [&](const std::string& bytes) { text = bytes, isDone = true; }, [&] { isDone = true; });
        EXPECT_TRUE(StepUntil([&] { return isDone; }));
        return text;
    }
    int ServerFoundTier() {
        PlayerStatistics record;
        std::string error;
        const std::string bytes = ServerText();
        return !bytes.empty() && RecordSerializer::ByteArrayToObject(bytes, record, error) ? record._foundTier : 0;
    }
    void StoreOnServer(int foundTier) {
        Data().CreateFirstRunPlayerStatistics();
        Data()._playerStat._foundTier = foundTier;
        bool isDone = false;
        Data().PostGameData(
            _url, kAppKey, *CloudSave::GetUserName(), RecordSerializer::ToText(Data()._playerStat),
            [&] { isDone = true; }, nullptr);
        ASSERT_TRUE(StepUntil([&] { return isDone; }));
    }
    // The stored record cannot be read: the load resets it to the first-run record.
    void LoadDamagedRecord() {
        _game.ExpectError("cannot be read");
        EXPECT_TRUE(Preferences::GetSharedInstance().SetString(
            "GameData",
            savetest::CborWithRawLastField("PlayerStatistics", "_selectedSkinIndexList", savetest::kHugeArray)));
        Data().LoadData();
        ASSERT_EQ(Data()._playerStat._foundTier, 1);
        ASSERT_TRUE(Data().IsServerCheckDue());
    }
    // A cloud save, and the upload it sends if any.
    void CloudSave() {
        Data().SaveData(true);
        StepUntil([] { return HttpClient::GetActiveCount() == 0; }, 60);
        _game.Step(3);
    }
    GameDataManager& Data() { return GameDataManager::GetSharedInstance(); }

    HeadlessGame _game;
    std::unique_ptr<GameDataServer> _server;
    std::string _url;
};

TEST_F(DamagedRecordServerCheckTest, TheServerCopyWithMoreProgressIsKeptOverTheResetRecord) {
    StoreOnServer(6);
    LoadDamagedRecord();
    CloudSave();
    EXPECT_EQ(Data()._playerStat._foundTier, 6) << "the server copy replaced the reset record";
    EXPECT_FALSE(Data().IsServerCheckDue());
    EXPECT_EQ(ServerFoundTier(), 6);
    PlayerStatistics stored;
    std::string error;
    ASSERT_TRUE(RecordSerializer::FromText(Preferences::GetSharedInstance().GetString("GameData"), stored, error))
        << error;
    EXPECT_EQ(stored._foundTier, 6) << "and is stored on the device";
}

TEST_F(DamagedRecordServerCheckTest, AServerWithoutACopyGetsTheResetRecord) {
    LoadDamagedRecord();
    Data()._playerStat._foundTier = 2;
    CloudSave();
    EXPECT_FALSE(Data().IsServerCheckDue());
    EXPECT_TRUE(StepUntil([&] { return _game.GetLog().Contains("Save Success"); }));
    EXPECT_EQ(ServerFoundTier(), 2);
}

TEST_F(DamagedRecordServerCheckTest, AnUnreachableServerGetsNothingAndTheCheckWaitsAcrossARestart) {
    StoreOnServer(6);
    _game.GetLog().Clear();
    LoadDamagedRecord();
    _game.ExpectError("Load Failed : ");
    Settings::Set("GameDataServerUrl", "http://127.0.0.1:1/gamedata");
    CloudSave();
    EXPECT_TRUE(Data().IsServerCheckDue());
    EXPECT_FALSE(_game.GetLog().Contains("Save Success"));

    savetest::Restart();
    Data().LoadData();  // the reset record, stored by the save above, reads fine now
    EXPECT_TRUE(Data().IsServerCheckDue());
    Settings::Set("GameDataServerUrl", _url);
    CloudSave();
    EXPECT_EQ(Data()._playerStat._foundTier, 6);
    EXPECT_EQ(ServerFoundTier(), 6);
}

}  // namespace
