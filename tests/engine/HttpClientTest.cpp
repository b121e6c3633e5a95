// The HTTP client against a real server on 127.0.0.1: requests, headers, failures, time-outs
// and cancelling, all advanced by polling as the frame loop does.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "engine/core/Engine.h"
#include "engine/io/HttpClient.h"
#include "engine/io/HttpReachability.h"
#include "engine/io/HttpTransport.h"
#include "engine/util/Log.h"
#include "tests/support/HeadlessGame.h"

namespace {
using Clock = std::chrono::steady_clock;

// What the server saw of the last request (guarded: the server answers on its own threads).
struct Seen {
    // Handlers write the fields under this lock, and tests take it before reading them.
    std::mutex mutex;
    // formRequest and formOther hold the values of the fields "request" and "other" after the
    // server has decoded them.
    std::string method, body, contentType, apiKey, formRequest, formOther;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        HttpClient::Reset();
        _server.Post("/raw", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(_seen.mutex);
                _seen.method = req.method;
                _seen.body = req.body;
                _seen.contentType = req.get_header_value("Content-Type");
                _seen.apiKey = req.get_header_value("X-Api-Key");
            }
            res.set_header("X-Echo-Length", std::to_string(req.body.size()));
            res.set_content("got:" + req.body, "text/plain");
        });
        _server.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(_seen.mutex);
                _seen.contentType = req.get_header_value("Content-Type");
                _seen.apiKey = req.get_header_value("X-Api-Key");
                _seen.formRequest = req.get_param_value("request");
                _seen.formOther = req.get_param_value("other");
            }
            res.set_content(R"({"code":0})", "application/json");
        });
        _server.Get("/get", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(_seen.mutex);
                _seen.method = req.method;
                _seen.apiKey = req.get_header_value("X-Api-Key");
            }
            res.set_header("x-lower-case", "v1");
            res.set_header("Set-Cookie", "session=abc; Path=/");
            res.set_header("Set-Cookie", "other=def");
            res.set_content("hello", "text/plain");
        });
        _server.Get("/unavailable", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content("try later", "text/plain");
        });
        _server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/get"); });
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(_slowMutex);
            _slowCondition.wait_for(lock, std::chrono::seconds(10), [this] { return _isSlowReleased; });
            res.set_content("late", "text/plain");
        });
        // Replies of a given size, with a declared length or in chunks of unknown total.
        _server.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'z'), "text/plain");
        });
        _server.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
            const size_t total = std::stoul(req.get_param_value("n"));
            res.set_chunked_content_provider(
                "text/plain", [total, sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
                    const std::string chunk(std::min<size_t>(16 * 1024, total - sent), 'z');
                    sent += chunk.size();
                    sink.write(chunk.data(), chunk.size());
                    if (sent >= total) sink.done();
                    return true;
                });
        });
        // One request per connection, so stopping the server never waits on an idle keep-alive.
        _server.set_keep_alive_max_count(1);
        _port = _server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void TearDown() override {
        // Requests still in flight are cancelled first, so their callbacks cannot run once the
        // test's local variables are gone.
        HttpClient::Reset();
        // A handler still waiting in /slow could hold up the join below for up to ten seconds, so
        // it is let go before the server stops.
        ReleaseSlow();
        _server.stop();
        _thread.join();
    }

    void ReleaseSlow() {
        {
            // The flag changes under the mutex, so a handler that has just checked it cannot miss
            // the notification. It stays set, and later /slow requests in the same test are
            // answered at once.
            std::lock_guard lock(_slowMutex);
            _isSlowReleased = true;
        }
        _slowCondition.notify_all();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    // Polls as the frame loop would until the request is done; records the slowest Poll.
    bool PollUntilDone(const HttpRequestPtr& request, double seconds = 5.0) {
        auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        // Bounded by wall time, so a request that never finishes fails the caller's ASSERT_TRUE.
        // The short sleep leaves the server thread time to answer.
        while (!request->IsDone() && Clock::now() < deadline) {
            PollOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return request->IsDone();
    }

    void PollOnce() {
        auto start = Clock::now();
        HttpClient::Poll();
        // Only the Poll call itself is timed, in seconds; the sleeps between polls do not count.
        _slowestPoll = std::max(_slowestPoll, std::chrono::duration<double>(Clock::now() - start).count());
    }

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    Seen _seen;
    std::mutex _slowMutex;
    std::condition_variable _slowCondition;
    bool _isSlowReleased = false;
    double _slowestPoll = 0;
};

// A port on which nothing listens.
int ClosedPort() {
    // The zeroed address has port 0, so bind picks a free port, and getsockname reads back which
    // one. The socket never listens and is closed again, so a connection to that port is refused.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}
}  // namespace

TEST_F(HttpClientTest, PostRawSendsBodyAndContentTypeAndCallsBackOnce) {
    int calls = 0;
    HttpRequest* seenByCallback = nullptr;
    const std::string body = R"({"appkey":"k","order":1,"data":"=+&?"})";
    auto request =
        HttpClient::PostRaw(Url("/raw"), body, "application/json", {{"X-Api-Key", "secret"}}, [&](HttpRequest& r) {
            ++calls;
            seenByCallback = &r;
        });
    EXPECT_FALSE(request->IsDone());
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_TRUE(request->IsSuccess()) << request->GetError();
    EXPECT_EQ(request->GetError(), "");
    EXPECT_EQ(request->GetStatusCode(), 200);
    EXPECT_EQ(request->GetResponseText(), "got:" + body);
    EXPECT_EQ(request->GetResponseHeader("x-echo-length"), std::to_string(body.size()));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenByCallback, request.get());
    for (int i = 0; i < 5; ++i) HttpClient::Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(HttpClient::GetActiveCount(), 0u);

    std::lock_guard lock(_seen.mutex);
    EXPECT_EQ(_seen.method, "POST");
    EXPECT_EQ(_seen.body, body);
    EXPECT_EQ(_seen.contentType, "application/json");
    EXPECT_EQ(_seen.apiKey, "secret");
}

TEST_F(HttpClientTest, PostFormEncodesFieldsAndSendsExtraHeaders) {
    const std::string json = R"({"api":"login","id":"a b&c=d/é"})";
    auto request = HttpClient::PostForm(Url("/form"), {{"request", json}, {"other", "1+1"}}, {{"X-Api-Key", "k2"}});
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_TRUE(request->IsSuccess()) << request->GetError();
    EXPECT_EQ(request->GetResponseText(), R"({"code":0})");

    std::lock_guard lock(_seen.mutex);
    EXPECT_EQ(_seen.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(_seen.apiKey, "k2");
    EXPECT_EQ(_seen.formRequest, json);
    // A plus sign sent unencoded in a form would be decoded as a space, so this value arrives
    // intact only if it was escaped.
    EXPECT_EQ(_seen.formOther, "1+1");
    // A space becomes %20 and not a plus sign, the separators inside a value are escaped as %26
    // and %3D, and an empty value keeps its name and equals sign.
    EXPECT_EQ(HttpClient::EncodeForm({{"a b", "x&y=z"}, {"c", ""}}), "a%20b=x%26y%3Dz&c=");
}

TEST_F(HttpClientTest, GetReportsUpperCasedResponseHeaders) {
    auto request = HttpClient::Get(Url("/get"), {{"X-Api-Key", "g"}});
    ASSERT_TRUE(PollUntilDone(request));
    ASSERT_TRUE(request->IsSuccess()) << request->GetError();
    EXPECT_EQ(request->GetResponseText(), "hello");
    const auto& headers = request->GetResponseHeaders();
    EXPECT_EQ(headers.at("X-LOWER-CASE"), "v1");
    EXPECT_EQ(headers.at("CONTENT-TYPE"), "text/plain");
    // The map itself is case-sensitive, so code that reads it directly has to use upper-case
    // names.
    EXPECT_EQ(headers.count("x-lower-case"), 0u);
    for (auto& [name, value] : headers) {
        for (char c : name) EXPECT_FALSE(c >= 'a' && c <= 'z') << name;
    }
    // A repeated header: joined in the map, one by one in the list.
    EXPECT_EQ(headers.at("SET-COOKIE"), "session=abc; Path=/, other=def");
    int cookies = 0;
    // The comparison adds 1 for each matching entry, so both cookies have to appear separately in
    // the list.
    for (auto& [name, value] : request->GetResponseHeaderList()) cookies += name == "SET-COOKIE";
    EXPECT_EQ(cookies, 2);
    std::lock_guard lock(_seen.mutex);
    EXPECT_EQ(_seen.method, "GET");
    EXPECT_EQ(_seen.apiKey, "g");
}

TEST_F(HttpClientTest, RedirectGivesTheFinalResponseOnly) {
    auto request = HttpClient::Get(Url("/redirect"));
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_TRUE(request->IsSuccess()) << request->GetError();
    EXPECT_EQ(request->GetResponseText(), "hello");
    // An absent header reads as an empty string. Location was sent with the redirect itself, so
    // finding it here would mean that headers of the first response had leaked into the final one.
    EXPECT_EQ(request->GetResponseHeader("LOCATION"), "");
    EXPECT_EQ(request->GetResponseHeader("X-LOWER-CASE"), "v1");
}

TEST_F(HttpClientTest, ErrorStatusIsAFailureWithTheStatusInItsText) {
    bool called = false;
    auto request = HttpClient::Get(Url("/unavailable"), {}, [&](HttpRequest& r) {
        called = true;
        // The callback runs for failures too, so it has to check the outcome itself.
        EXPECT_FALSE(r.IsSuccess());
    });
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_TRUE(called);
    EXPECT_FALSE(request->IsSuccess());
    EXPECT_EQ(request->GetStatusCode(), 503);
    EXPECT_NE(request->GetError().find("HTTP 503"), std::string::npos) << request->GetError();
    // The body of an error reply is kept, which lets a caller read the server's explanation.
    EXPECT_EQ(request->GetResponseText(), "try later");
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithCurlText) {
    auto request = HttpClient::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x");
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_FALSE(request->IsSuccess());
    // No HTTP response was ever received, so the status stays 0; that separates a connection
    // failure from an error status such as 503.
    EXPECT_EQ(request->GetStatusCode(), 0);
    EXPECT_NE(request->GetError().find("connect"), std::string::npos) << request->GetError();

    // Only web addresses are fetched.
    auto file = HttpClient::Get("file:///etc/passwd");
    ASSERT_TRUE(PollUntilDone(file));
    EXPECT_FALSE(file->IsSuccess());
    EXPECT_EQ(file->GetResponseText(), "");
}

// A server that cannot be reached is logged when it goes down and when it is back, not once per
// request; its failures stay failures to the callers.
TEST_F(HttpClientTest, AServerOutageIsLoggedOnceAndItsReturnOnce) {
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&](bool, const std::string& line) {
        if (line.rfind("HTTP:", 0) == 0) lines.push_back(line);
    });
    const int port = ClosedPort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/ping";
    auto fetch = [&] {
        auto request = HttpClient::Get(url);
        EXPECT_TRUE(PollUntilDone(request));
        return request->IsSuccess();
    };
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(fetch());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[http://127.0.0.1:" + std::to_string(port) + "] cannot be reached"), std::string::npos)
        << lines[0];
    EXPECT_FALSE(HttpReachability::IsReachable(url));

    httplib::Server back;
    back.Get("/ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
    back.set_keep_alive_max_count(1);
    ASSERT_TRUE(back.bind_to_port("127.0.0.1", port));
    std::thread serving([&] { back.listen_after_bind(); });
    while (!back.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(fetch());
    EXPECT_TRUE(fetch());
    back.stop();
    serving.join();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("answers again"), std::string::npos) << lines[1];
    EXPECT_TRUE(HttpReachability::IsReachable(url));
    EXPECT_FALSE(fetch());
    EXPECT_EQ(lines.size(), 3u) << "a new outage is logged again";
    Log::RemoveSink(sink);
}

TEST_F(HttpClientTest, UnansweredRequestStaysPendingAndPollNeverBlocks) {
    auto request = HttpClient::Get(Url("/slow"));
    auto quick = HttpClient::Get(Url("/get"));
    // Thirty rounds with 5 ms sleeps give at least 150 ms of polling, during which /slow is never
    // released.
    for (int frame = 0; frame < 30; ++frame) {
        PollOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The quick one finishes while the slow one is outstanding.
    EXPECT_TRUE(quick->IsDone());
    EXPECT_FALSE(request->IsDone());
    // The finished request has left the active list, and only the held one still counts.
    EXPECT_EQ(HttpClient::GetActiveCount(), 1u);
    ReleaseSlow();
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_TRUE(request->IsSuccess());
    EXPECT_EQ(request->GetResponseText(), "late");
    // A frame's poll costs well under a frame, even with a transfer waiting on the network.
    EXPECT_LT(_slowestPoll, 0.02);
}

TEST_F(HttpClientTest, TimeOutAndCancel) {
    // The limit of 0.2 seconds runs out long before the server would give up its own wait of ten
    // seconds.
    auto timed = HttpClient::Get(Url("/slow"), {}, {}, 0.2f);
    ASSERT_TRUE(PollUntilDone(timed));
    EXPECT_FALSE(timed->IsSuccess());
    EXPECT_NE(timed->GetError().find("Timeout"), std::string::npos) << timed->GetError();

    bool called = false;
    auto cancelled = HttpClient::Get(Url("/slow"), {}, [&](HttpRequest&) { called = true; });
    // One poll, so that the request is cancelled after the client has had a chance to begin the
    // transfer.
    PollOnce();
    cancelled->Cancel();
    // Cancelling takes effect immediately: the request is done and off the active list without
    // another poll.
    EXPECT_TRUE(cancelled->IsDone());
    EXPECT_TRUE(cancelled->IsCancelled());
    EXPECT_FALSE(cancelled->IsSuccess());
    EXPECT_EQ(cancelled->GetError(), "cancelled");
    EXPECT_EQ(HttpClient::GetActiveCount(), 0u);

    auto reset = HttpClient::Get(Url("/slow"), {}, [&](HttpRequest&) { called = true; });
    // Reset cancels outstanding requests in the same way, again without calling their callbacks.
    HttpClient::Reset();
    EXPECT_TRUE(reset->IsCancelled());
    // Lets the server answer both abandoned requests; the polls that follow would expose a
    // callback delivered late.
    ReleaseSlow();
    for (int i = 0; i < 20; ++i) PollOnce();
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, CallbackMayStartTheNextRequest) {
    HttpRequestPtr second;
    auto first = HttpClient::Get(
        Url("/get"), {}, [&](HttpRequest&) { second = HttpClient::PostRaw(Url("/raw"), "next", "text/plain"); });
    ASSERT_TRUE(PollUntilDone(first));
    ASSERT_TRUE(second);
    ASSERT_TRUE(PollUntilDone(second));
    EXPECT_EQ(second->GetResponseText(), "got:next");
}

TEST_F(HttpClientTest, EngineFramesPollTheClient) {
    HeadlessGame game;
    auto request = HttpClient::Get(Url("/get"));
    auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!request->IsDone() && Clock::now() < deadline) {
        // HttpClient::Poll is not called directly here; the request can finish only because each
        // engine frame polls the client.
        game.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(request->IsSuccess()) << request->GetError();
}

TEST_F(HttpClientTest, RepliesBeyondTheBoundAreAbortedAndKeepNothing) {
    const size_t bound = HttpClient::GetMaxReplyBytes();
    HttpClient::SetMaxReplyBytes(64 * 1024);
    struct Case {
        const char* path;
        size_t size;
        bool isKept;
    } cases[] = {
        {"/sized", 64 * 1024, true},        {"/chunked", 64 * 1024, true},      {"/sized", 64 * 1024 + 1, false},
        {"/chunked", 64 * 1024 + 1, false}, {"/sized", 8 * 1024 * 1024, false}, {"/chunked", 8 * 1024 * 1024, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.size));
        bool isCalled = false;
        auto request =
            HttpClient::Get(Url(c.path) + "?n=" + std::to_string(c.size), {}, [&](HttpRequest&) { isCalled = true; });
        ASSERT_TRUE(PollUntilDone(request));
        EXPECT_TRUE(isCalled) << "the callback hears of the failure";
        EXPECT_EQ(request->IsSuccess(), c.isKept);
        if (c.isKept) {
            EXPECT_EQ(request->GetResponseText().size(), c.size);
        } else {
            EXPECT_EQ(request->GetError(), "reply beyond the 65536-byte bound");
            EXPECT_TRUE(request->GetResponseText().empty());
        }
    }
    HttpClient::SetMaxReplyBytes(bound);
}

namespace {
// A transport that moves no bytes: it ends the exchanges a test names, and records what the
// client asked of it.
class ScriptedTransport : public HttpTransport {
public:
    struct Seen {
        std::vector<std::string> startedList, stoppedList;
        std::vector<HttpRequest*> runningList;
        bool isRefusingStart = false;
    };
    explicit ScriptedTransport(Seen& seen) : _seen(seen) {}
    bool Start(HttpRequest& request, const HttpTransferOptions& options) override {
        _seen.startedList.push_back(request.GetUrl() + " " + std::to_string(options.timeoutMs) + "/" +
                                    std::to_string(options.connectTimeoutMs));
        if (_seen.isRefusingStart) {
            request.Finish("Failed initialization: refused", 0);
            return false;
        }
        request._transfer = &request;
        _seen.runningList.push_back(&request);
        return true;
    }
    void Poll(std::vector<HttpRequest*>& finishedList) override {
        for (HttpRequest* request : _seen.runningList) {
            request->_transfer = nullptr;
            request->AppendResponse("ok", 2);
            request->Finish("", 200);
            finishedList.push_back(request);
        }
        _seen.runningList.clear();
    }
    void Stop(HttpRequest& request) override {
        _seen.stoppedList.push_back(request.GetUrl());
        std::erase(_seen.runningList, &request);
        request._transfer = nullptr;
    }
    bool IsHoldingCookies() const override { return true; }

private:
    Seen& _seen;
};
}  // namespace

// What every transport relies on: time-outs handed down, answers delivered only inside Poll with
// one callback each, a transport stopped exactly for the requests cancelled or reset (never for
// one that ended), and a refused start reported at once without a callback.
TEST(HttpClientTransportTest, TheClientDrivesAnyTransportTheSameWay) {
    HeadlessGame game;
    ScriptedTransport::Seen seen;
    HttpClient::SetTransport(std::make_unique<ScriptedTransport>(seen));
    EXPECT_TRUE(HttpClient::IsCookieHeldByTransport());
    int calls = 0;
    auto answered = HttpClient::Get(
        "http://a/", {}, [&](HttpRequest&) { ++calls; }, 2.5f);
    auto cancelled = HttpClient::Get(
        "http://b/", {}, [&](HttpRequest&) { ++calls; }, 30.0f);
    EXPECT_EQ(seen.startedList, (std::vector<std::string>{"http://a/ 2500/2500", "http://b/ 30000/10000"}));
    EXPECT_FALSE(answered->IsDone()) << "nothing ends outside Poll";
    cancelled->Cancel();
    EXPECT_EQ(seen.stoppedList, (std::vector<std::string>{"http://b/"}));
    HttpClient::Poll();
    EXPECT_TRUE(answered->IsSuccess());
    EXPECT_EQ(answered->GetResponseText(), "ok");
    EXPECT_EQ(calls, 1);
    HttpClient::Poll();
    EXPECT_EQ(calls, 1);

    auto reset = HttpClient::Get("http://c/", {}, [&](HttpRequest&) { ++calls; });
    HttpClient::Reset();
    EXPECT_EQ(seen.stoppedList, (std::vector<std::string>{"http://b/", "http://c/"})) << "the ended one is not stopped";
    EXPECT_TRUE(reset->IsCancelled());

    seen.isRefusingStart = true;
    game.ExpectError("HTTP: [http://d/] Failed initialization: refused");
    auto refused = HttpClient::Get("http://d/?key=secret", {}, [&](HttpRequest&) { ++calls; });
    EXPECT_TRUE(refused->IsDone());
    EXPECT_EQ(refused->GetError(), "Failed initialization: refused");
    EXPECT_EQ(HttpClient::GetActiveCount(), 0u);
    HttpClient::Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(game.GetLog().ContainsError("HTTP: [http://d/] Failed initialization: refused"))
        << "the query is left out";
    HttpClient::SetTransport(nullptr);
    EXPECT_FALSE(HttpClient::IsCookieHeldByTransport());
}
