// The reference servers of the web clients over HTTP: the protocol server's envelope, session
// and cipher; the document store's routes, refusals and counts, its documents kept byte for
// byte on both storage engines.
#include <gtest/gtest.h>

#include <utility>

#include <httplib.h>
#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "ConnectionFront.h"
#include "DocumentStoreServer.h"
#include "GameDataStore.h"
#include "PostgresTestServer.h"
#include "ProtocolServer.h"
#include "RawHttpConnection.h"
#include "ServerCipher.h"
#include "tests/support/TempDir.h"

namespace {
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kIv = "fedcba9876543210";
constexpr const char* kReadKey = "analyst-read-key";

nlohmann::json Envelope(const std::string& body) { return nlohmann::json::parse(body, nullptr, false); }

TEST(ProtocolServerTest, AnswersTheEnvelopeAndKeepsSessions) {
    ProtocolServer server({});
    struct Case {
        std::string request;
        int code;
    };
    const Case cases[] = {
        {R"({"api":"nothing"})", ProtocolServer::kUnknownApi},
        {R"({"unique_id":"u"})", ProtocolServer::kMalformed},
        {"not json", ProtocolServer::kMalformed},
        {R"({"api":"authorize"})", ProtocolServer::kMalformed},
        {R"({"api":"authorize","unique_id":""})", ProtocolServer::kMalformed},
        {R"({"api":"test"})", ProtocolServer::kNoSession},
    };
    for (const Case& c : cases) {
        ProtocolServer::Reply reply = server.Handle(c.request, "");
        EXPECT_EQ(Envelope(reply.body)["code"], c.code) << c.request;
        EXPECT_TRUE(Envelope(reply.body).contains("data")) << c.request;
        EXPECT_EQ(reply.setCookie, "") << c.request;
    }
    ProtocolServer::Reply authorized = server.Handle(R"({"unique_id":"u-1","api":"authorize"})", "");
    EXPECT_EQ(Envelope(authorized.body), nlohmann::json::parse(R"({"code":0,"data":{"test":"authorized"}})"));
    ASSERT_TRUE(authorized.setCookie.starts_with("auth=")) << authorized.setCookie;
    const std::string cookie = authorized.setCookie.substr(0, authorized.setCookie.find(';'));
    EXPECT_EQ(Envelope(server.Handle(R"({"api":"test"})", "lang=en; " + cookie).body)["code"], 0);
    EXPECT_EQ(Envelope(server.Handle(R"({"api":"test"})", "auth=forged").body)["code"], ProtocolServer::kNoSession);
}

TEST(ProtocolServerTest, EnciphersBothWaysOverHttp) {
    ProtocolServer::Options options;
    options.port = 0;
    options.isQuiet = true;
    options.aesKey = kKey;
    options.aesIv = kIv;
    ProtocolServer server(options);
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    httplib::Client client("127.0.0.1", server.GetPort());
    const std::string sealed = ServerCipher::Encrypt(R"({"unique_id":"u-1","api":"authorize"})", kKey, kIv).value();
    auto result = client.Post("/app.php", httplib::Params{{"request", sealed}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_TRUE(result->get_header_value("Set-Cookie").starts_with("auth="));
    const auto plain = ServerCipher::Decrypt(result->body, kKey, kIv);
    ASSERT_TRUE(plain) << result->body;
    EXPECT_EQ(Envelope(*plain)["code"], 0);

    auto unsealed = client.Post("/app.php", httplib::Params{{"request", R"({"api":"test"})"}});
    ASSERT_TRUE(unsealed);
    EXPECT_EQ(Envelope(ServerCipher::Decrypt(unsealed->body, kKey, kIv).value_or(""))["code"],
              ProtocolServer::kUndecipherable);
    auto ping = client.Get("/ping");
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->body, "pong");
    EXPECT_FALSE(ServerCipher::Decrypt("abc", kKey, kIv));
    EXPECT_FALSE(ServerCipher::Encrypt("x", "short", kIv));
}

TEST(ProtocolServerTest, GivesOneAnswerToEveryEncryptedRequestItCannotRead) {
    ProtocolServer::Options options;
    options.aesKey = kKey;
    options.aesIv = kIv;
    ProtocolServer server(options);
    const auto seal = [](const std::string& plain) { return ServerCipher::Encrypt(plain, kKey, kIv).value(); };
    const std::string sealed = seal(R"({"api":"test","pad":"0123456789abcdef0123456789"})");
    // Whole blocks that decipher to a bad padding under the server's key.
    const std::string badPadding =
        ServerCipher::Encrypt(R"({"api":"test"})", "ffffffffffffffffffffffffffffffff", kIv).value();
    ASSERT_FALSE(ServerCipher::Decrypt(badPadding, kKey, kIv));
    // A padding oracle's probes change a block until the padding is right: each kind of fault
    // must look the same from outside.
    const std::string unreadable[] = {
        "",
        "not base64!",
        "QUJD",  // Base64, not whole blocks
        badPadding,
        seal("not json"),  // a good padding, bad content
        seal("[1,2]"),
        seal(R"({"no":"api"})"),
        seal(std::string(R"({"api":"test"})") + '\0' + "trailing"),
        seal(""),
    };
    const std::string expected = server.Handle(unreadable[0], "").body;
    EXPECT_EQ(Envelope(ServerCipher::Decrypt(expected, kKey, kIv).value_or(""))["code"],
              ProtocolServer::kUndecipherable);
    for (const std::string& request : unreadable) {
        const ProtocolServer::Reply reply = server.Handle(request, "");
        EXPECT_EQ(reply.body, expected) << request;
        EXPECT_EQ(reply.setCookie, "");
    }
    EXPECT_EQ(Envelope(ServerCipher::Decrypt(server.Handle(sealed, "").body, kKey, kIv).value())["code"],
              ProtocolServer::kNoSession)
        << "a readable request is answered";
}

// A padding oracle's probe set over HTTP: every value of the last byte of the block before the
// last, which changes the last block's final plain byte; one of them gives a good padding and
// content that is not JSON. No reply may differ in a single byte.
TEST(ProtocolServerTest, AnswersEveryProbeOfAPaddingOracleAlike) {
    ProtocolServer::Options options;
    options.port = 0;
    options.isQuiet = true;
    options.aesKey = kKey;
    options.aesIv = kIv;
    options.front.ratePerSecond = 0;  // 256 probes from one address
    ProtocolServer server(options);
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    const std::string sealed =
        ServerCipher::Encrypt(R"({"unique_id":"captured-secret","api":"authorize"})", kKey, kIv).value();
    std::string cipher(sealed.size() / 4 * 3, '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(cipher.data()),
                        reinterpret_cast<const unsigned char*>(sealed.data()), static_cast<int>(sealed.size()));
    ASSERT_GT(length, 32);
    cipher.resize(static_cast<size_t>(length) / 16 * 16);
    std::set<std::string> replyList;
    int goodPaddingCount = 0;
    for (int value = 0; value < 256; ++value) {
        std::string probe = cipher;
        probe[probe.size() - 17] = static_cast<char>(value);
        if (probe == cipher) continue;
        std::string text(4 * ((probe.size() + 2) / 3) + 1, '\0');
        text.resize(static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                                        reinterpret_cast<const unsigned char*>(probe.data()),
                                                        static_cast<int>(probe.size()))));
        if (ServerCipher::Decrypt(text, kKey, kIv)) ++goodPaddingCount;
        std::string body = "request=";
        for (char c : text)
            body += std::isalnum(static_cast<unsigned char>(c)) ? std::string(1, c)
                                                                : (c == '+'   ? "%2B"
                                                                   : c == '/' ? "%2F"
                                                                              : "%3D");
        const std::string request =
            "POST /app.php HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
            "Content-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body;
        replyList.insert(RawHttpConnection::Exchange("127.0.0.1", server.GetPort(), request));
    }
    ASSERT_GE(goodPaddingCount, 1) << "the probes include a good padding";
    ASSERT_EQ(replyList.size(), 1u) << "the replies tell the probes apart";
    EXPECT_EQ(ConnectionFront::ReplyStatus(*replyList.begin()), 200);
    const auto plain = ServerCipher::Decrypt(RawHttpConnection::BodyOf(*replyList.begin()), kKey, kIv);
    ASSERT_TRUE(plain);
    EXPECT_EQ(Envelope(*plain)["code"], ProtocolServer::kUndecipherable);
}

TEST(ProtocolServerTest, KeepsNoHistoryAndGivesUnguessableSessionsACookieBrowsersKeep) {
    ProtocolServer server({});
    std::set<std::string> tokenList;
    for (int i = 0; i < 200; ++i) {
        const ProtocolServer::Reply reply = server.Handle(R"({"unique_id":"u-1","api":"authorize"})", "");
        // "auth=<32 hex digits>; Path=/; HttpOnly; SameSite=Lax"
        ASSERT_EQ(reply.setCookie.substr(37), "; Path=/; HttpOnly; SameSite=Lax") << reply.setCookie;
        const std::string token = reply.setCookie.substr(5, 32);
        EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
        tokenList.insert(token);
    }
    EXPECT_EQ(tokenList.size(), 200u);
    EXPECT_TRUE(server.GetReceivedList().empty()) << "requests are recorded only for tests that ask";
    EXPECT_EQ(server.GetSessionCount(), 200u);
    EXPECT_EQ(Envelope(server.Handle(std::string(R"({"api":"test"})") + '\0' + "x", "").body)["code"],
              ProtocolServer::kMalformed)
        << "JSON, then a NUL and more";

    ProtocolServer::Options options;
    options.isCookieCrossSite = true;
    options.isRecording = true;
    ProtocolServer crossSite(options);
    EXPECT_TRUE(crossSite.Handle(R"({"unique_id":"u-1","api":"authorize"})", "")
                    .setCookie.ends_with("; Path=/; HttpOnly; SameSite=None; Secure"));
    EXPECT_EQ(crossSite.GetReceivedList().size(), 1u);
}

class DocumentStoreServerTest : public ::testing::Test {
protected:
    void Start(size_t maxBodyBytes = 64 * 1024, std::function<void(DocumentStoreServer::Options&)> change = {}) {
        DocumentStoreServer::Options options;
        options.port = 0;
        options.dbPath = _dir.File("documents.sqlite");
        options.isQuiet = true;
        options.front.maxBodyBytes = maxBodyBytes;
        options.readKey = kReadKey;
        if (change) change(options);
        _server = std::make_unique<DocumentStoreServer>(options);
        std::string error;
        ASSERT_TRUE(_server->Start(error)) << error;
        _client = std::make_unique<httplib::Client>("127.0.0.1", _server->GetPort());
    }
    int Post(const std::string& path, const std::string& body) {
        auto result = _client->Post(path.c_str(), body, "application/json");
        return result ? result->status : -1;
    }
    nlohmann::ordered_json Get(const std::string& path, int expectedStatus = 200) {
        auto result = _client->Get(path.c_str(), {{"Authorization", std::string("ApiKey ") + kReadKey}});
        EXPECT_TRUE(result) << path;
        if (!result) return {};
        EXPECT_EQ(result->status, expectedStatus) << path;
        return nlohmann::ordered_json::parse(result->body, nullptr, false);
    }

    TempDir _dir;
    std::unique_ptr<DocumentStoreServer> _server;
    std::unique_ptr<httplib::Client> _client;
};

TEST_F(DocumentStoreServerTest, StoresDocumentsPerIndexAndTypeAndCountsThem) {
    Start();
    EXPECT_EQ(Get("/qlbyev/skill/_count")["count"], 0);
    EXPECT_EQ(Post("/qlbyev/skill/", R"({"skill_use":"undo","z":1,"a":2})"), 201);
    EXPECT_EQ(Post("/qlbyev/skill", R"({"skill_use":"hammer"})"), 201) << "the closing slash is optional";
    EXPECT_EQ(Post("/qlbyev/game_over/", R"({"last_tier":9})"), 201);
    EXPECT_EQ(Post("/other/skill/", R"({"skill_use":"undo"})"), 201);
    EXPECT_EQ(Get("/qlbyev/skill/_count")["count"], 2);
    EXPECT_EQ(Get("/qlbyev/game_over/_count")["count"], 1);
    EXPECT_EQ(Get("/other/skill/_count")["count"], 1);
    const nlohmann::ordered_json search = Get("/qlbyev/skill/_search");
    EXPECT_EQ(search["hits"]["total"], 2);
    ASSERT_EQ(search["hits"]["hits"].size(), 2u);
    EXPECT_EQ(search["hits"]["hits"][0]["_source"].dump(), R"({"skill_use":"undo","z":1,"a":2})")
        << "members keep the order they were sent in";
    EXPECT_EQ(Get("/qlbyev/skill/_search?size=1")["hits"]["hits"].size(), 1u);
    Get("/qlbyev/skill/_search?size=-1", 400);
}

TEST_F(DocumentStoreServerTest, RefusesWhatIsNotADocumentOrAPlainName) {
    Start(1024);
    const std::pair<std::string, std::string> refused[] = {
        {"/qlbyev/skill/", "[1,2]"},
        {"/qlbyev/skill/", "not json"},
        {"/qlbyev/skill/", "\"text\""},
        {"/qlbyev/sk%20ill/", "{}"},
        {"/qlbyev/" + std::string(65, 't') + "/", "{}"},
        {"/only-index/", "{}"},
        {"/a/b/c/", "{}"},
    };
    for (const auto& [path, body] : refused) {
        const int status = Post(path, body);
        EXPECT_TRUE(status == 400 || status == 404) << path << " " << body << ": " << status;
    }
    EXPECT_EQ(Post("/qlbyev/skill/", R"({"blob":")" + std::string(2000, 'Q') + R"("})"), 413);
    EXPECT_EQ(Get("/qlbyev/skill/_count")["count"], 0);
}

TEST_F(DocumentStoreServerTest, TakesWritesWithTheGamesKeyAndAnswersReadsOnlyWithTheReadKey) {
    Start(64 * 1024, [](DocumentStoreServer::Options& options) { options.writeKey = "qlbyev"; });
    EXPECT_EQ(Post("/qlbyev/skill/", R"({"skill_use":"undo"})"), 201);
    EXPECT_EQ(Post("/other/skill/", R"({"skill_use":"undo"})"), 403) << "an index that is not the game's";
    const struct {
        httplib::Headers headers;
        int status;
    } reads[] = {
        {{}, 401},
        {{{"Authorization", "ApiKey wrong"}}, 401},
        {{{"Authorization", std::string("Bearer ") + kReadKey}}, 401},
        {{{"Authorization", std::string("ApiKey ") + kReadKey + "x"}}, 401},
        {{{"Authorization", std::string("ApiKey ") + kReadKey}}, 200},
    };
    for (const auto& read : reads) {
        for (const char* path : {"/qlbyev/skill/_search", "/qlbyev/skill/_count"}) {
            auto result = _client->Get(path, read.headers);
            ASSERT_TRUE(result);
            EXPECT_EQ(result->status, read.status) << path;
            if (read.status == 401) {
                EXPECT_EQ(result->body.find("undo"), std::string::npos);
            }
        }
    }
    Start(64 * 1024, [](DocumentStoreServer::Options& options) { options.readKey.clear(); });
    auto result = _client->Get("/qlbyev/skill/_count", {{"Authorization", "ApiKey "}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 403) << "a server without a read key answers no reads";
}

TEST_F(DocumentStoreServerTest, BoundsTheSearchReplyInBytes) {
    Start(64 * 1024, [](DocumentStoreServer::Options& options) { options.maxSearchReplyBytes = 200 * 1024; });
    const std::string document = R"({"blob":")" + std::string(60 * 1024, 'Q') + R"("})";
    for (int i = 0; i < 8; ++i) ASSERT_EQ(Post("/qlbyev/big/", document), 201);
    auto result = _client->Get("/qlbyev/big/_search?size=1000", {{"Authorization", std::string("ApiKey ") + kReadKey}});
    ASSERT_TRUE(result);
    EXPECT_LE(result->body.size(), 200u * 1024);
    const nlohmann::json reply = nlohmann::json::parse(result->body);
    EXPECT_EQ(reply["hits"]["total"], 8);
    EXPECT_EQ(reply["hits"]["hits"].size(), 3u) << "as many whole documents as the bound holds";
    EXPECT_EQ(reply["hits"]["hits"][0]["_source"]["blob"].get<std::string>().size(), 60u * 1024);
}

TEST_F(DocumentStoreServerTest, RefusesChunkedBodiesBeyondTheBoundAndTrailingBytes) {
    Start(1024);
    const int port = _server->GetPort();
    const std::string head = "POST /qlbyev/skill/ HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::string small = R"({"skill_use":"undo"})";
    char size[16];
    std::snprintf(size, sizeof size, "%zx", small.size());
    EXPECT_EQ(ConnectionFront::ReplyStatus(
                  RawHttpConnection::Exchange("127.0.0.1", port, head + size + "\r\n" + small + "\r\n0\r\n\r\n")),
              201);
    // Chunks of 512 bytes, far past the 1 KiB bound: refused as the bound is passed, the rest unsent.
    RawHttpConnection connection;
    ASSERT_TRUE(connection.Open("127.0.0.1", port));
    connection.Send(head);
    std::string reply;
    for (int i = 0; i < 64 && reply.empty(); ++i) {
        if (!connection.Send("200\r\n" + std::string(512, 'x') + "\r\n")) break;
        reply = connection.Receive("\r\n\r\n", 20);
    }
    if (reply.empty()) reply = connection.Receive("\r\n\r\n", 2000);
    EXPECT_EQ(ConnectionFront::ReplyStatus(reply), 413) << reply;
    EXPECT_EQ(ConnectionFront::ReplyStatus(RawHttpConnection::Exchange(
                  "127.0.0.1", port, RawHttpConnection::Post("/qlbyev/skill/", small + std::string("\0{}", 3)))),
              400);
    EXPECT_EQ(Get("/qlbyev/skill/_count")["count"], 1);
}

TEST(DocumentStoreAccessLogTest, LogsOneLinePerRequestWithoutBodiesOrQueries) {
    TempDir dir;
    DocumentStoreServer::Options options;
    options.port = 0;
    options.dbPath = dir.File("documents.sqlite");
    options.accessLogPath = dir.File("access.log");
    DocumentStoreServer server(options);
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    httplib::Client client("127.0.0.1", server.GetPort());
    ASSERT_TRUE(client.Post("/qlbyev/skill/", R"({"skill_use":"secret-value"})", "application/json"));
    ASSERT_TRUE(client.Get("/qlbyev/skill/_search?size=5"));
    server.Stop();
    std::ifstream file(dir.File("access.log"));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    // Each worker writes its line once its answer is out, so the second request's line may come
    // first.
    if (lines[0]["method"] != "POST") std::swap(lines[0], lines[1]);
    EXPECT_EQ(lines[0]["method"], "POST");
    EXPECT_EQ(lines[0]["path"], "/qlbyev/skill/");
    EXPECT_EQ(lines[0]["status"], 201);
    EXPECT_GT(lines[0]["bytesIn"], 0);
    EXPECT_GE(lines[0]["ms"], 0.0);
    EXPECT_EQ(lines[1]["path"], "/qlbyev/skill/_search");
    for (const auto& line : lines) EXPECT_EQ(line.dump().find("secret-value"), std::string::npos);
}

// Documents on both storage engines: SQLite in a temporary file and a real PostgreSQL server.
class DocumentStorageTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DocumentStorageTest, KeepsDocumentsInOrderByteForByte) {
    TempDir dir;
    std::unique_ptr<PostgresTestServer> postgres;
    std::string address = dir.File("documents.sqlite");
    if (GetParam() == "postgresql") {
        postgres = std::make_unique<PostgresTestServer>();
        if (!postgres->IsRunning()) GTEST_SKIP() << "no PostgreSQL for this test: " << postgres->GetFailure();
        address = postgres->GetAddress();
    }
    // As the document store opens it.
    std::unique_ptr<GameDataStore> store = GameDataStore::Create(address, 2, GameDataStore::Durability::ServerCrash);
    std::string error;
    ASSERT_TRUE(store->Open(error)) << error;
    const std::string documents[] = {R"({"b":1,"a":2})", "{\"name\":\"\xea\xb9\x80\"}", R"({})"};
    for (const std::string& document : documents) ASSERT_TRUE(store->AddDocument("k/skill", document, error)) << error;
    ASSERT_TRUE(store->AddDocument("k/other", "{}", error)) << error;
    EXPECT_EQ(store->CountDocuments("k/skill", error), 3);
    EXPECT_EQ(store->CountDocuments("k/none", error), 0);
    EXPECT_EQ(store->GetDocuments("k/skill", 10, error),
              (std::vector<std::string>(std::begin(documents), std::end(documents))));
    EXPECT_EQ(store->GetDocuments("k/skill", 1, error)->size(), 1u);
    EXPECT_EQ(store->Get("k", "skill", error), std::nullopt) << "documents are apart from the game data";
}

INSTANTIATE_TEST_SUITE_P(Engines, DocumentStorageTest, ::testing::Values("sqlite", "postgresql"));
}  // namespace
