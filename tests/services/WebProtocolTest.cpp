// The web protocol client against the reference protocol server on 127.0.0.1: API names, the
// envelope and its failures, the session cookie, the time-out (its transfer cancelled), the
// queue sending one message at a time, and AES of both texts.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ProtocolServer.h"
#include "engine/core/GameObject.h"
#include "engine/io/CurlHttpTransport.h"
#include "engine/io/HttpClient.h"
#include "engine/io/HttpRequest.h"
#include "engine/io/Settings.h"
#include "services/Cookie.h"
#include "services/Encoder.h"
#include "services/InternetChecker.h"
#include "services/ReadOnlyDictionary.h"
#include "services/ServerManager.h"
#include "services/WebProtocolManager.h"
#include "services/protocol/Response.h"
#include "services/protocol/request/Authorize.h"
#include "services/protocol/request/Test.h"
#include "services/protocol/response/Authorize.h"
#include "tests/support/HeadlessGame.h"

namespace {
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kIv = "fedcba9876543210";

// What a callback saw.
struct Seen {
    bool isCalled = false;
    int code = 99;
    std::string message;
    std::string test;  // the Authorize response's field
};

WebProtocolManager::ResponseDelegate Record(Seen& seen) {
    return [&seen](Response& response) {
        seen.isCalled = true;
        seen.code = response.code;
        seen.message = response.message;
        if (auto* authorize = dynamic_cast<ProtocolResponse::Authorize*>(&response)) seen.test = authorize->test;
    };
}

// A request whose class carries a version suffix, and one that yields nothing to send.
class VersionedRequest : public Request {
public:
    explicit VersionedRequest(std::string name) : _name(std::move(name)) {}
    std::string GetFullName() const override { return _name; }

private:
    std::string _name;
};
class EmptyRequest : public Request {
public:
    std::string GetFullName() const override { return "Protocol.Request.Empty"; }
    std::optional<nlohmann::ordered_json> GetRequestData() const override { return std::nullopt; }
};

class WebProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Cookie::GetSharedInstance().ClearCookie();
        HttpClient::Reset();
    }
    void TearDown() override {
        HttpClient::SetTransport(nullptr);  // this build's own, after any test's
        if (_server) _server->Stop();
        Cookie::GetSharedInstance().ClearCookie();
    }

    void StartServer(bool isEncrypt = false) {
        ProtocolServer::Options options;
        options.port = 0;
        options.isQuiet = true;
        options.isRecording = true;
        if (isEncrypt) {
            options.aesKey = kKey;
            options.aesIv = kIv;
        }
        _server = std::make_unique<ProtocolServer>(options);
        std::string error;
        ASSERT_TRUE(_server->Start(error)) << error;
        _url = "http://127.0.0.1:" + std::to_string(_server->GetPort()) + "/app.php";
    }

    // Frames until the condition holds; between frames a running transfer gets the real time it
    // needs, so a loopback answer never loses against the 5 s of frame time.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 120) {
        return _game.StepUntilAnswered(condition, maxFrames);
    }
    // One exchange through a new manager; waits for its callback.
    Seen Exchange(std::shared_ptr<Request> request, bool isEncrypt = false) {
        Seen seen;
        WebProtocolManager& manager = WebProtocolManager::Create();
        manager.SetIsEncrypt(isEncrypt);
        EXPECT_TRUE(manager.SendRequest(_url, std::move(request), Record(seen)));
        EXPECT_TRUE(StepUntil([&] { return seen.isCalled; }));
        return seen;
    }

    HeadlessGame _game;
    std::unique_ptr<ProtocolServer> _server;
    std::string _url;
};

TEST(WebProtocolNames, ApiNameIsTheLowerCaseClassNameWithoutAVersionSuffix) {
    const std::pair<const char*, const char*> cases[] = {
        {"Protocol.Request.Authorize", "authorize"},
        {"Protocol.Request.Test", "test"},
        {"Protocol.Request.AuthorizeV2", "authorize"},
        {"Protocol.Request.Testv13", "test"},
        {"Authorize", "authorize"},
        {"Protocol.Request.Review", "review"},  // a "v" inside a word is no version
        {"Protocol.Request.V2", "v2"},          // nothing before the "v"
        {"Protocol.Request.Move.v", "v"},
    };
    for (const auto& [fullName, api] : cases) EXPECT_EQ(WebProtocolManager::GetApiName(fullName), api) << fullName;
}

TEST(WebProtocolCookie, OnlyTheAuthPartOfTheSetCookieValueIsKeptUpTo100Characters) {
    const std::string longAuth = "auth=" + std::string(120, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {"auth=abc123; Path=/; HttpOnly", "auth=abc123"},
        {"theme=dark;AUTH_token=9; Path=/", "AUTH_token=9"},
        {longAuth + "; Path=/", longAuth.substr(0, 100)},
        {"session=1; Path=/", ""},
        {";;aut;auth", "auth"},
        {"", ""},
    };
    for (const auto& [header, cookie] : cases)
        EXPECT_EQ(ProtocolResponse::Authorize::FindAuthCookie(header), cookie) << header;
}

TEST(WebProtocolEncoder, AesRoundTripsAndMd5IsLowerCaseHex) {
    const std::string text = "{\"api\":\"test\",\"name\":\"\xea\xb9\x80\"}";
    const std::string cipher = Encoder::AES_encrypt(text, kKey, kIv);
    EXPECT_NE(cipher, text);
    EXPECT_EQ(Encoder::AES_decrypt(cipher, kKey, kIv), text);
    EXPECT_EQ(Encoder::EncodingMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Encoder::EncodingMd5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(WebProtocolEncoder, TextsEncryptedByEarlierBuildsStillDecrypt) {
    // Made with `openssl enc -aes-256-cbc -base64` from the same key and vector bytes.
    const std::string text = "{\"api\":\"login\",\"uuid\":\"a1b2c3\",\"coins\":1200}";
    const std::string cipher = "Iq/9l3hSRmd4rrWdRvlCSM+DqFkmHcZV6XtavNz18mqS/RJ6mn2qCuCG3FN4KCmZ";
    EXPECT_EQ(Encoder::AES_decrypt(cipher, kKey, kIv), text);
    EXPECT_EQ(Encoder::AES_encrypt(text, kKey, kIv), cipher);
}

TEST(WebProtocolReadOnlyDictionary, ReadsThroughAndRefusesEveryChange) {
    auto map = std::make_shared<std::map<std::string, int>>(std::map<std::string, int>{{"a", 1}, {"b", 2}});
    ReadOnlyDictionary<std::string, int> dictionary(map);
    EXPECT_TRUE(dictionary.IsReadOnly());
    EXPECT_EQ(dictionary.Count(), 2u);
    EXPECT_EQ(dictionary["b"], 2);
    EXPECT_EQ(dictionary.TryGetValue("c"), nullptr);
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dictionary.Values(), (std::vector<int>{1, 2}));
    EXPECT_THROW(dictionary.Add("c", 3), std::logic_error);
    EXPECT_THROW(dictionary.Set("a", 3), std::logic_error);
    EXPECT_THROW(dictionary.Remove("a"), std::logic_error);
    EXPECT_THROW(dictionary.Clear(), std::logic_error);
    EXPECT_EQ(dictionary.Count(), 2u);
    EXPECT_EQ((ReadOnlyDictionary<std::string, int>().Count()), 0u);
}

TEST_F(WebProtocolTest, EncoderFailuresAreLoggedAndGiveEmptyText) {
    _game.ExpectError("ENCODER: cannot encrypt");
    _game.ExpectError("ENCODER: cannot decrypt");
    EXPECT_EQ(Encoder::AES_encrypt("x", "short", kIv), "");
    EXPECT_EQ(Encoder::AES_decrypt("not base64!", kKey, kIv), "");
    EXPECT_EQ(Encoder::AES_decrypt(Encoder::AES_encrypt("x", kKey, kIv), std::string(32, 'k'), kIv), "");
}

TEST_F(WebProtocolTest, AuthorizeTakesTheSessionCookieWhichTheNextMessageCarries) {
    StartServer();
    Seen refused = Exchange(std::make_shared<ProtocolRequest::Test>());
    EXPECT_EQ(refused.code, ProtocolServer::kNoSession) << "no session before the authorization";
    EXPECT_TRUE(_game.GetLog().Contains("[[ProcessResponse]] protocol error message : no session"));

    Seen authorized = Exchange(std::make_shared<ProtocolRequest::Authorize>("user-7"));
    EXPECT_EQ(authorized.code, 0);
    EXPECT_EQ(authorized.test, "authorized");
    EXPECT_TRUE(_game.GetLog().Contains("[[ProcessResponse]] ( Protocol.Response.Authorize ) received! : {\"code\":0"));
    ASSERT_TRUE(Cookie::GetSharedInstance().IsSetCookie());
    const std::string cookie = Cookie::GetSharedInstance().GetCookie().at("Cookie");
    EXPECT_TRUE(cookie.starts_with("auth=")) << cookie;
    EXPECT_EQ(cookie.find(';'), std::string::npos) << "the path attribute is not sent back";

    EXPECT_EQ(Exchange(std::make_shared<ProtocolRequest::Test>()).code, 0);
    const auto received = _server->GetReceivedList();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].cookie, "") << "no Cookie header before a session";
    const nlohmann::ordered_json message = nlohmann::ordered_json::parse(received[1].message);
    std::vector<std::string> memberList;
    for (const auto& [name, value] : message.items()) memberList.push_back(name);
    EXPECT_EQ(memberList, (std::vector<std::string>{"unique_id", "os", "device_model", "device_name", "api"}));
    EXPECT_EQ(message["unique_id"], "user-7");
    EXPECT_EQ(message["os"], "FakeOS 1.0");
    EXPECT_EQ(received[2].api, "test");
    EXPECT_EQ(received[2].cookie, cookie);
}

TEST_F(WebProtocolTest, AnAuthorizationAnswerWithoutACookieLeavesNoSession) {
    StartServer();
    Cookie::GetSharedInstance().SetCookie("auth=old");
    _server->SetFixedReply(R"({"code":0,"data":{"test":"no cookie here"}})");
    _game.ExpectError("don't recevied cookie");
    Seen seen = Exchange(std::make_shared<ProtocolRequest::Authorize>("user-7"));
    EXPECT_EQ(seen.code, 0);
    EXPECT_EQ(seen.test, "no cookie here");
    EXPECT_TRUE(_game.GetLog().ContainsError("don't recevied cookie"));
    EXPECT_FALSE(Cookie::GetSharedInstance().IsSetCookie());
}

// As in a browser: the transport keeps the session cookie and never shows SET-COOKIE. The
// session still opens and carries over, with no error and no cookie header of our own.
TEST_F(WebProtocolTest, ASessionCookieHeldByTheTransportCarriesOverWithoutBeingSeen) {
    HttpClient::SetTransport(std::make_unique<CurlHttpTransport>(true));
    ASSERT_TRUE(HttpClient::IsCookieHeldByTransport());
    StartServer();
    Seen authorized = Exchange(std::make_shared<ProtocolRequest::Authorize>("user-7"));
    EXPECT_EQ(authorized.code, 0);
    EXPECT_FALSE(Cookie::GetSharedInstance().IsSetCookie()) << "the cookie is the transport's";
    Seen test = Exchange(std::make_shared<ProtocolRequest::Test>());
    HttpClient::SetTransport(nullptr);
    EXPECT_FALSE(HttpClient::IsCookieHeldByTransport());
    EXPECT_EQ(test.code, 0) << test.message;
    const auto received = _server->GetReceivedList();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].cookie, "");
    EXPECT_TRUE(received[1].cookie.starts_with("auth=")) << received[1].cookie;
    EXPECT_TRUE(_game.GetLog().GetUnexpectedErrors().empty());
}

TEST_F(WebProtocolTest, EnvelopeFaultsAndServerCodes) {
    StartServer();
    struct Case {
        std::string body;
        int code;
        const char* message;
    };
    // Nesting far past any reply the game reads, within the reply bound: refused while it is read,
    // so no copy or dump of it recurses (a protocol error's data is dumped into the log).
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const Case cases[] = {
        {R"({"code":1,"data":)" + deep + "}", -1, "invalid response data"},
        {R"({"code":0,"data":{"test":)" + deep + "}}", -1, "invalid response data"},
        {R"({"code":3,"data":"bad"})", 3, ""},
        {R"({"code":0})", -1, "invalid response data"},
        {R"({"data":{}})", -1, "invalid response data"},
        {R"([0, {}])", -1, "invalid response data"},
        {"<html>oops</html>", -1, "invalid response data"},
        {R"({"code":"0","data":{}})", -1, "invalid response data"},
        {R"({"code":99999999999,"data":{}})", -1, "invalid response data"},
        {R"({"code":0,"data":"not an object"})", 0, ""},
    };
    for (const Case& c : cases) {
        _server->SetFixedReply(c.body);
        Seen seen = Exchange(std::make_shared<ProtocolRequest::Test>());
        EXPECT_EQ(seen.code, c.code) << c.body.substr(0, 60);
        EXPECT_EQ(seen.message, c.message) << c.body.substr(0, 60);
    }
    EXPECT_TRUE(_game.GetLog().Contains("[[ProcessResponse]] protocol error message : bad"));
}

TEST_F(WebProtocolTest, AServerErrorCodeDoesNotReachProcessResponse) {
    StartServer();
    _server->SetFixedReply(R"({"code":3,"data":{"test":"must not be read"}})");
    Seen seen = Exchange(std::make_shared<ProtocolRequest::Authorize>("user-7"));
    EXPECT_EQ(seen.code, 3);
    EXPECT_EQ(seen.test, "");
    _game.ExpectError("don't recevied cookie");  // the cookie is still looked for
}

TEST_F(WebProtocolTest, ATransportFailureCarriesItsErrorText) {
    _url = "http://127.0.0.1:1/app.php";
    Seen seen = Exchange(std::make_shared<ProtocolRequest::Test>());
    EXPECT_EQ(seen.code, -1);
    EXPECT_NE(seen.message, "");
    EXPECT_NE(seen.message, "request time out");
}

TEST_F(WebProtocolTest, ATimedOutExchangeIsCancelledAndItsLateAnswerNeverArrives) {
    StartServer();
    _server->SetHold(true);
    Seen seen;
    int callCount = 0;
    ASSERT_TRUE(WebProtocolManager::Create().SendRequest(_url, std::make_shared<ProtocolRequest::Test>(),
                                                         [&](Response& response) {
                                                             ++callCount;
                                                             Record(seen)(response);
                                                         }));
    // Frames run at 1/60 s without waiting for the transfer: 4.9 s of frame time, no answer yet.
    for (int i = 0; i < 294 && !seen.isCalled; ++i) _game.Step();
    EXPECT_FALSE(seen.isCalled);
    EXPECT_EQ(HttpClient::GetActiveCount(), 1u);
    _game.StepSeconds(0.2f);
    ASSERT_TRUE(seen.isCalled);
    EXPECT_EQ(seen.code, -1);
    EXPECT_EQ(seen.message, "request time out");
    EXPECT_EQ(HttpClient::GetActiveCount(), 0u) << "the abandoned transfer is cancelled";
    _game.Step();
    EXPECT_EQ(GameObject::FindGlobal("WebProtocolManager"), nullptr) << "the manager removes itself";

    // The server answers at last: nothing reaches the game.
    _server->SetHold(false);
    for (int i = 0; i < 30; ++i) {
        HttpClient::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        _game.Step();
    }
    EXPECT_EQ(callCount, 1);
}

TEST_F(WebProtocolTest, AMessageWithoutDataOrHostIsNotSent) {
    StartServer();
    EXPECT_FALSE(WebProtocolManager::Create().SendRequest(_url, std::make_shared<EmptyRequest>(), {}));
    _game.ExpectError("[[SendRequest]] no host name set");
    EXPECT_FALSE(WebProtocolManager::Create().SendRequest(std::make_shared<ProtocolRequest::Test>(), {}));
    _game.Step();
    EXPECT_EQ(HttpClient::GetActiveCount(), 0u);
    EXPECT_TRUE(_server->GetReceivedList().empty());
    EXPECT_EQ(GameObject::FindGlobal("WebProtocolManager"), nullptr);
}

TEST_F(WebProtocolTest, AnExchangeWithoutCallbackLogsIt) {
    StartServer();
    _game.ExpectError("response delegate is null");
    ASSERT_TRUE(WebProtocolManager::Create().SendRequest(_url, std::make_shared<ProtocolRequest::Test>(), {}));
    EXPECT_TRUE(StepUntil([&] { return _game.GetLog().ContainsError("response delegate is null"); }));
}

TEST_F(WebProtocolTest, TheQueueSendsOneMessageAtATimeInOrder) {
    StartServer();
    ServerManager& servers = ServerManager::GetSharedInstance();
    servers.SetConnectURL(_url);
    EXPECT_EQ(servers.GetConnectURL(), _url);
    EXPECT_FALSE(servers.GetIsProtocol());
    _server->SetHold(true);
    std::vector<std::string> order;
    Seen authorized, tested;
    servers.Authorize("user-7", [&](Response& response) {
        order.push_back("authorize answered");
        // The next message has not left yet: the cookie taken here goes with it.
        EXPECT_EQ(_server->GetReceivedList().size(), 1u);
        Record(authorized)(response);
    });
    servers.SendMessage(std::make_shared<ProtocolRequest::Test>(), [&](Response& response) {
        order.push_back("test answered");
        Record(tested)(response);
    });
    EXPECT_TRUE(servers.GetIsProtocol());
    // Only the first message is in flight while the server holds it.
    for (int i = 0; i < 200 && _server->GetHeldCount() == 0; ++i) {
        HttpClient::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    _game.Step(10);
    EXPECT_EQ(_server->GetHeldCount(), 1);
    EXPECT_EQ(HttpClient::GetActiveCount(), 1u);
    _server->SetHold(false);
    ASSERT_TRUE(StepUntil([&] { return tested.isCalled; }));
    EXPECT_EQ(order, (std::vector<std::string>{"authorize answered", "test answered"}));
    EXPECT_EQ(authorized.code, 0);
    EXPECT_EQ(tested.code, 0) << "the test message carried the session cookie of the first answer";
    EXPECT_FALSE(servers.GetIsProtocol());
    const auto received = _server->GetReceivedList();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].api, "authorize");
    EXPECT_EQ(received[1].api, "test");
}

TEST_F(WebProtocolTest, TheConnectivityCheckFollowsTheServer) {
    StartServer();
    const std::string pingUrl = "http://127.0.0.1:" + std::to_string(_server->GetPort()) + "/ping";
    InternetChecker& checker = InternetChecker::GetSharedInstance(pingUrl);
    EXPECT_EQ(&InternetChecker::GetSharedInstance("http://elsewhere/"), &checker);
    EXPECT_EQ(checker.GetCheckURL(), pingUrl) << "only the first caller's address counts";
    EXPECT_FALSE(checker.GetIsConnected());
    ASSERT_TRUE(StepUntil([&] { return checker.GetIsConnected(); }));
    _server->Stop();
    // The next check comes 5 s after a success.
    ASSERT_TRUE(StepUntil([&] { return !checker.GetIsConnected(); }, 60 * 7));
    EXPECT_EQ(HttpClient::GetActiveCount(), 0u);
}

TEST_F(WebProtocolTest, EncryptedExchangesRoundTripWithTheReferenceServer) {
    StartServer(true);
    Settings::Set(Encoder::kKeySetting, kKey);
    Settings::Set(Encoder::kIvSetting, kIv);
    Seen authorized = Exchange(std::make_shared<ProtocolRequest::Authorize>("user-7"), true);
    EXPECT_EQ(authorized.code, 0);
    EXPECT_EQ(authorized.test, "authorized");
    EXPECT_EQ(Exchange(std::make_shared<ProtocolRequest::Test>(), true).code, 0);
    const auto received = _server->GetReceivedList();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(received[0].message)["unique_id"], "user-7");

    // A plain message to the enciphering server, and a plain reply to an enciphering client.
    Seen plain = Exchange(std::make_shared<ProtocolRequest::Test>(), false);
    EXPECT_EQ(plain.code, -1);
    EXPECT_EQ(plain.message, "invalid response data");
    _server->SetFixedReply(R"({"code":0,"data":{}})");
    _game.ExpectError("ENCODER: cannot decrypt");
    Seen unsealed = Exchange(std::make_shared<ProtocolRequest::Test>(), true);
    EXPECT_EQ(unsealed.code, -1);
    EXPECT_EQ(unsealed.message, "invalid response data");
}
}  // namespace
