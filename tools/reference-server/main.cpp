// reference-server: the reference servers of the game's web clients.
//     reference-server --role protocol [--port 8789] [--encrypt] [--cookie-cross-site] [common options]
//     reference-server --role docstore [--port 8788] [--db documents.sqlite | postgresql://...]
//                      [--write-key KEY] [--read-key KEY] [common options]
//     common options: [--host 127.0.0.1] [--allowed-origins LIST] [--request-timeout MS]
//                     [--max-connections N] [--max-per-address N] [--ipv4-prefix BITS]
//                     [--address-rate N] [--address-burst N] [--access-log FILE] [--quiet]
// With --encrypt the protocol server deciphers requests and enciphers replies with the AES key
// and vector of the environment variables PROTOCOL_AES_KEY (32 bytes) and PROTOCOL_AES_IV (16
// bytes), kept out of the process list. The store address may come from DOCSTORE_DB, the keys
// from DOCSTORE_WRITE_KEY and DOCSTORE_READ_KEY, the origins from REFERENCE_ALLOWED_ORIGINS.
// Runs until SIGINT or SIGTERM.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DocumentStoreServer.h"
#include "GameDataStore.h"
#include "ProtocolServer.h"
#include "ServerCommandLine.h"

namespace {
void PrintUsage() {
    std::fprintf(stderr,
                 "usage: reference-server --role protocol|docstore [--port N] [--host ADDRESS] [options]\n"
                 "  --role              protocol: the JSON game server (authorize, test, GET /ping)\n"
                 "                      docstore: the analytics document store (/{index}/{type}/)\n"
                 "  --port              port to listen on (protocol 8789, docstore 8788; 0 picks a free one)\n"
                 "  --host              address to listen on (default 127.0.0.1)\n"
                 "  --encrypt           protocol: AES of requests and replies, key and vector from\n"
                 "                      PROTOCOL_AES_KEY and PROTOCOL_AES_IV\n"
                 "  --cookie-cross-site protocol: the session cookie with SameSite=None; Secure, for\n"
                 "                      pages of another site over https (default SameSite=Lax)\n"
                 "  --db                docstore: SQLite file (default documents.sqlite) or a PostgreSQL\n"
                 "                      URI or keyword string (or set DOCSTORE_DB)\n"
                 "  --write-key         docstore: the game's application key, the one index that takes\n"
                 "                      documents (or set DOCSTORE_WRITE_KEY; default: any index)\n"
                 "  --read-key          docstore: the key _count and _search need, sent as\n"
                 "                      \"Authorization: ApiKey KEY\" (or set DOCSTORE_READ_KEY;\n"
                 "                      default: no reading)\n"
                 "  --allowed-origins   origins of web pages let in by CORS, comma-separated (default\n"
                 "                      none; or set REFERENCE_ALLOWED_ORIGINS; \"*\" is refused)\n"
                 "  --request-timeout   time for a whole request to arrive, in ms (default 10000)\n"
                 "  --max-connections   connections open at once (default 1024)\n"
                 "  --max-per-address   connections open at once from one address group (default 32)\n"
                 "  --ipv4-prefix       bits of an IPv4 address that make its group (default 24); IPv6 /64\n"
                 "  --address-rate, --address-burst  requests per second and at once per address\n"
                 "                      group (default 50 and 100; rate 0: no limit)\n"
                 "  --access-log        file the access log is appended to (default: stderr)\n"
                 "  --quiet             no access log\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string role;
    std::string host = "127.0.0.1";
    int port = -1;
    bool isEncrypt = false;
    bool isCookieCrossSite = false;
    bool isQuiet = false;
    std::string accessLog;
    std::string db = "documents.sqlite";
    std::string writeKey, readKey, origins;
    ConnectionFront::Limits limits{.maxBodyBytes = 64 * 1024};
    if (const char* value = std::getenv("DOCSTORE_DB")) db = value;
    if (const char* value = std::getenv("DOCSTORE_WRITE_KEY")) writeKey = value;
    if (const char* value = std::getenv("DOCSTORE_READ_KEY")) readKey = value;
    if (const char* value = std::getenv("REFERENCE_ALLOWED_ORIGINS")) origins = value;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long long number = 0;
        if (const int taken = ServerCommandLine::ReadFrontOption(argc, argv, i, limits)) {
            i += taken - 1;
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else if (arg == "--role" && hasValue) {
            role = argv[++i];
        } else if (arg == "--host" && hasValue) {
            host = argv[++i];
        } else if (arg == "--port" && hasValue && ServerCommandLine::ParseNumber(argv[i + 1], 0, 65535, number)) {
            port = static_cast<int>(number);
            ++i;
        } else if (arg == "--encrypt") {
            isEncrypt = true;
        } else if (arg == "--cookie-cross-site") {
            isCookieCrossSite = true;
        } else if (arg == "--db" && hasValue) {
            db = argv[++i];
        } else if (arg == "--write-key" && hasValue) {
            writeKey = argv[++i];
        } else if (arg == "--read-key" && hasValue) {
            readKey = argv[++i];
        } else if (arg == "--allowed-origins" && hasValue) {
            origins = argv[++i];
        } else if (arg == "--access-log" && hasValue) {
            accessLog = argv[++i];
        } else if (arg == "--quiet") {
            isQuiet = true;
        } else {
            std::fprintf(stderr, "reference-server: bad option \"%s\"\n", arg.c_str());
            PrintUsage();
            return 2;
        }
    }
    if (role != "protocol" && role != "docstore") {
        std::fprintf(stderr, "reference-server: --role protocol or --role docstore\n");
        PrintUsage();
        return 2;
    }

    ServerCommandLine::FitDescriptorLimit("reference-server", limits.maxConnections);
    const sigset_t signals = ServerCommandLine::BlockStopSignals();

    std::string error;
    std::unique_ptr<ProtocolServer> protocol;
    std::unique_ptr<DocumentStoreServer> docstore;
    int boundPort = 0;
    std::string what;
    if (role == "protocol") {
        ProtocolServer::Options options;
        options.host = host;
        if (port >= 0) options.port = port;
        options.isQuiet = isQuiet;
        options.accessLogPath = accessLog;
        options.allowedOrigins = origins;
        options.isCookieCrossSite = isCookieCrossSite;
        options.front = limits;
        if (isEncrypt) {
            const char* key = std::getenv("PROTOCOL_AES_KEY");
            const char* iv = std::getenv("PROTOCOL_AES_IV");
            if (!key || !iv) {
                std::fprintf(stderr, "reference-server: --encrypt needs PROTOCOL_AES_KEY and PROTOCOL_AES_IV\n");
                return 2;
            }
            options.aesKey = key;
            options.aesIv = iv;
        }
        protocol = std::make_unique<ProtocolServer>(options);
        if (!protocol->Start(error)) {
            std::fprintf(stderr, "reference-server: %s\n", error.c_str());
            return 1;
        }
        boundPort = protocol->GetPort();
        what = isEncrypt ? "protocol server, encrypted," : "protocol server";
    } else {
        DocumentStoreServer::Options options;
        options.host = host;
        if (port >= 0) options.port = port;
        options.dbPath = db;
        options.writeKey = writeKey;
        options.readKey = readKey;
        options.isQuiet = isQuiet;
        options.accessLogPath = accessLog;
        options.allowedOrigins = origins;
        options.front = limits;
        if (writeKey.empty()) std::fprintf(stderr, "reference-server: no --write-key: every index takes documents\n");
        if (readKey.empty()) std::fprintf(stderr, "reference-server: no --read-key: _count and _search are off\n");
        docstore = std::make_unique<DocumentStoreServer>(options);
        if (!docstore->Start(error)) {
            std::fprintf(stderr, "reference-server: %s\n", error.c_str());
            return 1;
        }
        boundPort = docstore->GetPort();
        what = "document store \"" + docstore->DescribeStore() + "\"";
    }
    const std::string shownHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    std::fprintf(stderr, "reference-server: %s listening on http://%s:%d/\n", what.c_str(), shownHost.c_str(),
                 boundPort);
    ServerCommandLine::WaitForStop(signals);
    std::fprintf(stderr, "reference-server: stopping\n");
    if (protocol) protocol->Stop();
    if (docstore) docstore->Stop();
    return 0;
}
