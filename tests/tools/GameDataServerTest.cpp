// The reference game-data server over HTTP: store and fetch on any path, the application key,
// malformed bodies, the body bound, other methods, keeping the data across a restart; and what
// it holds against: slow clients, crowds from one address, floods of requests per key, requests
// framed in every wrong way; the access log; stateless servers sharing one database.
#include <gtest/gtest.h>

#include <algorithm>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AccessLog.h"
#include "ConnectionFront.h"
#include "GameDataServer.h"
#include "PostgresTestServer.h"
#include "RateLimiter.h"
#include "RawHttpConnection.h"
#include "tests/support/TempDir.h"

namespace {
// Drives the server at three depths. Handle takes a bare JSON body and HandleRequest a whole raw
// request, both after Open alone and with no client connection; Start listens on a real port,
// reached by the httplib client for ordinary requests and by RawHttpConnection where timing or
// framing matters. Store and Fetch build the two kinds of body, order 0 and order 1. Fixture tests
// set _options first, because the server is built from them in Start or in the test itself.
// Further suites check the log line, two servers on one database and the rate limiter on its own.
constexpr const char* kKey = "ABCDEF";
using Answer = std::pair<int, std::string>;

std::string Store(const std::string& user, const std::string& data, const std::string& key = kKey) {
    return R"({"appkey":")" + key + R"(","username":")" + user + R"(","order":0,"data":")" + data + R"("})";
}
std::string Fetch(const std::string& user, const std::string& key = kKey) {
    return R"({"appkey":")" + key + R"(","username":")" + user + R"(","order":1})";
}
std::string RawPost(const std::string& body, const std::string& extraHeaders = "") {
    return RawHttpConnection::Post("/gamedata?dnl=7", body, extraHeaders);
}
std::string Exchange(int port, const std::string& request, const std::string& source = "127.0.0.1") {
    return RawHttpConnection::Exchange("127.0.0.1", port, request, source);
}
const auto& BodyOf = RawHttpConnection::BodyOf;
// body in chunks of chunkBytes, framed as a chunked POST.
std::string Chunked(const std::string& body, size_t chunkBytes, const std::string& trailer = "") {
    std::string request = "POST /gamedata HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    char size[16];
    for (size_t at = 0; at < body.size(); at += chunkBytes) {
        const std::string chunk = body.substr(at, chunkBytes);
        std::snprintf(size, sizeof size, "%zx", chunk.size());
        request += std::string(size) + "\r\n" + chunk + "\r\n";
    }
    return request + "0\r\n" + trailer + "\r\n";
}

class GameDataServerTest : public ::testing::Test {
protected:
    GameDataServerTest() {
        // Port 0 lets the system pick a free port, which Port() reads back, so parallel runs do
        // not collide.
        _options.port = 0;
        _options.dbPath = _dir.File("data.sqlite");
        _options.appKey = kKey;
        // Low enough for the tests to pass it cheaply: the 2000-letter text and the declared
        // length of 5000 are over it, ordinary bodies far below.
        _options.maxBodyBytes = 1024;
        _options.isQuiet = true;
    }

    void Start() {
        // On a second call the assignment destroys the running server before the new one is
        // started on the same _options, which is how the restart test works. The client is rebuilt
        // since the port can change.
        _server = std::make_unique<GameDataServer>(_options);
        std::string error;
        ASSERT_TRUE(_server->Start(error)) << error;
        _client = std::make_unique<httplib::Client>("127.0.0.1", _server->GetPort());
        _client->set_read_timeout(5, 0);
    }
    // Status and reply text; status -1 when nothing came back.
    Answer Post(const std::string& path, const std::string& body) {
        auto result = _client->Post(path.c_str(), body, "application/json");
        if (!result) return {-1, ""};
        return {result->status, result->body};
    }
    int Port() const { return _server->GetPort(); }

    // Declared first, so destroyed last, after the client and the server whose database lies in
    // it.
    TempDir _dir;
    GameDataServer::Options _options;
    std::unique_ptr<GameDataServer> _server;
    std::unique_ptr<httplib::Client> _client;
};

TEST_F(GameDataServerTest, KeepsTheLastTextPerUserOnAnyPath) {
    Start();
    // An unknown user is answered with status 200 and the text error; a 4xx is kept for requests
    // that are refused. Replies are JSON strings, hence the inner quotes.
    EXPECT_EQ(Post("/gamedata?dnl=7", Fetch("ann")), Answer(200, "\"error\"")) << "nothing stored yet";
    EXPECT_EQ(Post("/gamedata?dnl=7", Store("ann", "QUJD")), Answer(200, "\"success\""));
    EXPECT_EQ(Post("/", Store("bob", "Qk9C")), Answer(200, "\"success\""));
    EXPECT_EQ(Post("/some/other/path?dnl=59", Fetch("ann")), Answer(200, "\"QUJD\""));
    EXPECT_EQ(Post("/x", Store("ann", "TkVX")), Answer(200, "\"success\""));
    EXPECT_EQ(Post("/x", Fetch("ann")), Answer(200, "\"TkVX\"")) << "the last store wins";
    EXPECT_EQ(Post("/x", Fetch("bob")), Answer(200, "\"Qk9C\""));
}

TEST_F(GameDataServerTest, RefusesWrongKeysMalformedBodiesOversizedBodiesAndOtherMethods) {
    Start();
    // Gives the last check of the test something to find: the refusals in between must leave this
    // text alone.
    Post("/", Store("ann", "QUJD"));
    EXPECT_EQ(Post("/", Fetch("ann", "ABCDEG")), Answer(403, "\"error\""));
    EXPECT_EQ(Post("/", Store("ann", "WFla", "")), Answer(403, "\"error\""));
    // Where these carry a usable key it is the right one, so the 400 comes from the one thing
    // wrong in each: not an object, a field absent, empty or of the wrong type, an order other
    // than 0 or 1, a store without text. A key that is a number counts as malformed, 400, not as
    // wrong, 403.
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
    Start();
    Post("/", Store("ann", "QUJD"));
    Start();
    EXPECT_EQ(Post("/", Fetch("ann")), Answer(200, "\"QUJD\""));
}

TEST_F(GameDataServerTest, DoesNotStartWithoutAKeyOrOnABadStore) {
    GameDataServer::Options options;
    options.port = 0;
    options.dbPath = _dir.File("other.sqlite");
    std::string error;
    // Only the key is absent here. Below, the key is set and the database's folder does not exist,
    // so each failure has a single cause and its own message.
    EXPECT_FALSE(GameDataServer(options).Start(error));
    EXPECT_NE(error.find("application key"), std::string::npos);
    options.appKey = kKey;
    options.dbPath = _dir.File("missing/folder/data.sqlite");
    EXPECT_FALSE(GameDataServer(options).Start(error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST_F(GameDataServerTest, FramesRawRequestsAsTheFrontDoes) {
    std::string error;
    GameDataServer server(_options);
    ASSERT_TRUE(server.Open(error)) << error;
    const std::string store = Store("ann", "QUJD");
    const struct {
        std::string request;
        int status;
        std::string body;
    } cases[] = {
        {RawPost(store), 200, "\"success\""},
        {RawPost(store, "Expect: 100-continue\r\n"), 200, "\"success\""},
        {RawPost(store) + "POST / HTTP/1.1\r\n\r\n", 200, "\"success\""},  // one request per connection
        {RawPost(Fetch("ann")), 200, "\"QUJD\""},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 400, "\"error\""},
        {Chunked(Store("ann", "Q0hVTks="), 7), 200, "\"success\""},
        {Chunked(Fetch("ann"), 5, "Expect: 100-continue\r\n") + "\r\n", 200, "\"Q0hVTks=\""},  // a trailer line
        {Chunked(Store("ann", std::string(1100, 'A')), 100), 413, "\"error\""},  // decoded beyond the bound
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string(8, 'f') + "\r\n", 413, "\"error\""},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel", 408, "\"error\""},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400, "\"error\""},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n", 400, "\"error\""},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n", 400, "\"error\""},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", 501, "\"error\""},
        {"POST / HTTP/1.1\nHost: x\n", 400, "\"error\""},  // bare LF: refused at once, not at the deadline
        {"POST / HTTP/1.1\r\nHost: x\nContent-Length: 2\r\n\r\n{}", 400, "\"error\""},
        {RawPost(Store("ann", "QUJD") + std::string("\0garbage", 8)), 400, "\"error\""},  // JSON, then a NUL
        {"POST / HTTP/1.1\r\nContent-Length: 12a\r\n\r\n", 400, "\"error\""},
        {"POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", 400, "\"error\""},
        {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n", 400, "\"error\""},
        {"POST / HTTP/1.1\r\nContent-Length: 5000\r\n\r\n", 413, "\"error\""},
        {"POST / HTTP/1.1\r\nX-Filler: " + std::string(9000, 'x') + "\r\n\r\n", 431, "\"error\""},
        {"POST / HTTP/1.1\r\nX-Filler: " + std::string(9000, 'x'), 431, "\"error\""},
        {RawPost(store).substr(0, RawPost(store).size() - 3), 408, "\"error\""},
        {"POST / HTTP/1.1\r\nHost: x", 408, "\"error\""},
        {"GET /gamedata HTTP/1.1\r\n\r\n", 405, "\"error\""},
        {"nonsense\r\n\r\n", 400, "\"error\""},
        {"POST / HTTP/1.1\r\nno colon here\r\n\r\n", 400, "\"error\""},
        {"\r\n\r\n", 400, "\"error\""},
    };
    for (const auto& item : cases) {
        const std::string reply = server.HandleRequest(item.request, "192.0.2.7");
        EXPECT_EQ(ConnectionFront::ReplyStatus(reply), item.status) << item.request.substr(0, 80);
        EXPECT_EQ(BodyOf(reply), item.body) << item.request.substr(0, 80);
        EXPECT_EQ(reply.find("100 Continue"), std::string::npos) << "answered by the front, not twice";
    }
}

TEST_F(GameDataServerTest, RateLimitsEachApplicationKeyApart) {
    _options.ratePerSecond = 0.001;  // no refill within the test
    _options.rateBurst = 3;
    GameDataServer server(_options);
    std::string error;
    ASSERT_TRUE(server.Open(error)) << error;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(server.Handle(Fetch("ann", "WRONG" + std::to_string(i))).status, 403);
    // This wrong key has not been used before and still gets 429 instead of 403: the limit is
    // applied ahead of the refusal, and a new wrong key brings no fresh bucket.
    EXPECT_EQ(server.Handle(Fetch("ann", "OTHER")).status, 429) << "all wrong keys share one bucket";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(server.Handle(Store("ann", "QUJD")).status, 200) << "not crowded out";
    EXPECT_EQ(server.Handle(Store("ann", "TkVX")).status, 429);
    EXPECT_EQ(server.Handle(Fetch("ann")).status, 429);
    EXPECT_EQ(server.Handle("not json").status, 400) << "a body without a key spends nothing";
}

TEST_F(GameDataServerTest, SlowClientsAreCutAtTheDeadlineWithoutHoldingUpOthers) {
    // With one worker, a slow client that occupied it would stall the ordinary requests below. The
    // address cap is set to 0 because six slow connections and the client share an address.
    _options.workerCount = 1;
    _options.requestTimeoutMs = 1500;
    _options.maxConnectionsPerAddress = 0;
    Start();
    // Each sends a byte every 50 ms, far inside any per-byte timeout; all of it would take 10 s.
    const std::string slowRequest = RawPost(std::string(150, 'x'));
    std::vector<RawHttpConnection> slowList(6);
    for (RawHttpConnection& slow : slowList) ASSERT_TRUE(slow.Open("127.0.0.1", Port()));
    std::atomic<bool> isDone = false;
    std::thread dribbler([&] {
        for (size_t i = 0; i < slowRequest.size() && !isDone; ++i) {
            for (RawHttpConnection& slow : slowList) slow.Send(slowRequest.substr(i, 1));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    for (int i = 0; i < 10; ++i) {
        const std::string text = "VALUE" + std::to_string(i);
        EXPECT_EQ(Post("/", Store("ann", text)), Answer(200, "\"success\""));
        EXPECT_EQ(Post("/", Fetch("ann")), Answer(200, "\"" + text + "\""));
    }
    for (RawHttpConnection& slow : slowList) {
        // The thread can still be sending here, so a 408 means that the deadline is not pushed
        // back by each new byte.
        const std::string reply = slow.Receive();
        EXPECT_EQ(ConnectionFront::ReplyStatus(reply), 408) << reply;
    }
    // Set only after the replies are read. The checks since the thread began are EXPECT, not
    // ASSERT, because returning with the thread unjoined would end the whole program.
    isDone = true;
    dribbler.join();
}

TEST_F(GameDataServerTest, CapsOpenConnectionsPerAddress) {
    _options.maxConnectionsPerAddress = 2;
    Start();
    RawHttpConnection idle[2];
    for (RawHttpConnection& connection : idle) ASSERT_TRUE(connection.Open("127.0.0.1", Port()));
    // Accepted in order: an exchange on the first is answered only once both have been counted.
    EXPECT_EQ(ConnectionFront::ReplyStatus(Exchange(Port(), RawPost(Fetch("ann")))), 429);
    EXPECT_EQ(ConnectionFront::ReplyStatus(Exchange(Port(), RawPost(Fetch("ann")), "127.0.0.2")), 429)
        << "the same /24";
    EXPECT_EQ(ConnectionFront::ReplyStatus(Exchange(Port(), RawPost(Fetch("ann")), "127.0.1.2")), 200)
        << "another address group is not crowded out";
    for (RawHttpConnection& connection : idle) connection.Close();
    // The front sees the closes within its next turns.
    int status = 0;
    for (int i = 0; i < 200 && status != 200; ++i) {
        status = ConnectionFront::ReplyStatus(Exchange(Port(), RawPost(Fetch("ann"))));
        if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(status, 200);
}

TEST_F(GameDataServerTest, CutsTheSlowestSendersAtTheTotalCap) {
    _options.maxConnections = 6;
    _options.maxConnectionsPerAddress = 0;
    Start();
    // Six slow clients from six /24s fill the cap, a byte each.
    std::vector<RawHttpConnection> slowList(6);
    for (size_t i = 0; i < slowList.size(); ++i) {
        ASSERT_TRUE(slowList[i].Open("127.0.0.1", Port(), "127.0." + std::to_string(10 + i) + ".1"));
        slowList[i].Send("P");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ConnectionFront::ReplyStatus(Exchange(Port(), RawPost(Store("ann", "QUJD")), "127.0.50.1")), 200)
            << "an honest store gets in, round " << i;
    }
    size_t cutCount = 0;
    for (RawHttpConnection& slow : slowList) {
        const std::string reply = slow.Receive("\r\n\r\n", 200);
        if (!reply.empty()) {
            EXPECT_EQ(ConnectionFront::ReplyStatus(reply), 503);
            ++cutCount;
        }
    }
    EXPECT_GE(cutCount, 1u);
    EXPECT_LE(cutCount, 5u) << "only as many as newcomers needed";
}

TEST_F(GameDataServerTest, LimitsTheRatePerAddressGroupApartFromTheKey) {
    _options.addressRatePerSecond = 0.001;  // no refill within the test
    _options.addressRateBurst = 3;
    Start();
    for (const char* source : {"127.0.5.1", "127.0.5.2", "127.0.5.3"})
        EXPECT_EQ(ConnectionFront::ReplyStatus(Exchange(Port(), RawPost(Fetch("ann")), source)), 200) << source;
    EXPECT_EQ(ConnectionFront::ReplyStatus(Exchange(Port(), RawPost(Fetch("ann")), "127.0.5.200")), 429)
        << "the same /24 shares one bucket";
    EXPECT_EQ(ConnectionFront::ReplyStatus(Exchange(Port(), RawPost(Fetch("ann")), "127.0.6.1")), 200)
        << "a flooding group does not spend the game's key for everyone";
}

TEST_F(GameDataServerTest, RefusesBareLineFeedsAtOnce) {
    _options.requestTimeoutMs = 20000;
    Start();
    // Answered well before the deadline (the wait here is a tenth of it).
    const std::string reply =
        RawHttpConnection::Exchange("127.0.0.1", Port(), "POST / HTTP/1.1\nHost: x\n\n{}", "127.0.0.1", 2000);
    EXPECT_EQ(ConnectionFront::ReplyStatus(reply), 400) << reply;
}

TEST_F(GameDataServerTest, AnswersExpectContinueBeforeTheBodyArrives) {
    Start();
    const std::string body = Store("ann", "QUJD");
    RawHttpConnection connection;
    ASSERT_TRUE(connection.Open("127.0.0.1", Port()));
    // Sends the headers alone and holds the body back until the interim reply comes; a server that
    // waited for the body first would leave both sides waiting.
    connection.Send("POST / HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n");
    EXPECT_EQ(connection.Receive("\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
    connection.Send(body);
    const std::string reply = connection.Receive();
    EXPECT_EQ(ConnectionFront::ReplyStatus(reply), 200) << reply;
    EXPECT_EQ(BodyOf(reply), "\"success\"");
    EXPECT_EQ(Post("/", Fetch("ann")), Answer(200, "\"QUJD\""));
}

TEST_F(GameDataServerTest, LogsOneLinePerRequestWithoutKeysBodiesOrQueries) {
    _options.isQuiet = false;
    _options.accessLogPath = _dir.File("access.log");
    _options.requestTimeoutMs = 1000;
    Start();
    Post("/gamedata?dnl=7&token=QUERYSECRET", Store("ann", "DATASECRET"));
    Post("/gamedata", Fetch("ann", "KEYSECRET"));
    _client->Get("/elsewhere");
    Exchange(Port(), "POST /slow HTTP/1.1\r\nContent-Length: 9\r\n\r\nDATA");  // cut at the deadline
    _server->Stop();

    std::ifstream file(_options.accessLogPath);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* secret : {kKey, "KEYSECRET", "DATASECRET", "QUERYSECRET", "DATA"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in\n" << text;
    std::vector<std::pair<std::string, int>> seenList;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(entry.is_object()) << line;
        EXPECT_TRUE(entry["time"].is_string() && entry["time"].get<std::string>().ends_with("Z")) << line;
        EXPECT_EQ(entry["address"], "127.0.0.1") << line;
        EXPECT_GT(entry["bytesIn"].get<int>(), 0) << line;
        EXPECT_GT(entry["bytesOut"].get<int>(), 0) << line;
        EXPECT_GE(entry["ms"].get<double>(), 0) << line;
        seenList.emplace_back(entry["method"].get<std::string>() + " " + entry["path"].get<std::string>(),
                              entry["status"].get<int>());
    }
    // Each worker writes its line once its answer is out, so lines may come in another order.
    std::vector<std::pair<std::string, int>> expected = {
        {"POST /gamedata", 200}, {"POST /gamedata", 403}, {"GET /elsewhere", 405}, {"POST /slow", 408}};
    std::sort(expected.begin(), expected.end());
    std::sort(seenList.begin(), seenList.end());
    EXPECT_EQ(seenList, expected);
}

TEST(AccessLogTest, KeepsAClientsOddTextInOneBoundedJsonLine) {
    AccessLog::Record record;
    record.address = "2001:db8::1";
    record.method = "P\"O\nST";
    // Bytes that are not valid UTF-8, then 5000 letters: the line must still parse as JSON and
    // stay under 1000 characters, so the path has to be cut. The line break in the method survives
    // as an escape and comes back on parsing.
    record.path = "/\xff\xfe" + std::string(5000, 'p');
    record.status = 400;
    const std::string line = AccessLog::FormatLine(record);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_LT(line.size(), 1000u);
    const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(entry.is_object()) << line;
    EXPECT_EQ(entry["method"], "P\"O\nST");
    EXPECT_EQ(entry["status"], 400);
}

// Servers that keep nothing of their own, on one database, as behind a load balancer: every
// write through one is read back through the other.
class SharedDatabaseTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SharedDatabaseTest, ServersOnOneDatabaseServeEachOthersWrites) {
    TempDir dir;
    std::unique_ptr<PostgresTestServer> postgres;
    GameDataServer::Options options;
    options.port = 0;
    options.appKey = kKey;
    options.isQuiet = true;
    options.dbPath = dir.File("data.sqlite");
    options.addressRatePerSecond = 0;  // every client here comes from 127.0.0.1
    if (GetParam() == "postgresql") {
        postgres = std::make_unique<PostgresTestServer>();
        if (!postgres->IsRunning()) GTEST_SKIP() << "no PostgreSQL for this test: " << postgres->GetFailure();
        options.dbPath = postgres->GetAddress();
    }
    std::unique_ptr<GameDataServer> servers[2];
    for (auto& server : servers) {
        server = std::make_unique<GameDataServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
    }
    constexpr int kClients = 6;
    std::vector<std::string> failureList(kClients);
    std::vector<std::thread> threadList;
    for (int c = 0; c < kClients; ++c) {
        threadList.emplace_back([&, c] {
            httplib::Client clients[2] = {httplib::Client("127.0.0.1", servers[0]->GetPort()),
                                          httplib::Client("127.0.0.1", servers[1]->GetPort())};
            const std::string user = "user" + std::to_string(c);
            for (int round = 0; round < 25; ++round) {
                const std::string text = user + "R" + std::to_string(round);
                auto stored = clients[round % 2].Post("/", Store(user, text), "application/json");
                auto fetched = clients[(round + 1) % 2].Post("/", Fetch(user), "application/json");
                if (!stored || stored->body != "\"success\"" || !fetched || fetched->body != "\"" + text + "\"") {
                    failureList[c] = text + " came back as " + (fetched ? fetched->body : "nothing");
                    return;
                }
            }
        });
    }
    for (std::thread& thread : threadList) thread.join();
    for (const std::string& failure : failureList) EXPECT_EQ(failure, "");
}

TEST_P(SharedDatabaseTest, ServersWithOtherKeysOnOneDatabaseSeeOnlyTheirOwnRecords) {
    TempDir dir;
    std::unique_ptr<PostgresTestServer> postgres;
    GameDataServer::Options options;
    options.port = 0;
    options.isQuiet = true;
    options.dbPath = dir.File("data.sqlite");
    if (GetParam() == "postgresql") {
        postgres = std::make_unique<PostgresTestServer>();
        if (!postgres->IsRunning()) GTEST_SKIP() << "no PostgreSQL for this test: " << postgres->GetFailure();
        options.dbPath = postgres->GetAddress();
    }
    GameDataServer::Options optionsB = options;
    options.appKey = "GAME-A";
    optionsB.appKey = "GAME-B";
    GameDataServer gameA(options), gameB(optionsB);
    std::string error;
    ASSERT_TRUE(gameA.Open(error)) << error;
    ASSERT_TRUE(gameB.Open(error)) << error;
    EXPECT_EQ(gameA.Handle(Store("ann", "QUFB", "GAME-A")).text, "\"success\"");
    EXPECT_EQ(gameB.Handle(Fetch("ann", "GAME-B")).text, "\"error\"") << "B does not read A's record";
    EXPECT_EQ(gameB.Handle(Store("ann", "QkJC", "GAME-B")).text, "\"success\"");
    EXPECT_EQ(gameA.Handle(Fetch("ann", "GAME-A")).text, "\"QUFB\"") << "nor overwrite it";
    EXPECT_EQ(gameB.Handle(Fetch("ann", "GAME-B")).text, "\"QkJC\"");
    EXPECT_EQ(gameA.Handle(Fetch("ann", "GAME-B")).status, 403) << "each server takes its own key only";
}

// The parameter also names the test, so a new value may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Engines, SharedDatabaseTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });
}  // namespace

namespace {
TEST(RateLimiterTest, RefillsAtItsRateUpToTheBurst) {
    RateLimiter limiter(2, 3);  // two a second, three at once
    const auto start = RateLimiter::Clock::now();
    const auto at = [&](int milliseconds) { return start + std::chrono::milliseconds(milliseconds); };
    const struct {
        int milliseconds;
        std::string key;
        bool isTaken;
    } steps[] = {
        {0, "a", true},     {0, "a", true},     {0, "a", true},     {0, "a", false},      // the burst, then empty
        {0, "b", true},                                                                   // another key, its own bucket
        {400, "a", false},  {500, "a", true},   {500, "a", false},                        // one back every 500 ms
        {10000, "a", true}, {10000, "a", true}, {10000, "a", true}, {10000, "a", false},  // never above the burst
    };
    for (const auto& step : steps)
        EXPECT_EQ(limiter.Take(step.key, at(step.milliseconds)), step.isTaken)
            << step.key << " at " << step.milliseconds;
    EXPECT_TRUE(RateLimiter(0, 1).Take("a")) << "rate 0: no limit";
}

TEST(RateLimiterTest, DropsBucketsThatHaveFilledUpAgain) {
    RateLimiter limiter(10, 5);  // full again 0.5 s after its burst is spent
    const auto start = RateLimiter::Clock::now();
    for (int i = 0; i < 1000; ++i) limiter.Take("address" + std::to_string(i), start);
    EXPECT_EQ(limiter.GetBucketCount(), 1000u);
    limiter.Take("late", start + std::chrono::milliseconds(1100));
    EXPECT_EQ(limiter.GetBucketCount(), 1u) << "only the bucket just taken from";

    RateLimiter slow(1, 5);  // one a second
    for (int i = 0; i < 5; ++i) slow.Take("spent", start);
    slow.Take("other", start + std::chrono::milliseconds(1500));  // sweeps: "spent" holds 1.5 of 5
    EXPECT_EQ(slow.GetBucketCount(), 2u);
    EXPECT_TRUE(slow.Take("spent", start + std::chrono::milliseconds(1500)));
    EXPECT_FALSE(slow.Take("spent", start + std::chrono::milliseconds(1500))) << "a bucket not yet full is kept";
}

TEST(ConnectionFrontTest, GroupsAddressesByTheirPrefix) {
    const struct {
        std::string address;
        int ipv4Bits;
        std::string group;
    } cases[] = {
        {"198.51.100.77", 24, "198.51.100.0/24"},          {"198.51.100.77", 32, "198.51.100.77/32"},
        {"198.51.100.77", 20, "198.51.96.0/20"},           {"127.0.0.1", 24, "127.0.0.0/24"},
        {"2001:db8:1:2:3:4:5:6", 24, "2001:db8:1:2::/64"}, {"not an address", 24, "not an address"},
    };
    for (const auto& c : cases) EXPECT_EQ(ConnectionFront::GroupOf(c.address, c.ipv4Bits, 64), c.group) << c.address;
}
}  // namespace
