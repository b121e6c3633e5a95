// The game-data client against the reference server on 127.0.0.1: request URLs and bodies,
// fetching and overwriting, a quoted "error", refusals, the 5 s wait, damaged server copies,
// phones without a signed-in user, and a server restart.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "GameDataServer.h"
#include "data/CloudSave.h"
#include "data/GameDataManager.h"
#include "data/RecordSerializer.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/util/Base64.h"
#include "engine/util/Clock.h"
#include "engine/util/DateTime.h"
#include "platform/FakeDeviceInfo.h"
#include "platform/FakeGameServices.h"
#include "platform/PlatformServices.h"
#include "tests/data/SaveTestSupport.h"
#include "tests/support/HeadlessGame.h"

namespace {
constexpr const char* kAppKey = "TSTKEY";
constexpr const char* kDeviceId = "device-0001";
constexpr const char* kUserId = "local-0001";  // the desktop's local profile

// A port that accepts connections but never answers.
class SilentPort {
public:
    // Port 0 lets the system pick a free port, and getsockname reads back which one. Since listen
    // is called but accept is not, the kernel completes the connection and the client then waits
    // for a reply that does not come.
    SilentPort() {
        _socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(_socket, reinterpret_cast<sockaddr*>(&address), length);
        listen(_socket, 4);
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
    }
    ~SilentPort() { close(_socket); }
    std::string GetUrl() const { return "http://127.0.0.1:" + std::to_string(_port) + "/gamedata"; }

private:
    int _socket = -1;
    int _port = 0;
};

class CloudSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        savetest::UseCatalogue({7, 7, 7});
        auto device = std::make_unique<FakeDeviceInfo>();
        device->SetDeviceUniqueIdentifier(kDeviceId);
        _device = device.get();
        PlatformServices::InstallDeviceInfo(std::move(device));
        auto services = std::make_unique<FakeGameServices>();
        _services = services.get();
        _services->SetUser(kUserId, "Player");
        _services->SetSignedIn(true);
        PlatformServices::InstallGameServices(std::move(services));
        // This install's record has lived under the profile's name all along (the move from the
        // device's identifier is tested on its own).
        CloudSave::SetLegacyUserNameRetired();
        StartServer();
        Data().CreateFirstRunPlayerStatistics();
    }
    void TearDown() override {
        _server.reset();
        PlatformServices::UninstallAll();
    }

    void StartServer() {
        // The old server has to be gone before the next one opens the same database file. The list
        // of exchanges is not cleared, so counts run on across a restart.
        _server.reset();
        GameDataServer::Options options;
        // The system picks the port, so each start may give another address; it is read back with
        // GetPort below and written to the settings.
        options.port = 0;
        options.dbPath = _game.GetTempDir().File("server.sqlite");
        options.appKey = kAppKey;
        options.isQuiet = true;
        _server = std::make_unique<GameDataServer>(options);
        _server->SetObserver([this](const GameDataServer::Exchange& exchange) {
            // The observer and the test both touch the list, so each side takes the lock.
            std::lock_guard lock(_mutex);
            _exchangeList.push_back(exchange);
        });
        std::string error;
        // A fatal assertion leaves just this function, so after a failed start the address and the
        // settings stay as they were.
        ASSERT_TRUE(_server->Start(error)) << error;
        _url = "http://127.0.0.1:" + std::to_string(_server->GetPort()) + "/gamedata";
        Settings::Set("GameDataServerUrl", _url);
        Settings::Set("GameDataAppKey", kAppKey);
    }

    // Frames until the condition holds. Between frames a running transfer is given the real
    // time it needs, so a loopback answer never loses against the 5 s of game time.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 120) {
        return _game.StepUntilAnswered(condition, maxFrames);
    }
    std::vector<GameDataServer::Exchange> Exchanges() {
        std::lock_guard lock(_mutex);
        return _exchangeList;
    }
    size_t ExchangeCount() { return Exchanges().size(); }
    void WaitForExchanges(size_t count) {
        ASSERT_TRUE(StepUntil([&] { return ExchangeCount() >= count; }));
    }

    // Fetches through the data manager; true when the success callback ran.
    struct Fetch {
        bool isDone = false;
        bool isSuccess = false;
        std::string bytes;
    };
    Fetch FetchFromServer(const std::string& url, const std::string& appKey) {
        auto fetch = std::make_shared<Fetch>();
        Data().LoadGameDataFromServer(
            url, appKey,
            [fetch](const std::string& bytes) {
                fetch->isDone = fetch->isSuccess = true;
                fetch->bytes = bytes;
            },
            [fetch] { fetch->isDone = true; });
        EXPECT_TRUE(StepUntil([&] { return fetch->isDone; }, 400));
        return *fetch;
    }
    // Stores a text as this device's server copy, as a cloud save would.
    void StoreOnServer(const std::string& text) {
        bool isDone = false;
        Data().PostGameData(
            _url, kAppKey, kUserId, text, [&] { isDone = true; }, nullptr);
        ASSERT_TRUE(StepUntil([&] { return isDone; }));
    }

    GameDataManager& Data() { return GameDataManager::GetSharedInstance(); }
    std::string StoredText() { return Preferences::GetSharedInstance().GetString("GameData"); }
    static void SetLocalSecond(int second) {
        // Local time is one hour ahead of UTC in the harness.
        Clock::SetFixedUtcTicks(DateTime::FromParts(2026, 6, 15, 12, 30, second, DateTime::Kind::Utc).GetTicks());
    }

    HeadlessGame _game;
    FakeDeviceInfo* _device = nullptr;
    FakeGameServices* _services = nullptr;
    std::mutex _mutex;
    std::vector<GameDataServer::Exchange> _exchangeList;
    std::string _url;
    std::unique_ptr<GameDataServer> _server;
};

TEST_F(CloudSaveTest, StoreRequestCarriesTheStoredTextInOrderedMembers) {
    SetLocalSecond(7);
    Data()._playerStat._coin = 31337;
    Data().SaveData(true);
    WaitForExchanges(1);
    ASSERT_TRUE(StepUntil([&] { return _game.GetLog().Contains("Save Success"); }));

    const GameDataServer::Exchange exchange = Exchanges()[0];
    EXPECT_EQ(exchange.method, "POST");
    EXPECT_EQ(exchange.target, "/gamedata?dnl=7");
    EXPECT_EQ(exchange.body,
              std::string(R"({"appkey":"TSTKEY","username":"local-0001","order":0,"data":")") + StoredText() + R"("})");
    EXPECT_EQ(StoredText(), RecordSerializer::ToText(Data()._playerStat));
    EXPECT_EQ(exchange.status, 200);
    EXPECT_EQ(HttpClient::GetActiveCount(), 0u);

    for (int second : {0, 59}) {
        SetLocalSecond(second);
        EXPECT_EQ(CloudSave::BuildRequestUrl("http://host/p"), "http://host/p?dnl=" + std::to_string(second));
    }
}

TEST_F(CloudSaveTest, FetchYieldsExactlyTheStoredBytesAndOverwriteSavesThemBothWays) {
    Data()._playerStat._coin = 5555;
    Data()._playerStat._bestScore = 8080;
    Data().SaveData(true);
    WaitForExchanges(1);
    const std::string savedText = StoredText();
    const nlohmann::ordered_json saved = Data()._playerStat.ToJson();

    Data()._playerStat._coin = 1;
    Fetch fetch = FetchFromServer(_url, kAppKey);
    ASSERT_TRUE(fetch.isSuccess);
    EXPECT_EQ(fetch.bytes, *Base64::Decode(savedText));
    EXPECT_EQ(Exchanges()[1].body, R"({"appkey":"TSTKEY","username":"local-0001","order":1})");
    EXPECT_EQ(Exchanges()[1].reply, "\"" + savedText + "\"") << "the reference server quotes its replies";
    EXPECT_TRUE(_game.GetLog().Contains("Data Load Success"));
    EXPECT_EQ(Data()._playerStat._coin, 1) << "a fetch alone changes nothing";

    Data().OverwriteData(fetch.bytes);
    EXPECT_EQ(Data()._playerStat.ToJson(), saved);
    EXPECT_EQ(StoredText(), savedText);
    WaitForExchanges(3);
    EXPECT_NE(Exchanges()[2].body.find(R"("order":0,"data":")" + savedText), std::string::npos)
        << "the replaced record goes back to the server";
}

TEST_F(CloudSaveTest, AFetchedCopyOfAnOlderCatalogueGrowsBeforeItReplacesTheRecord) {
    // Written on a device whose catalogue had one skin fewer in tier 2 and no tier 3.
    savetest::UseCatalogue({7, 6});
    // The first-run record takes its shape from the catalogue in use, so this one has two tiers,
    // with seven and six skins.
    Data().CreateFirstRunPlayerStatistics();
    Data()._playerStat._coin = 3210;
    Data()._playerStat._isCantMovePopup = true;
    const std::string olderBytes = RecordSerializer::ObjectToByteArray(Data()._playerStat);
    savetest::UseCatalogue({7, 7, 7});
    // The current record is rebuilt at full size, so the shorter lists come in through the
    // overwrite alone.
    Data().CreateFirstRunPlayerStatistics();

    Data().OverwriteData(olderBytes);
    const PlayerStatistics& stat = Data()._playerStat;
    EXPECT_EQ(stat._coin, 3210);
    ASSERT_EQ(stat._skinLevelList.size(), 3u);
    EXPECT_EQ(stat._skinNewList[1].size(), 7u);
    // Tier 3 counts from 1 and skin 6 is the last of its seven, a place the older record did not
    // have at all.
    EXPECT_EQ(Data().GetSkinLevelIndex(3, 6), 0) << "every catalogue skin is reachable, unowned";
    EXPECT_EQ(stat._selectedSkinIndexList.size(), 3u);
    // Set to true in the fetched copy above, so the flag is reset on the way in and not taken
    // over.
    EXPECT_FALSE(stat._isCantMovePopup);
    EXPECT_EQ(StoredText(), RecordSerializer::ToText(stat)) << "the grown record is what is saved";
}

TEST_F(CloudSaveTest, QuotedErrorMeansNothingStoredAndLeadsToTheFailureCallback) {
    Data()._playerStat._coin = 77;
    Fetch fetch = FetchFromServer(_url, kAppKey);
    EXPECT_TRUE(fetch.isDone);
    EXPECT_FALSE(fetch.isSuccess);
    // One exchange means that the client does not ask again after this reply.
    ASSERT_EQ(ExchangeCount(), 1u);
    EXPECT_EQ(Exchanges()[0].reply, "\"error\"");
    EXPECT_TRUE(_game.GetLog().Contains("Not Found Data"));
    EXPECT_FALSE(_game.GetLog().Contains("Data Load Success"));
    EXPECT_EQ(Data()._playerStat._coin, 77);
}

TEST_F(CloudSaveTest, APhoneUploadsOnlyForItsSignedInUser) {
    _services->SetSignedIn(false);
    _device->SetPlatform(PlatformKind::Android);
    Data()._playerStat._coin = 999;
    Data().SaveData(true);
    EXPECT_EQ(StoredText(), RecordSerializer::ToText(Data()._playerStat)) << "the local copy is written anyway";
    EXPECT_EQ(HttpClient::GetActiveCount(), 0u);
    Fetch fetch = FetchFromServer(_url, kAppKey);
    EXPECT_FALSE(fetch.isSuccess);
    _game.Step(10);
    EXPECT_EQ(ExchangeCount(), 0u) << "nobody signed in: nothing is sent";
    EXPECT_TRUE(_game.GetLog().Contains("Load Failed : no signed-in user"));
    EXPECT_TRUE(_game.GetLog().GetErrors().empty()) << "nobody signed in is a normal outcome";

    _services->SetUser("gp-42", "Player");
    _services->SetSignedIn(true);
    _device->SetPlatform(PlatformKind::IOS);
    Data().SaveData(true);
    WaitForExchanges(1);
    EXPECT_NE(Exchanges()[0].body.find(R"("username":"gp-42")"), std::string::npos);
    EXPECT_TRUE(FetchFromServer(_url, kAppKey).isSuccess);
}

TEST_F(CloudSaveTest, RefusedAndUnreachableRequestsAreFailures) {
    _game.ExpectError("Couldn't connect to server");
    bool isSaved = false;
    bool isFailed = false;
    Data().PostGameData(
        _url, "WRONG1", kUserId, StoredText(), [&] { isSaved = true; }, [&] { isFailed = true; });
    ASSERT_TRUE(StepUntil([&] { return isFailed || isSaved; }));
    EXPECT_TRUE(isFailed);
    EXPECT_TRUE(_game.GetLog().ContainsError("HTTP 403"));
    EXPECT_FALSE(_game.GetLog().Contains("Save Success"));

    Fetch refused = FetchFromServer(_url, "WRONG1");
    EXPECT_FALSE(refused.isSuccess);
    EXPECT_TRUE(_game.GetLog().ContainsError("Load Failed : HTTP 403"));

    const std::string closedUrl = _url;
    _server.reset();
    _game.GetLog().Clear();
    Data().SaveData(true);  // no callbacks: only logged
    Fetch unreachable = FetchFromServer(closedUrl, kAppKey);
    EXPECT_TRUE(unreachable.isDone);
    EXPECT_FALSE(unreachable.isSuccess);
    EXPECT_TRUE(_game.GetLog().ContainsError("Load Failed : "));
    EXPECT_FALSE(_game.GetLog().Contains("Save Success"));
}

TEST_F(CloudSaveTest, NoAnswerWithinFiveSecondsOfGameTimeIsAFailure) {
    _game.ExpectError("no answer within 5 s");
    SilentPort silent;
    bool isSaved = false;
    bool isSaveFailed = false;
    bool isFetched = false;
    bool isFetchFailed = false;
    Data().PostGameData(
        silent.GetUrl(), kAppKey, kUserId, StoredText(), [&] { isSaved = true; }, [&] { isSaveFailed = true; });
    Data().LoadGameDataFromServer(
        silent.GetUrl(), kAppKey, [&](const std::string&) { isFetched = true; }, [&] { isFetchFailed = true; });
    Data()._playerStat._coin = 4444;
    _game.StepSeconds(4.8f);
    EXPECT_FALSE(isSaveFailed || isFetchFailed) << "still waiting";
    _game.StepSeconds(0.4f);
    EXPECT_TRUE(isSaveFailed);
    EXPECT_TRUE(isFetchFailed);
    EXPECT_FALSE(isSaved || isFetched);
    EXPECT_FALSE(_game.GetLog().Contains("Save Success")) << "an unconfirmed upload is not reported as saved";
    EXPECT_TRUE(_game.GetLog().ContainsError("Load Failed : no answer within 5 s"));
    EXPECT_EQ(Data()._playerStat._coin, 4444);
    EXPECT_EQ(HttpClient::GetActiveCount(), 0u) << "the abandoned requests are cancelled";
}

// A record of the right types whose skin lists differ in shape (a value out of range alone would
// only fall back to its first-run value).
std::string MisshapenRecord() {
    GameDataManager& data = GameDataManager::GetSharedInstance();
    PlayerStatistics kept = data._playerStat;
    data.CreateFirstRunPlayerStatistics();
    data._playerStat._skinCurrentCountList.pop_back();
    std::string text = RecordSerializer::ToText(data._playerStat);
    data._playerStat = kept;
    return text;
}

TEST_F(CloudSaveTest, ADamagedServerCopyChangesNothing) {
    _game.ExpectError("GAMEDATA: fetched record ignored");
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not Base64", "not*base64"},
        {"Base64 of junk bytes", Base64::Encode("junk junk junk")},
        {"an undo history", RecordSerializer::ToText(PrevData())},
        {"a list claiming 2^61 items",
         savetest::CborWithRawLastField("PlayerStatistics", "_skinLevelList", savetest::kHugeArray)},
        {"lists nested 45000 deep",
         savetest::CborWithRawLastField("PlayerStatistics", "_skinLevelList", savetest::kDeepArray)},
        {"skin lists of different shapes", MisshapenRecord()},
        {"20000 characters of Base64 zeros", std::string(20000, 'A')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreOnServer(c.text);
        Data()._playerStat._coin = 2024;
        _game.GetLog().Clear();
        Fetch fetch = FetchFromServer(_url, kAppKey);
        EXPECT_TRUE(fetch.isDone);
        EXPECT_FALSE(fetch.isSuccess);
        EXPECT_TRUE(_game.GetLog().ContainsError("Load Failed : the server's record cannot be read"));
        EXPECT_EQ(Data()._playerStat._coin, 2024);
        for (const std::string& line : _game.GetLog().GetLines())
            EXPECT_LT(line.size(), 400u) << "a line carries an excerpt of the reply, never all of it";
    }

    // Bytes handed to OverwriteData that are no player record are refused as well.
    const size_t before = ExchangeCount();
    Data().OverwriteData("junk");
    Data().OverwriteData(RecordSerializer::ObjectToByteArray(PrevData()));
    _game.Step(5);
    EXPECT_EQ(Data()._playerStat._coin, 2024);
    EXPECT_EQ(ExchangeCount(), before) << "nothing is saved or sent";
    EXPECT_EQ(_game.GetLog().CountContaining("fetched record ignored"), 2u);
}

TEST_F(CloudSaveTest, TheServerCopyOutlivesAServerRestart) {
    Data()._playerStat._coin = 60606;
    Data().SaveData(true);
    WaitForExchanges(1);
    const std::string bytes = *Base64::Decode(StoredText());
    StartServer();  // same database file, another port
    // Address and key are read from the settings, because StartServer has just written the new
    // port there.
    Fetch fetch = FetchFromServer(CloudSave::GetServerUrl(), CloudSave::GetAppKey());
    ASSERT_TRUE(fetch.isSuccess);
    EXPECT_EQ(fetch.bytes, bytes);
}

// A build whose settings name no game-data server keeps the record locally and sends nothing.
TEST_F(CloudSaveTest, WithoutAServerAddressTheRecordIsOnlyStoredLocally) {
    Settings::Set("GameDataServerUrl", "");
    Data()._playerStat._coin = 4242;
    Data().SaveData(true);
    EXPECT_EQ(HttpClient::GetActiveCount(), 0u);
    EXPECT_EQ(StoredText(), RecordSerializer::ToText(Data()._playerStat));
    EXPECT_TRUE(_game.GetLog().Contains("no game-data server address"));
    _game.Step(5);
    EXPECT_TRUE(Exchanges().empty());
}
// On the desktop the record is kept under the local profile's own id, never under the device's
// identifier that every analytics document carries.
TEST_F(CloudSaveTest, TheDesktopKeepsTheRecordUnderTheProfilesIdNeverTheDeviceIdentifier) {
    EXPECT_EQ(CloudSave::GetUserName(), kUserId);
    Data()._playerStat._coin = 777;
    Data().SaveData(true);
    WaitForExchanges(1);
    ASSERT_TRUE(FetchFromServer(_url, kAppKey).isSuccess);
    for (const GameDataServer::Exchange& exchange : Exchanges()) {
        EXPECT_NE(exchange.body.find(R"("username":"local-0001")"), std::string::npos) << exchange.body;
        EXPECT_EQ(exchange.body.find(kDeviceId), std::string::npos) << exchange.body;
    }
    // A profile without an id (none could be made) uploads nothing.
    _services->SetUser("", "");
    EXPECT_EQ(CloudSave::GetUserName(), std::nullopt);
}

// An install of an earlier version kept its record under the device's identifier: a fetch that
// finds nothing under the profile's name reads that record, and the first store under the new
// name retires the old one, so the device's identifier no longer leads to the player's record.
TEST_F(CloudSaveTest, ARecordKeptUnderTheDeviceIdentifierMovesToTheProfilesNameOnce) {
    EXPECT_TRUE(Preferences::GetSharedInstance().DeleteKey(CloudSave::kLegacyRetiredKey));
    Data()._playerStat._coin = 4000;
    const std::string oldText = RecordSerializer::ToText(Data()._playerStat);
    bool isStored = false;
    Data().PostGameData(
        _url, kAppKey, kDeviceId, oldText, [&] { isStored = true; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return isStored; }));
    Data().CreateFirstRunPlayerStatistics();

    Fetch fetch = FetchFromServer(_url, kAppKey);
    ASSERT_TRUE(fetch.isSuccess) << "still reachable";
    EXPECT_EQ(fetch.bytes, *Base64::Decode(oldText));
    Data().OverwriteData(fetch.bytes);  // as the sign-in does with a fetched copy
    ASSERT_TRUE(StepUntil([&] { return _game.GetLog().Contains("was retired"); }, 400));
    EXPECT_EQ(Preferences::GetSharedInstance().GetInt(CloudSave::kLegacyRetiredKey, 0), 1);
    EXPECT_EQ(CloudSave::GetLegacyUserName(), std::nullopt);

    // The profile's name holds the record; the device's identifier holds nothing a fetch reads.
    const std::vector<GameDataServer::Exchange> exchanges = Exchanges();
    ASSERT_GE(exchanges.size(), 5u);  // old store, two fetches, the new store, the retirement
    EXPECT_NE(exchanges[3].body.find(R"("username":"local-0001","order":0,"data":")" + oldText), std::string::npos);
    EXPECT_NE(exchanges[4].body.find(R"("username":"device-0001","order":0,"data":"error")"), std::string::npos);
    _services->SetUser(kDeviceId, "Player");  // fetch as the old name would
    fetch = FetchFromServer(_url, kAppKey);
    EXPECT_FALSE(fetch.isSuccess);
    EXPECT_TRUE(_game.GetLog().Contains("Not Found Data"));
    _services->SetUser(kUserId, "Player");
    fetch = FetchFromServer(_url, kAppKey);
    ASSERT_TRUE(fetch.isSuccess);
    EXPECT_EQ(fetch.bytes, *Base64::Decode(oldText));
}
}  // namespace
