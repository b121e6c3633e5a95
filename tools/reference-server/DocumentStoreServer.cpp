#include "DocumentStoreServer.h"

#include <chrono>
#include <thread>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServerAccessLog.h"
#include "ServerListen.h"

namespace {
constexpr size_t kMaxNameLength = 64;
constexpr const char* kName = "([A-Za-z0-9_.-]+)";

void Fail(httplib::Response& response, int status, const std::string& why) {
    response.status = status;
    response.set_content(nlohmann::json{{"error", why}}.dump(), "application/json");
}
}  // namespace

DocumentStoreServer::DocumentStoreServer(Options options)
    : _options(std::move(options)), _rateLimiter(_options.ratePerSecond, _options.rateBurst) {}

DocumentStoreServer::~DocumentStoreServer() { Stop(); }

bool DocumentStoreServer::IsName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

bool DocumentStoreServer::Start(std::string& error) {
    _store = GameDataStore::Create(_options.dbPath, _options.connectionCount);
    if (!_store->Open(error)) return false;
    if (!_options.isQuiet && !_accessLog.Open(_options.accessLogPath, error)) return false;
    _server = std::make_unique<httplib::Server>();
    _server->set_payload_max_length(_options.maxBodyBytes);
    _server->set_read_timeout(10, 0);
    _server->set_write_timeout(10, 0);
    // One request per connection: a client's idle connection never holds a worker (or Stop).
    _server->set_keep_alive_max_count(1);
    const std::string collection = std::string("/") + kName + "/" + kName;
    _server->Post(collection + "/?", [this](const httplib::Request& q, httplib::Response& r) { OnPost(q, r); });
    _server->Get(collection + "/_count", [this](const httplib::Request& q, httplib::Response& r) { OnCount(q, r); });
    _server->Get(collection + "/_search", [this](const httplib::Request& q, httplib::Response& r) { OnSearch(q, r); });
    _server->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty()) Fail(response, response.status, response.status == 413 ? "body too large" : "no such route");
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

void DocumentStoreServer::Stop() {
    if (_server) _server->stop();
    if (_thread.joinable()) _thread.join();
    _server.reset();
    if (_store) _store->Close();
    _accessLog.Close();
}

bool DocumentStoreServer::Admit(const httplib::Request& request, httplib::Response& response) {
    if (!IsName(request.matches[1]) || !IsName(request.matches[2])) {
        Fail(response, 400, "index and type are names of letters, digits, _, - and .");
        return false;
    }
    if (!_rateLimiter.Take(request.remote_addr)) {
        Fail(response, 429, "too many requests");
        return false;
    }
    return true;
}

void DocumentStoreServer::OnPost(const httplib::Request& request, httplib::Response& response) {
    if (!Admit(request, response)) return;
    nlohmann::json document = nlohmann::json::parse(request.body, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Fail(response, 400, "the body is not a JSON object");
        return;
    }
    const std::string index = request.matches[1];
    const std::string type = request.matches[2];
    std::string error;
    if (!_store->AddDocument(CollectionOf(index, type), request.body, error)) {
        Fail(response, 500, "store failure");
        std::fprintf(stderr, "reference-server: cannot store a document: %s\n", error.c_str());
        return;
    }
    response.status = 201;
    response.set_content(nlohmann::json{{"_index", index}, {"_type", type}, {"result", "created"}}.dump(),
                         "application/json");
}

void DocumentStoreServer::OnCount(const httplib::Request& request, httplib::Response& response) {
    if (!Admit(request, response)) return;
    std::string error;
    std::optional<long long> count = _store->CountDocuments(CollectionOf(request.matches[1], request.matches[2]), error);
    if (!count) {
        Fail(response, 500, "store failure");
        return;
    }
    response.set_content(nlohmann::json{{"count", *count}}.dump(), "application/json");
}

void DocumentStoreServer::OnSearch(const httplib::Request& request, httplib::Response& response) {
    if (!Admit(request, response)) return;
    int size = kDefaultSearchSize;
    if (request.has_param("size")) {
        const std::string text = request.get_param_value("size");
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || value < 0 || value > kMaxSearchSize) {
            Fail(response, 400, "size is a number from 0 to " + std::to_string(kMaxSearchSize));
            return;
        }
        size = static_cast<int>(value);
    }
    const std::string collection = CollectionOf(request.matches[1], request.matches[2]);
    std::string error;
    std::optional<long long> count = _store->CountDocuments(collection, error);
    std::optional<std::vector<std::string>> documents = _store->GetDocuments(collection, size, error);
    if (!count || !documents) {
        Fail(response, 500, "store failure");
        return;
    }
    nlohmann::ordered_json hits = nlohmann::ordered_json::array();
    for (const std::string& text : *documents) {
        nlohmann::ordered_json source = nlohmann::ordered_json::parse(text, nullptr, false);
        hits.push_back({{"_source", source.is_discarded() ? nlohmann::ordered_json(text) : source}});
    }
    nlohmann::ordered_json body;
    body["hits"]["total"] = *count;
    body["hits"]["hits"] = std::move(hits);
    response.set_content(body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), "application/json");
}
