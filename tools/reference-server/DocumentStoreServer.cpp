#include "DocumentStoreServer.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include <httplib.h>
#include <openssl/crypto.h>
#include <nlohmann/json.hpp>

#include "CorsPolicy.h"
#include "RequestProcessor.h"

namespace {
constexpr size_t kMaxNameLength = 64;
constexpr const char* kName = "([A-Za-z0-9_.-]+)";
constexpr const char* kReadScheme = "ApiKey ";
// Requests for any index but the game's share one bucket, as wrong keys do on the game-data server.
const std::string kOtherIndexes;

void Fail(httplib::Response& response, int status, const std::string& why) {
    response.status = status;
    response.set_content(nlohmann::json{{"error", why}}.dump(), "application/json");
}

// A JSON object and nothing after it: checked without building its tree. The JSON reader stops
// at a NUL, so a NUL and what follows would be stored unseen.
bool IsJsonObject(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == '{' && text.find('\0') == std::string::npos &&
           nlohmann::json::accept(text);
}

// Compares in a time that does not depend on where the texts differ.
bool IsSameKey(const std::string& given, const std::string& key) {
    return given.size() == key.size() && CRYPTO_memcmp(given.data(), key.data(), key.size()) == 0;
}
}  // namespace

DocumentStoreServer::DocumentStoreServer(Options options)
    : _options(std::move(options)), _rateLimiter(_options.keyRatePerSecond, _options.keyRateBurst) {}

DocumentStoreServer::~DocumentStoreServer() { Stop(); }

bool DocumentStoreServer::IsName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

bool DocumentStoreServer::Start(std::string& error) {
    Stop();
    CorsPolicy cors;
    if (!cors.SetAllowedOrigins(_options.allowedOrigins, error)) return false;
    // Analytics events: a sync per document would bound the store to a few hundred a second.
    _store = GameDataStore::Create(_options.dbPath, _options.connectionCount, GameDataStore::Durability::ServerCrash);
    if (!_store->Open(error)) return false;
    if (!_options.isQuiet && !_accessLog.Open(_options.accessLogPath, error)) return false;
    _processor = std::make_unique<RequestProcessor>();
    _processor->set_payload_max_length(_options.front.maxBodyBytes);
    // The game posts JSON; a reader's page sends its key.
    cors.Install(*_processor, "GET, POST", "Content-Type, Authorization");
    const std::string collection = std::string("/") + kName + "/" + kName;
    _processor->Post(collection + "/?", [this](const httplib::Request& q, httplib::Response& r) { OnPost(q, r); });
    _processor->Get(collection + "/_count", [this](const httplib::Request& q, httplib::Response& r) { OnCount(q, r); });
    _processor->Get(collection + "/_search",
                    [this](const httplib::Request& q, httplib::Response& r) { OnSearch(q, r); });
    _processor->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty())
            Fail(response, response.status, response.status == 413 ? "body too large" : "no such route");
    });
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

void DocumentStoreServer::Stop() {
    if (_front) _front->Stop();
    _front.reset();
    _processor.reset();
    if (_store) _store->Close();
    _accessLog.Close();
}

int DocumentStoreServer::GetPort() const { return _front ? _front->GetPort() : 0; }

bool DocumentStoreServer::Admit(const httplib::Request& request, httplib::Response& response) {
    if (!IsName(request.matches[1]) || !IsName(request.matches[2])) {
        Fail(response, 400, "index and type are names of letters, digits, _, - and .");
        return false;
    }
    const std::string& index = request.matches[1];
    const bool isGameIndex = !_options.writeKey.empty() && IsSameKey(index, _options.writeKey);
    if (!_rateLimiter.Take(isGameIndex ? _options.writeKey : kOtherIndexes)) {
        Fail(response, 429, "too many requests");
        return false;
    }
    return true;
}

bool DocumentStoreServer::AdmitReader(const httplib::Request& request, httplib::Response& response) {
    if (!Admit(request, response)) return false;
    if (_options.readKey.empty()) {
        Fail(response, 403, "reading is off: the server has no read key");
        return false;
    }
    const std::string given = request.get_header_value("Authorization");
    if (!given.starts_with(kReadScheme) ||
        !IsSameKey(given.substr(std::string(kReadScheme).size()), _options.readKey)) {
        response.set_header("WWW-Authenticate", "ApiKey");
        Fail(response, 401, "reading needs the read key");
        return false;
    }
    return true;
}

void DocumentStoreServer::OnPost(const httplib::Request& request, httplib::Response& response) {
    if (!Admit(request, response)) return;
    const std::string index = request.matches[1];
    if (!_options.writeKey.empty() && !IsSameKey(index, _options.writeKey)) {
        Fail(response, 403, "this index takes no documents");
        return;
    }
    if (!IsJsonObject(request.body)) {
        Fail(response, 400, "the body is not a JSON object");
        return;
    }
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
    if (!AdmitReader(request, response)) return;
    std::string error;
    std::optional<long long> count =
        _store->CountDocuments(CollectionOf(request.matches[1], request.matches[2]), error);
    if (!count) {
        Fail(response, 500, "store failure");
        return;
    }
    response.set_content(nlohmann::json{{"count", *count}}.dump(), "application/json");
}

void DocumentStoreServer::OnSearch(const httplib::Request& request, httplib::Response& response) {
    if (!AdmitReader(request, response)) return;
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
    const std::string head = "{\"hits\":{\"total\":";
    constexpr size_t kFraming = 64;  // the reply's text around its documents, with the total
    const size_t budget = _options.maxSearchReplyBytes > kFraming ? _options.maxSearchReplyBytes - kFraming : 0;
    std::optional<long long> count = _store->CountDocuments(collection, error);
    // Each hit adds its framing to the document: counted in the store's bound.
    std::optional<std::vector<std::string>> documents = _store->GetDocuments(collection, size, budget, 16, error);
    if (!count || !documents) {
        Fail(response, 500, "store failure");
        return;
    }
    // Documents were stored as JSON objects: copied into the reply as they are, never parsed
    // into a tree (a large one takes many times its size as one).
    std::string body = head + std::to_string(*count) + ",\"hits\":[";
    bool isFirst = true;
    for (const std::string& text : *documents) {
        if (!isFirst) body += ',';
        isFirst = false;
        body += "{\"_source\":";
        if (IsJsonObject(text)) {
            body += text;
        } else {
            body += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        body += '}';
    }
    body += "]}}";
    response.set_content(body, "application/json");
}
