// The analytics client against the reference document store on 127.0.0.1: the document's
// members and their order, "created_at", the address, events before the key, fields that may
// not go out, failures and the silent, cancelled time-out; and both reports of an event.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DocumentStoreServer.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Settings.h"
#include "engine/util/DateTime.h"
#include "platform/FakeAppEventLog.h"
#include "platform/FakeDeviceInfo.h"
#include "services/Statlark.h"
#include "tests/support/HeadlessGame.h"

namespace {
constexpr const char* kAppKey = "qlbyev";

std::vector<std::string> MemberNames(const nlohmann::ordered_json& document) {
    std::vector<std::string> names;
    for (const auto& [name, value] : document.items()) names.push_back(name);
    return names;
}

TEST(StatlarkFormat, CreatedAtWritesTheMillisecondsWithoutLeadingZeros) {
    const DateTime second = DateTime::FromParts(2026, 1, 2, 3, 4, 5, DateTime::Kind::Utc);
    const std::pair<int, const char*> cases[] = {
        {0, "2026-01-02T03:04:05.0"},     {5, "2026-01-02T03:04:05.5"},     {12, "2026-01-02T03:04:05.12"},
        {250, "2026-01-02T03:04:05.250"}, {999, "2026-01-02T03:04:05.999"},
    };
    for (const auto& [milliseconds, text] : cases)
        EXPECT_EQ(Statlark::FormatCreatedAt(second.AddMilliseconds(milliseconds)), text) << milliseconds;
}

class StatlarkTest : public ::testing::Test {
protected:
    void SetUp() override {
        HttpClient::Reset();
        DocumentStoreServer::Options options;
        options.port = 0;
        options.dbPath = _game.GetTempDir().File("documents.sqlite");
        options.isQuiet = true;
        _store = std::make_unique<DocumentStoreServer>(options);
        std::string error;
        ASSERT_TRUE(_store->Start(error)) << error;
        Settings::Set(Statlark::kUrlSetting, "http://127.0.0.1:" + std::to_string(_store->GetPort()));
    }
    void TearDown() override {
        HttpClient::Reset();
        _store->Stop();
    }

    // Frames until every transfer is done, each given the real time it needs.
    void Settle() {
        for (int i = 0; i < 20; ++i) {
            HeadlessGame::LetTransfersFinish();
            _game.Step();
        }
    }
    std::vector<nlohmann::ordered_json> Documents(const std::string& type, const std::string& index = kAppKey) {
        std::string error;
        auto texts = _store->GetStore().GetDocuments(DocumentStoreServer::CollectionOf(index, type), 100, error);
        EXPECT_TRUE(texts) << error;
        std::vector<nlohmann::ordered_json> documents;
        for (const std::string& text : texts.value_or(std::vector<std::string>{}))
            documents.push_back(nlohmann::ordered_json::parse(text));
        return documents;
    }
    long long Count(const std::string& type) {
        std::string error;
        return _store->GetStore().CountDocuments(DocumentStoreServer::CollectionOf(kAppKey, type), error).value_or(-1);
    }

    HeadlessGame _game;
    std::unique_ptr<DocumentStoreServer> _store;
};

TEST_F(StatlarkTest, EventsArriveWithTheCallersFieldsThenTheDeviceFieldsInOrder) {
    Statlark& statlark = Statlark::GetSharedInstance();
    statlark.SetAppKey(kAppKey);
    EXPECT_EQ(statlark.GetAppKey(), kAppKey);
    EXPECT_EQ(statlark.GetURL().back(), '/');
    _game.GetDeviceInfo().SetDeviceUniqueIdentifier("device-42");
    nlohmann::ordered_json skill;
    skill["skill_use"] = "undo";
    statlark.Set("skill", std::move(skill));
    nlohmann::ordered_json several;
    several["zeta"] = 1;
    several["alpha"] = true;
    several["mid"] = "x";
    statlark.Set("advertisement", std::move(several));
    Settle();

    const auto skills = Documents("skill");
    ASSERT_EQ(skills.size(), 1u);
    EXPECT_EQ(MemberNames(skills[0]),
              (std::vector<std::string>{"skill_use", "uuid", "os", "device_model", "device_name", "created_at"}));
    EXPECT_EQ(skills[0]["skill_use"], "undo");
    EXPECT_EQ(skills[0]["uuid"], "device-42");
    EXPECT_EQ(skills[0]["os"], "FakeOS 1.0");
    EXPECT_EQ(skills[0]["device_model"], "Fake Model");
    EXPECT_EQ(skills[0]["device_name"], "fake-device");
    EXPECT_EQ(skills[0]["created_at"], "2026-06-15T12:00:00.0") << "UTC from the game's clock";
    const auto ads = Documents("advertisement");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(MemberNames(ads[0]), (std::vector<std::string>{"zeta", "alpha", "mid", "uuid", "os", "device_model",
                                                             "device_name", "created_at"}));
    EXPECT_EQ(ads[0]["alpha"], true) << "true and false go out as JSON booleans";
    EXPECT_EQ(ads[0]["zeta"], 1);
}

TEST_F(StatlarkTest, NothingIsSentWithoutDataOrBeforeTheAppKey) {
    _game.ExpectError("app key is null");
    _game.ExpectError("data is null");
    Statlark& statlark = Statlark::GetSharedInstance();
    statlark.Set("skill", nlohmann::ordered_json{{"skill_use", "undo"}});
    EXPECT_TRUE(_game.GetLog().ContainsError("app key is null"));
    statlark.SetAppKey(kAppKey);
    statlark.Set("skill", nlohmann::ordered_json());
    EXPECT_TRUE(_game.GetLog().ContainsError("data is null"));
    EXPECT_EQ(HttpClient::GetActiveCount(), 0u);
    Settle();
    EXPECT_EQ(Count("skill"), 0);
}

TEST_F(StatlarkTest, ADocumentCarriesOnlyPlainShortFieldsAndPlainNames) {
    _game.ExpectError("STATLARK: event");
    Statlark& statlark = Statlark::GetSharedInstance();
    statlark.SetAppKey(kAppKey);
    const nlohmann::ordered_json refused[] = {
        {{"record", {{"_coin", 5}}}},
        {{"list", {1, 2}}},
        {{"blob", std::string(Statlark::kMaxTextLength + 1, 'Q')}},
        {{"nothing", nullptr}},
    };
    for (const auto& fields : refused) statlark.Set("skill", fields);
    statlark.Set("../skill", nlohmann::ordered_json{{"a", "b"}});
    statlark.Set("sk ill", nlohmann::ordered_json{{"a", "b"}});
    EXPECT_EQ(_game.GetLog().CountContaining("STATLARK: event"), 6u);
    EXPECT_EQ(HttpClient::GetActiveCount(), 0u);
    statlark.Set("skill", nlohmann::ordered_json{{"blob", std::string(Statlark::kMaxTextLength, 'Q')}});
    Settle();
    EXPECT_EQ(Count("skill"), 1);
}

TEST_F(StatlarkTest, WithoutAStoreAddressEventsAreQuietlyNotSent) {
    Settings::Set(Statlark::kUrlSetting, "");
    Statlark& statlark = Statlark::GetSharedInstance();
    statlark.Set("skill", nlohmann::ordered_json{{"skill_use", "undo"}});
    statlark.Set("skill", nlohmann::ordered_json{{"skill_use", "undo"}});
    EXPECT_EQ(HttpClient::GetActiveCount(), 0u);
    EXPECT_EQ(_game.GetLog().CountContaining("events are not sent"), 1u);
}

TEST_F(StatlarkTest, AnUnreachableStoreIsLoggedOnceAndATimeOutIsSilentAndCancelled) {
    Statlark& statlark = Statlark::GetSharedInstance();
    statlark.SetAppKey(kAppKey);
    // A listener that never answers: the exchange gives up after 5 s of frame time, quietly.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    Settings::Set(Statlark::kUrlSetting, "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
    statlark.Set("skill", nlohmann::ordered_json{{"skill_use", "undo"}});
    EXPECT_EQ(HttpClient::GetActiveCount(), 1u);
    _game.StepSeconds(5.1f);
    EXPECT_EQ(HttpClient::GetActiveCount(), 0u) << "the abandoned transfer is cancelled";
    EXPECT_TRUE(_game.GetLog().GetErrors().empty());
    close(listener);

    // Nothing listens: one plain line says the store cannot be reached, however many events.
    Settings::Set(Statlark::kUrlSetting, "http://127.0.0.1:1/");
    for (int k = 0; k < 3; ++k) {
        statlark.Set("skill", nlohmann::ordered_json{{"skill_use", "undo"}});
        Settle();
    }
    EXPECT_TRUE(_game.GetLog().GetErrors().empty());
    EXPECT_EQ(_game.GetLog().CountContaining("[http://127.0.0.1:1] cannot be reached"), 1u);
}

TEST_F(StatlarkTest, ReportGoesToTheAppEventLogAndTheStore) {
    Statlark::GetSharedInstance().SetAppKey(kAppKey);
    nlohmann::ordered_json fields;
    fields["ad_sort"] = false;
    fields["last_tier"] = 7;
    Statlark::Report("advertisement", std::move(fields));
    Settle();
    const auto& events = _game.GetAppEventLog().GetEventList();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "advertisement");
    EXPECT_EQ(FakeAppEventLog::FormatParameters(events[0].parameterList), "ad_sort=false last_tier=7");
    ASSERT_EQ(events[0].parameterList.size(), 2u);
    EXPECT_EQ(std::get<std::string>(events[0].parameterList[0].second), "false");
    EXPECT_EQ(std::get<int64_t>(events[0].parameterList[1].second), 7);
    const auto documents = Documents("advertisement");
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0]["ad_sort"], false);
}
}  // namespace
