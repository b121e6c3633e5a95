// The reference game-data server over HTTP: store and fetch on any path, the application key,
// malformed bodies, the body bound, other methods, and keeping the data across a restart.
#include <gtest/gtest.h>

#include <httplib.h>

#include <memory>
#include <string>

#include "GameDataServer.h"
#include "tests/support/TempDir.h"

namespace {
constexpr const char* kKey = "ABCDEF";

class GameDataServerTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    void Start() {
        _server.reset();
        GameDataServer::Options options;
        options.port = 0;
        options.dbPath = _dir.File("data.sqlite");
        options.appKey = kKey;
        options.maxBodyBytes = 1024;
        options.isQuiet = true;
        _server = std::make_unique<GameDataServer>(options);
        std::string error;
        ASSERT_TRUE(_server->Start(error)) << error;
        _client = std::make_unique<httplib::Client>("127.0.0.1", _server->GetPort());
    }
    // Status and reply text; status -1 when nothing came back.
    std::pair<int, std::string> Post(const std::string& path, const std::string& body) {
        auto result = _client->Post(path.c_str(), body, "application/json");
        if (!result) return {-1, ""};
        return {result->status, result->body};
    }
    static std::string Store(const std::string& user, const std::string& data, const std::string& key = kKey) {
        return R"({"appkey":")" + key + R"(","username":")" + user + R"(","order":0,"data":")" + data + R"("})";
    }
    static std::string Fetch(const std::string& user, const std::string& key = kKey) {
        return R"({"appkey":")" + key + R"(","username":")" + user + R"(","order":1})";
    }

    TempDir _dir;
    std::unique_ptr<GameDataServer> _server;
    std::unique_ptr<httplib::Client> _client;
};

using Answer = std::pair<int, std::string>;

TEST_F(GameDataServerTest, KeepsTheLastTextPerUserOnAnyPath) {
    EXPECT_EQ(Post("/gamedata?dnl=7", Fetch("ann")), Answer(200, "\"error\"")) << "nothing stored yet";
    EXPECT_EQ(Post("/gamedata?dnl=7", Store("ann", "QUJD")), Answer(200, "\"success\""));
    EXPECT_EQ(Post("/", Store("bob", "Qk9C")), Answer(200, "\"success\""));
    EXPECT_EQ(Post("/some/other/path?dnl=59", Fetch("ann")), Answer(200, "\"QUJD\""));
    EXPECT_EQ(Post("/x", Store("ann", "TkVX")), Answer(200, "\"success\""));
    EXPECT_EQ(Post("/x", Fetch("ann")), Answer(200, "\"TkVX\"")) << "the last store wins";
    EXPECT_EQ(Post("/x", Fetch("bob")), Answer(200, "\"Qk9C\""));
}

TEST_F(GameDataServerTest, RefusesWrongKeysMalformedBodiesOversizedBodiesAndOtherMethods) {
    Post("/", Store("ann", "QUJD"));
    EXPECT_EQ(Post("/", Fetch("ann", "ABCDEG")), Answer(403, "\"error\""));
    EXPECT_EQ(Post("/", Store("ann", "WFla", "")), Answer(403, "\"error\""));
    const char* malformed[] = {
        "not json",
        "[1, 2]",
        R"({"username":"ann","order":1})",
        R"({"appkey":"ABCDEF","order":1})",
        R"({"appkey":"ABCDEF","username":"","order":1})",
        R"({"appkey":"ABCDEF","username":"ann"})",
        R"({"appkey":"ABCDEF","username":"ann","order":"1"})",
        R"({"appkey":"ABCDEF","username":"ann","order":2})",
        R"({"appkey":"ABCDEF","username":"ann","order":0})",
        R"({"appkey":"ABCDEF","username":"ann","order":0,"data":5})",
        R"({"appkey":5,"username":"ann","order":1})",
    };
    for (const char* body : malformed) EXPECT_EQ(Post("/", body), Answer(400, "\"error\"")) << body;
    EXPECT_EQ(Post("/", Store("ann", std::string(2000, 'A'))), Answer(413, "\"error\""));
    auto get = _client->Get("/gamedata");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405);
    EXPECT_EQ(Post("/", Fetch("ann")), Answer(200, "\"QUJD\"")) << "no refusal changed the stored text";
}

TEST_F(GameDataServerTest, StoredTextsOutliveARestart) {
    Post("/", Store("ann", "QUJD"));
    Start();
    EXPECT_EQ(Post("/", Fetch("ann")), Answer(200, "\"QUJD\""));
}

TEST_F(GameDataServerTest, DoesNotStartWithoutAKeyOrOnABadStore) {
    GameDataServer::Options options;
    options.port = 0;
    options.dbPath = _dir.File("other.sqlite");
    std::string error;
    EXPECT_FALSE(GameDataServer(options).Start(error));
    EXPECT_NE(error.find("application key"), std::string::npos);
    options.appKey = kKey;
    options.dbPath = _dir.File("missing/folder/data.sqlite");
    EXPECT_FALSE(GameDataServer(options).Start(error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}
}  // namespace
