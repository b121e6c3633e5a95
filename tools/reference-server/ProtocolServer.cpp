#include "ProtocolServer.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include <httplib.h>
#include <openssl/rand.h>
#include <nlohmann/json.hpp>

#include "CorsPolicy.h"
#include "RequestProcessor.h"
#include "ServerCipher.h"

namespace {
constexpr size_t kMaxUniqueIdLength = 128;
constexpr auto kMaxHold = std::chrono::seconds(30);
constexpr size_t kTokenBytes = 16;

// 128 bits from OpenSSL's generator (seeded by the system's), in hex; "" if it has none to give.
std::string NewToken() {
    unsigned char bytes[kTokenBytes];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
    static const char* digits = "0123456789abcdef";
    std::string token;
    for (unsigned char byte : bytes) {
        token += digits[byte >> 4];
        token += digits[byte & 15];
    }
    return token;
}

std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

ProtocolServer::ProtocolServer(Options options) : _options(std::move(options)) {}

ProtocolServer::~ProtocolServer() { Stop(); }

bool ProtocolServer::Start(std::string& error) {
    Stop();
    if (IsEncrypting() && (_options.aesKey.size() != 32 || _options.aesIv.size() != 16)) {
        error = "the AES key must be 32 bytes and the vector 16";
        return false;
    }
    CorsPolicy cors;
    if (!cors.SetAllowedOrigins(_options.allowedOrigins, error)) return false;
    if (!_options.isQuiet && !_accessLog.Open(_options.accessLogPath, error)) return false;
    {
        std::lock_guard lock(_mutex);
        _isStopping = false;
    }
    _processor = std::make_unique<RequestProcessor>();
    _processor->set_payload_max_length(_options.front.maxBodyBytes);
    // The game posts a form (a safelisted type); the ping is a plain GET.
    cors.Install(*_processor, "GET, POST", "Content-Type");
    _processor->Get("/ping", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("pong", "text/plain");
    });
    _processor->Post(
        ".*", [this](const httplib::Request& request, httplib::Response& response) { OnPost(request, response); });
    _front = std::make_unique<ConnectionFront>(
        _options.front,
        [this](const std::string& request, const std::string& address, int port) {
            return _processor->Process(request, address, port);
        },
        _accessLog);
    if (!_front->Listen(_options.host, _options.port, error)) {
        Stop();
        return false;
    }
    _front->Start();
    return true;
}

void ProtocolServer::Stop() {
    {
        std::lock_guard lock(_mutex);
        _isStopping = true;
        _isHolding = false;
    }
    _released.notify_all();
    if (_front) _front->Stop();
    _front.reset();
    _processor.reset();
    _accessLog.Close();
}

int ProtocolServer::GetPort() const { return _front ? _front->GetPort() : 0; }

size_t ProtocolServer::GetSessionCount() const {
    std::lock_guard lock(_mutex);
    return _sessionMap.size();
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
    // With encryption, whatever cannot be read (not Base64, a bad padding, not a JSON object with
    // an api) gets this one answer, the same bytes every time: a reply that told a bad padding
    // from bad content would let a captured message be deciphered without the key.
    const Reply unreadable{Envelope(kUndecipherable, Quoted("unreadable request")), {}};
    std::string text = requestField;
    if (IsEncrypting()) {
        std::optional<std::string> plain = ServerCipher::Decrypt(requestField, _options.aesKey, _options.aesIv);
        if (!plain) return unreadable;
        text = std::move(*plain);
    }
    // The JSON reader stops at a NUL: what follows one would go unseen.
    nlohmann::json message = text.find('\0') == std::string::npos ? nlohmann::json::parse(text, nullptr, false)
                                                                  : nlohmann::json(nlohmann::json::value_t::discarded);
    if (message.is_discarded() || !message.is_object() || !message.contains("api") || !message["api"].is_string()) {
        if (IsEncrypting()) return unreadable;
        return {Envelope(kMalformed, Quoted("malformed request")), {}};
    }
    const std::string api = message["api"].get<std::string>();
    if (_options.isRecording) {
        std::lock_guard lock(_mutex);
        _receivedList.push_back({api, text, cookieHeader});
    }
    if (api == "authorize") {
        auto uniqueId = message.find("unique_id");
        if (uniqueId == message.end() || !uniqueId->is_string() || uniqueId->get_ref<const std::string&>().empty() ||
            uniqueId->get_ref<const std::string&>().size() > kMaxUniqueIdLength)
            return {Envelope(kMalformed, Quoted("authorize needs a unique_id")), {}};
        const std::string token = NewToken();
        if (token.empty()) {
            std::fprintf(stderr, "reference-server: no random bytes for a session token\n");
            return {Envelope(kMalformed, Quoted("no session available")), {}};
        }
        {
            std::lock_guard lock(_mutex);
            _sessionMap[token] = uniqueId->get<std::string>();
            _sessionOrder.push_back(token);
            if (_sessionOrder.size() > _options.maxSessions) {
                _sessionMap.erase(_sessionOrder.front());
                _sessionOrder.pop_front();
            }
        }
        return {Envelope(0, R"({"test":"authorized"})"),
                "auth=" + token + "; Path=/; HttpOnly; " +
                    (_options.isCookieCrossSite ? "SameSite=None; Secure" : "SameSite=Lax")};
    }
    if (api == "test") {
        if (!SessionOf(cookieHeader)) return {Envelope(kNoSession, Quoted("no session")), {}};
        return {Envelope(0, "{}"), {}};
    }
    return {Envelope(kUnknownApi, Quoted("unknown api")), {}};
}

void ProtocolServer::OnPost(const httplib::Request& request, httplib::Response& response) {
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
