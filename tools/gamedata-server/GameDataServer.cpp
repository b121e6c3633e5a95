#include "GameDataServer.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include <nlohmann/json.hpp>

#include "ConnectionFront.h"
#include "CorsPolicy.h"
#include "RateLimiter.h"
#include "RequestFrame.h"
#include "RequestProcessor.h"

namespace {
const std::string kError = "\"error\"";
const std::string kSuccess = "\"success\"";
// Requests with any key but the right one share one bucket, so guessing keys is limited as a
// whole and cannot crowd out the game's own key.
const std::string kOtherKeys;
constexpr size_t kMaxHeaderBytes = 8192;
}  // namespace

GameDataServer::GameDataServer(Options options) : _options(std::move(options)) {}

GameDataServer::~GameDataServer() { Stop(); }

void GameDataServer::SetObserver(Observer observer) {
    std::lock_guard lock(_observerMutex);
    _observer = std::move(observer);
}

int GameDataServer::WorkerCount() const {
    if (_options.workerCount > 0) return _options.workerCount;
    return std::max(4, static_cast<int>(std::thread::hardware_concurrency()));
}

int GameDataServer::GetPort() const { return _front ? _front->GetPort() : 0; }

std::string GameDataServer::DescribeStore() const {
    return _store ? _store->Describe() : GameDataStore::Redact(_options.dbPath);
}

GameDataServer::Reply GameDataServer::Handle(const std::string& body) {
    // The JSON reader stops at a NUL: what follows one would go unseen.
    if (body.find('\0') != std::string::npos) return {400, kError};
    nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
    if (!request.is_object()) return {400, kError};
    auto appKey = request.find("appkey");
    auto userName = request.find("username");
    auto order = request.find("order");
    if (appKey == request.end() || !appKey->is_string() || userName == request.end() || !userName->is_string() ||
        userName->get_ref<const std::string&>().empty() || order == request.end() || !order->is_number_integer())
        return {400, kError};
    const bool isKnownKey = appKey->get_ref<const std::string&>() == _options.appKey;
    if (_rateLimiter && !_rateLimiter->Take(isKnownKey ? _options.appKey : kOtherKeys)) return {429, kError};
    if (!isKnownKey) return {403, kError};
    if (!_store) return {500, kError};

    const std::string& name = userName->get_ref<const std::string&>();
    std::string error;
    switch (order->get<int64_t>()) {
        case 0: {
            auto data = request.find("data");
            if (data == request.end() || !data->is_string()) return {400, kError};
            if (!_store->Put(_options.appKey, name, data->get_ref<const std::string&>(), error)) {
                std::fprintf(stderr, "gamedata-server: store failed: %s\n", error.c_str());
                return {500, kError};
            }
            return {200, kSuccess};
        }
        case 1: {
            std::optional<std::string> data = _store->Get(_options.appKey, name, error);
            if (!error.empty()) {
                std::fprintf(stderr, "gamedata-server: fetch failed: %s\n", error.c_str());
                return {500, kError};
            }
            if (!data) return {200, kError};
            // A text that is not UTF-8 (put into the database by other means) is sent with
            // replacement characters rather than failing the reply.
            return {200, nlohmann::json(*data).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
        }
        default: return {400, kError};
    }
}

void GameDataServer::Notify(const std::string& method, const std::string& target, const std::string& body, int status,
                            const std::string& reply) {
    std::lock_guard lock(_observerMutex);
    if (_observer) _observer({method, target, body, status, reply});
}

bool GameDataServer::Open(std::string& error) {
    Stop();
    if (_options.appKey.empty()) {
        error = "no application key given";
        return false;
    }
    _store = GameDataStore::Create(_options.dbPath, WorkerCount());
    if (!_store->Open(error)) {
        _store.reset();
        return false;
    }
    std::optional<long long> adopted = _store->AdoptUnkeyedRecords(_options.appKey, error);
    if (!adopted) {
        error = "cannot move the records of before application keys: " + error;
        _store.reset();
        return false;
    }
    if (*adopted > 0)
        std::fprintf(stderr,
                     "gamedata-server: %lld records stored before records were kept per application key "
                     "are now this key's\n",
                     *adopted);
    CorsPolicy cors;
    if (!cors.SetAllowedOrigins(_options.allowedOrigins, error)) return false;
    _rateLimiter = std::make_unique<RateLimiter>(_options.ratePerSecond, _options.rateBurst);
    _processor = std::make_unique<RequestProcessor>();
    _processor->set_payload_max_length(_options.maxBodyBytes);
    // The game's store and fetch are JSON bodies: a page's fetch asks first.
    cors.Install(*_processor, "POST", "Content-Type");
    _processor->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Reply reply = Handle(request.body);
        response.status = reply.status;
        response.set_content(reply.text, "application/json");
        Notify(request.method, request.target, request.body, reply.status, reply.text);
    });
    // Any other method, and requests refused before routing.
    _processor->set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (!response.body.empty()) return;  // a refusal of Handle, already answered
        if (response.status == 404) response.status = 405;
        response.set_content(kError, "application/json");
        Notify(request.method, request.target, "", response.status, kError);
    });
    return true;
}

bool GameDataServer::Start(std::string& error) {
    if (!Open(error)) return false;
    if (!_options.isQuiet && !_accessLog.Open(_options.accessLogPath, error)) {
        Stop();
        return false;
    }
    ConnectionFront::Limits limits;
    limits.requestTimeoutMs = _options.requestTimeoutMs;
    limits.maxConnections = _options.maxConnections;
    limits.maxPerAddress = _options.maxConnectionsPerAddress;
    limits.ipv4PrefixBits = _options.ipv4PrefixBits;
    limits.ratePerSecond = _options.addressRatePerSecond;
    limits.rateBurst = _options.addressRateBurst;
    limits.maxHeaderBytes = kMaxHeaderBytes;
    limits.maxBodyBytes = _options.maxBodyBytes;
    limits.workerCount = static_cast<size_t>(WorkerCount());
    _front = std::make_unique<ConnectionFront>(
        limits,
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

void GameDataServer::Stop() {
    if (_front) _front->Stop();
    _front.reset();
    _accessLog.Close();
    _processor.reset();
    if (_store) _store->Close();
    _store.reset();
    _rateLimiter.reset();
}

std::string GameDataServer::HandleRequest(const std::string& bytes, const std::string& address) {
    if (!_processor) return ConnectionFront::ErrorReply(503);
    const RequestFrame frame = RequestFrame::Read(bytes, kMaxHeaderBytes, _options.maxBodyBytes);
    if (frame.state == RequestFrame::State::Refused) return ConnectionFront::ErrorReply(frame.refusalStatus);
    if (frame.state == RequestFrame::State::Incomplete) return ConnectionFront::ErrorReply(408);
    std::string reply = _processor->Process(RequestFrame::Complete(bytes, frame), address, 0);
    return reply.empty() ? ConnectionFront::ErrorReply(400) : reply;
}
