#include "ProtocolServer.h"

#include <chrono>
#include <thread>
#include <random>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServerAccessLog.h"
#include "ServerListen.h"
#include "ServerCipher.h"

namespace {
constexpr size_t kMaxUniqueIdLength = 128;
constexpr auto kMaxHold = std::chrono::seconds(30);

std::string NewToken() {
    static std::mutex mutex;
    static std::random_device device;
    static std::mt19937_64 generator(device());
    std::lock_guard lock(mutex);
    static const char* digits = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 32; ++i) token += digits[generator() % 16];
    return token;
}

std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

ProtocolServer::ProtocolServer(Options options)
    : _options(std::move(options)), _rateLimiter(_options.ratePerSecond, _options.rateBurst) {}

ProtocolServer::~ProtocolServer() { Stop(); }

bool ProtocolServer::Start(std::string& error) {
    if (IsEncrypting() && (_options.aesKey.size() != 32 || _options.aesIv.size() != 16)) {
        error = "the AES key must be 32 bytes and the vector 16";
        return false;
    }
    if (!_options.isQuiet && !_accessLog.Open(_options.accessLogPath, error)) return false;
    _server = std::make_unique<httplib::Server>();
    _server->set_payload_max_length(_options.maxBodyBytes);
    _server->set_read_timeout(10, 0);
    _server->set_write_timeout(10, 0);
    // One request per connection: a client's idle connection never holds a worker (or Stop).
    _server->set_keep_alive_max_count(1);
    _server->Get("/ping", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("pong", "text/plain");
    });
    _server->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        OnPost(request, response);
    });
    if (!_options.isQuiet) {
        InstallAccessLog(*_server, _accessLog);
    }
    _port = ListenInBackground(*_server, _options.host, _options.port, _thread, error);
    if (_port <= 0) {
        _server.reset();
        return false;
    }
    return true;
}

void ProtocolServer::Stop() {
    {
        std::lock_guard lock(_mutex);
        _isStopping = true;
        _isHolding = false;
    }
    _released.notify_all();
    if (_server) _server->stop();
    if (_thread.joinable()) _thread.join();
    _server.reset();
    _accessLog.Close();
}

void ProtocolServer::SetHold(bool isHolding) {
    {
        std::lock_guard lock(_mutex);
        _isHolding = isHolding;
    }
    if (!isHolding) _released.notify_all();
}

void ProtocolServer::SetFixedReply(std::optional<std::string> body) {
    std::lock_guard lock(_mutex);
    _fixedReply = std::move(body);
}

std::vector<ProtocolServer::Received> ProtocolServer::GetReceivedList() const {
    std::lock_guard lock(_mutex);
    return _receivedList;
}

std::string ProtocolServer::Envelope(int code, const std::string& dataJson) const {
    return Seal("{\"code\":" + std::to_string(code) + ",\"data\":" + dataJson + "}");
}

std::string ProtocolServer::Seal(const std::string& text) const {
    if (!IsEncrypting()) return text;
    return ServerCipher::Encrypt(text, _options.aesKey, _options.aesIv).value_or("");
}

std::optional<std::string> ProtocolServer::SessionOf(const std::string& cookieHeader) {
    // "a=1; auth=<token>; b=2"
    size_t start = 0;
    while (start < cookieHeader.size()) {
        size_t end = cookieHeader.find(';', start);
        if (end == std::string::npos) end = cookieHeader.size();
        std::string part = cookieHeader.substr(start, end - start);
        while (!part.empty() && part.front() == ' ') part.erase(part.begin());
        if (part.starts_with("auth=")) {
            std::lock_guard lock(_mutex);
            auto found = _sessionMap.find(part.substr(5));
            if (found != _sessionMap.end()) return found->second;
        }
        start = end + 1;
    }
    return std::nullopt;
}

ProtocolServer::Reply ProtocolServer::Handle(const std::string& requestField, const std::string& cookieHeader) {
    std::string text = requestField;
    if (IsEncrypting()) {
        std::optional<std::string> plain = ServerCipher::Decrypt(requestField, _options.aesKey, _options.aesIv);
        if (!plain) return {Envelope(kUndecipherable, Quoted("undecipherable request")), {}};
        text = *plain;
    }
    nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
    if (message.is_discarded() || !message.is_object() || !message.contains("api") || !message["api"].is_string())
        return {Envelope(kMalformed, Quoted("malformed request")), {}};
    const std::string api = message["api"].get<std::string>();
    {
        std::lock_guard lock(_mutex);
        _receivedList.push_back({api, text, cookieHeader});
    }
    if (api == "authorize") {
        auto uniqueId = message.find("unique_id");
        if (uniqueId == message.end() || !uniqueId->is_string() || uniqueId->get_ref<const std::string&>().empty() ||
            uniqueId->get_ref<const std::string&>().size() > kMaxUniqueIdLength)
            return {Envelope(kMalformed, Quoted("authorize needs a unique_id")), {}};
        const std::string token = NewToken();
        {
            std::lock_guard lock(_mutex);
            _sessionMap[token] = uniqueId->get<std::string>();
            _sessionOrder.push_back(token);
            if (_sessionOrder.size() > _options.maxSessions) {
                _sessionMap.erase(_sessionOrder.front());
                _sessionOrder.erase(_sessionOrder.begin());
            }
        }
        return {Envelope(0, R"({"test":"authorized"})"), "auth=" + token + "; Path=/; HttpOnly"};
    }
    if (api == "test") {
        if (!SessionOf(cookieHeader)) return {Envelope(kNoSession, Quoted("no session")), {}};
        return {Envelope(0, "{}"), {}};
    }
    return {Envelope(kUnknownApi, Quoted("unknown api")), {}};
}

void ProtocolServer::OnPost(const httplib::Request& request, httplib::Response& response) {
    if (!_rateLimiter.Take(request.remote_addr)) {
        response.status = 429;
        response.set_content(Envelope(kMalformed, Quoted("too many requests")), "application/json");
        return;
    }
    std::optional<std::string> fixedReply;
    {
        std::unique_lock lock(_mutex);
        if (_isHolding) {
            ++_heldCount;
            _released.wait_for(lock, kMaxHold, [this] { return !_isHolding || _isStopping; });
            --_heldCount;
        }
        fixedReply = _fixedReply;
    }
    if (fixedReply) {
        response.set_content(*fixedReply, "application/json");
        return;
    }
    if (!request.has_param("request")) {
        response.set_content(Envelope(kMalformed, Quoted("no request field")), "application/json");
        return;
    }
    Reply reply = Handle(request.get_param_value("request"), request.get_header_value("Cookie"));
    if (!reply.setCookie.empty()) response.set_header("Set-Cookie", reply.setCookie);
    response.set_content(reply.body, "application/json");
}
