#include "GameDataServer.h"

#include <chrono>
#include <cstdio>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {
const std::string kError = "\"error\"";
const std::string kSuccess = "\"success\"";

}  // namespace

GameDataServer::GameDataServer(Options options) : _options(std::move(options)) {}

GameDataServer::~GameDataServer() { Stop(); }

void GameDataServer::SetObserver(Observer observer) {
    std::lock_guard lock(_observerMutex);
    _observer = std::move(observer);
}

GameDataServer::Reply GameDataServer::Handle(const std::string& body) {
    nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
    if (!request.is_object()) return {400, kError};
    auto appKey = request.find("appkey");
    auto userName = request.find("username");
    auto order = request.find("order");
    if (appKey == request.end() || !appKey->is_string() || userName == request.end() || !userName->is_string() ||
        userName->get_ref<const std::string&>().empty() || order == request.end() || !order->is_number_integer())
        return {400, kError};
    if (appKey->get_ref<const std::string&>() != _options.appKey) return {403, kError};

    const std::string& name = userName->get_ref<const std::string&>();
    std::string error;
    switch (order->get<int64_t>()) {
        case 0: {
            auto data = request.find("data");
            if (data == request.end() || !data->is_string()) return {400, kError};
            if (!_store.Put(name, data->get_ref<const std::string&>(), error)) {
                std::fprintf(stderr, "gamedata-server: store failed: %s\n", error.c_str());
                return {500, kError};
            }
            return {200, kSuccess};
        }
        case 1: {
            std::optional<std::string> data = _store.Get(name, error);
            if (!error.empty()) {
                std::fprintf(stderr, "gamedata-server: fetch failed: %s\n", error.c_str());
                return {500, kError};
            }
            if (!data) return {200, kError};
            return {200, nlohmann::json(*data).dump()};
        }
        default:
            return {400, kError};
    }
}

void GameDataServer::Serve(const std::string& method, const std::string& target, const std::string& body,
                           int status, const std::string& reply) {
    if (!_options.isQuiet)
        std::fprintf(stderr, "gamedata-server: %s %s -> %d (%zu bytes in)\n", method.c_str(), target.c_str(), status,
                     body.size());
    std::lock_guard lock(_observerMutex);
    if (_observer) _observer({method, target, body, status, reply});
}

bool GameDataServer::Start(std::string& error) {
    Stop();
    if (_options.appKey.empty()) {
        error = "no application key given";
        return false;
    }
    if (!_store.Open(_options.dbPath, error)) return false;

    _server = std::make_unique<httplib::Server>();
    _server->set_payload_max_length(_options.maxBodyBytes);
    // One request per connection: clients save now and then, and an idle kept-alive connection
    // would hold Stop up for the keep-alive time.
    _server->set_keep_alive_max_count(1);
    _server->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Reply reply = Handle(request.body);
        response.status = reply.status;
        response.set_content(reply.text, "application/json");
        Serve(request.method, request.target, request.body, reply.status, reply.text);
    });
    // Any other method, and requests the server refused before routing (a body over the bound).
    _server->set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (!response.body.empty()) return;  // a refusal of Handle, already answered
        if (response.status == 404) response.status = 405;
        response.set_content(kError, "application/json");
        Serve(request.method, request.target, "", response.status, kError);
    });

    if (_options.port == 0) {
        _port = _server->bind_to_any_port(_options.host);
    } else {
        _port = _server->bind_to_port(_options.host, _options.port) ? _options.port : -1;
    }
    if (_port <= 0) {
        error = "cannot listen on " + _options.host + ":" + std::to_string(_options.port);
        _server.reset();
        _store.Close();
        _port = 0;
        return false;
    }
    _thread = std::thread([server = _server.get()] { server->listen_after_bind(); });
    // stop() is ignored until the loop runs, so a quick Stop would leave the thread listening.
    for (int i = 0; i < 2000 && !_server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void GameDataServer::Stop() {
    if (_server) _server->stop();
    if (_thread.joinable()) _thread.join();
    _server.reset();
    _store.Close();
    _port = 0;
}
