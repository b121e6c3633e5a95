// Cross-origin access to the servers over real HTTP: no CORS header at all unless origins are
// given; preflights answered with the methods and headers the game's clients send; an allowed
// origin echoed with credentials, any other left without; "*" refused.
#include <gtest/gtest.h>

#include <httplib.h>

#include <functional>
#include <memory>
#include <string>

#include "CorsPolicy.h"
#include "DocumentStoreServer.h"
#include "GameDataServer.h"
#include "ProtocolServer.h"
#include "tests/support/TempDir.h"

namespace {
constexpr const char* kPage = "http://127.0.0.1:8080";

TEST(CorsPolicyTest, TakesExactOriginsAndRefusesTheWildcard) {
    CorsPolicy policy;
    std::string error;
    EXPECT_TRUE(policy.SetAllowedOrigins("", error));
    EXPECT_FALSE(policy.IsEnabled());
    ASSERT_TRUE(policy.SetAllowedOrigins("http://127.0.0.1:8080, HTTPS://Play.Example.org/", error)) << error;
    EXPECT_TRUE(policy.IsAllowed("http://127.0.0.1:8080"));
    EXPECT_TRUE(policy.IsAllowed("https://play.example.org"));
    for (const char* other : {"http://127.0.0.1:8081", "http://127.0.0.1", "null", "", "https://127.0.0.1:8080",
                              "http://127.0.0.1:8080.evil.example"})
        EXPECT_FALSE(policy.IsAllowed(other)) << other;
    for (const char* bad : {"*", "http://a.example,*", "127.0.0.1:8080", "ftp://a.example", "http://a.example/path",
                            "http://user@a.example"}) {
        EXPECT_FALSE(policy.SetAllowedOrigins(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(policy.IsAllowed("http://127.0.0.1:8080")) << "a refused list leaves the last one";
}

// A server of each kind on a free port, started with the given allowed origins.
struct ServerUnderTest {
    std::string name;
    std::function<int(const std::string& origins, TempDir& dir)> start;  // the port, 0 on failure
    std::function<void()> stop;
    std::string path;         // a route of the game's
    std::string contentType;  // what the game's client sends there
    std::string body;
    std::string methods;  // the preflight's answer
};

class CorsServerTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const std::string kind = GetParam();
        if (kind == "gamedata") {
            _under.path = "/gamedata?dnl=7";
            _under.contentType = "application/json";
            _under.body = R"({"appkey":"K","username":"ann","order":1})";
            _under.methods = "POST";
            _under.start = [this](const std::string& origins, TempDir& dir) {
                GameDataServer::Options options;
                options.port = 0;
                options.dbPath = dir.File("data.sqlite");
                options.appKey = "K";
                options.isQuiet = true;
                options.allowedOrigins = origins;
                _gamedata = std::make_unique<GameDataServer>(options);
                std::string error;
                return _gamedata->Start(error) ? _gamedata->GetPort() : 0;
            };
            _under.stop = [this] { _gamedata.reset(); };
        } else if (kind == "protocol") {
            // The game's form post.
            _under.path = "/app.php";
            _under.contentType = "application/x-www-form-urlencoded";
            _under.body = "request=%7B%22api%22%3A%22test%22%7D";
            _under.methods = "GET, POST";
            _under.start = [this](const std::string& origins, TempDir&) {
                ProtocolServer::Options options;
                options.port = 0;
                options.isQuiet = true;
                options.allowedOrigins = origins;
                _protocol = std::make_unique<ProtocolServer>(options);
                std::string error;
                return _protocol->Start(error) ? _protocol->GetPort() : 0;
            };
            _under.stop = [this] { _protocol.reset(); };
        } else {
            // The analytics client's JSON post.
            _under.path = "/qlbyev/skill/";
            _under.contentType = "application/json";
            _under.body = R"({"skill_use":"undo"})";
            _under.methods = "GET, POST";
            _under.start = [this](const std::string& origins, TempDir& dir) {
                DocumentStoreServer::Options options;
                options.port = 0;
                options.dbPath = dir.File("documents.sqlite");
                options.isQuiet = true;
                options.allowedOrigins = origins;
                _docstore = std::make_unique<DocumentStoreServer>(options);
                std::string error;
                return _docstore->Start(error) ? _docstore->GetPort() : 0;
            };
            _under.stop = [this] { _docstore.reset(); };
        }
    }
    void TearDown() override {
        if (_under.stop) _under.stop();
    }
    httplib::Client Start(const std::string& origins) {
        if (_under.stop) _under.stop();
        const int port = _under.start(origins, _dir);
        EXPECT_GT(port, 0);
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(5, 0);
        return client;
    }
    httplib::Result Preflight(httplib::Client& client, const std::string& origin) {
        return client.Options(_under.path.c_str(), {{"Origin", origin},
                                                    {"Access-Control-Request-Method", "POST"},
                                                    {"Access-Control-Request-Headers", "content-type"}});
    }

    TempDir _dir;
    ServerUnderTest _under;
    std::unique_ptr<GameDataServer> _gamedata;
    std::unique_ptr<ProtocolServer> _protocol;
    std::unique_ptr<DocumentStoreServer> _docstore;
};

TEST_P(CorsServerTest, SendsNoCorsHeaderWithoutAllowedOrigins) {
    httplib::Client client = Start("");
    auto reply = client.Post(_under.path.c_str(), {{"Origin", kPage}}, _under.body, _under.contentType.c_str());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status / 100, 2);
    for (const char* name : {"Access-Control-Allow-Origin", "Access-Control-Allow-Credentials", "Vary"})
        EXPECT_FALSE(reply->has_header(name)) << name;
    auto preflight = Preflight(client, kPage);
    ASSERT_TRUE(preflight);
    EXPECT_FALSE(preflight->has_header("Access-Control-Allow-Origin"));
    EXPECT_FALSE(preflight->has_header("Access-Control-Allow-Methods"));
}

TEST_P(CorsServerTest, AnswersPreflightsAndEchoesOnlyAllowedOrigins) {
    httplib::Client client = Start(std::string(kPage) + ",https://play.example.org");
    auto preflight = Preflight(client, kPage);
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), kPage);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Credentials"), "true");
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Methods"), _under.methods);
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("Content-Type"), std::string::npos);
    EXPECT_EQ(preflight->get_header_value("Vary"), "Origin");

    auto refused = Preflight(client, "http://evil.example");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    EXPECT_FALSE(refused->has_header("Access-Control-Allow-Origin"));

    for (const std::string& origin : {std::string(kPage), std::string("https://play.example.org")}) {
        auto reply = client.Post(_under.path.c_str(), {{"Origin", origin}}, _under.body, _under.contentType.c_str());
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status / 100, 2) << reply->body;
        EXPECT_EQ(reply->get_header_value("Access-Control-Allow-Origin"), origin);
        EXPECT_EQ(reply->get_header_value("Access-Control-Allow-Credentials"), "true");
        EXPECT_EQ(reply->get_header_value("Vary"), "Origin");
    }
    for (const httplib::Headers& headers : {httplib::Headers{{"Origin", "http://evil.example"}}, httplib::Headers{}}) {
        auto reply = client.Post(_under.path.c_str(), headers, _under.body, _under.contentType.c_str());
        ASSERT_TRUE(reply);
        EXPECT_FALSE(reply->has_header("Access-Control-Allow-Origin"));
        EXPECT_FALSE(reply->has_header("Access-Control-Allow-Credentials"));
        EXPECT_EQ(reply->get_header_value("Vary"), "Origin") << "a cache must keep replies per origin";
    }
}

TEST_P(CorsServerTest, RefusesToStartWithAWildcard) { EXPECT_EQ(_under.start("*", _dir), 0); }

// The session as a page's credentialed fetch holds it: the cookie comes on a reply the page may
// read, with attributes a browser keeps for a same-site page on plain http, and goes back.
TEST(CorsSessionTest, APagesCredentialedExchangeKeepsItsSession) {
    ProtocolServer::Options options;
    options.port = 0;
    options.isQuiet = true;
    options.allowedOrigins = kPage;
    ProtocolServer server(options);
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    httplib::Client client("127.0.0.1", server.GetPort());
    const httplib::Headers page = {{"Origin", kPage}};
    auto authorized =
        client.Post("/app.php", page, "request=%7B%22unique_id%22%3A%22u-1%22%2C%22api%22%3A%22authorize%22%7D",
                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(authorized);
    EXPECT_EQ(authorized->get_header_value("Access-Control-Allow-Origin"), kPage);
    EXPECT_EQ(authorized->get_header_value("Access-Control-Allow-Credentials"), "true");
    const std::string cookie = authorized->get_header_value("Set-Cookie");
    for (const char* attribute : {"; Path=/", "; HttpOnly", "; SameSite=Lax"})
        EXPECT_NE(cookie.find(attribute), std::string::npos) << cookie;
    EXPECT_EQ(cookie.find("Secure"), std::string::npos) << "a browser drops a Secure cookie from plain http";
    httplib::Headers withCookie = page;
    withCookie.emplace("Cookie", cookie.substr(0, cookie.find(';')));
    auto tested = client.Post("/app.php", withCookie, "request=%7B%22api%22%3A%22test%22%7D",
                              "application/x-www-form-urlencoded");
    ASSERT_TRUE(tested);
    EXPECT_EQ(tested->body, R"({"code":0,"data":{}})");
}

INSTANTIATE_TEST_SUITE_P(Servers, CorsServerTest, ::testing::Values("gamedata", "protocol", "docstore"),
                         [](const auto& info) { return info.param; });
}  // namespace
