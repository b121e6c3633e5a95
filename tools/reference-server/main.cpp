// reference-server: the reference servers of the game's web clients.
//     reference-server --role protocol [--port 8789] [--host 127.0.0.1] [--encrypt]
//                      [--access-log FILE] [--quiet]
//     reference-server --role docstore [--port 8788] [--host 127.0.0.1]
//                      [--db documents.sqlite | postgresql://...] [--access-log FILE] [--quiet]
// With --encrypt the protocol server deciphers requests and enciphers replies with the AES key
// and vector of the environment variables PROTOCOL_AES_KEY (32 bytes) and PROTOCOL_AES_IV (16
// bytes), kept out of the process list. The store address may come from DOCSTORE_DB instead.
// Runs until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <pthread.h>

#include "DocumentStoreServer.h"
#include "ProtocolServer.h"

namespace {
void PrintUsage() {
    std::fprintf(stderr,
                 "usage: reference-server --role protocol|docstore [--port N] [--host ADDRESS]\n"
                 "                        [--encrypt] [--db FILE|postgresql://...] [--access-log FILE] [--quiet]\n"
                 "  --role        protocol: the JSON game server (authorize, test, GET /ping)\n"
                 "                docstore: the analytics document store (/{index}/{type}/)\n"
                 "  --port        port to listen on (protocol 8789, docstore 8788; 0 picks a free one)\n"
                 "  --host        address to listen on (default 127.0.0.1)\n"
                 "  --encrypt     protocol: AES of requests and replies, key and vector from\n"
                 "                PROTOCOL_AES_KEY and PROTOCOL_AES_IV\n"
                 "  --db          docstore: SQLite file (default documents.sqlite) or a PostgreSQL URI\n"
                 "                (or set DOCSTORE_DB)\n"
                 "  --access-log  file the access log is appended to (default: stderr)\n"
                 "  --quiet       no access log\n");
}
}  // namespace

int main(int argc, char** argv) {
    std::string role;
    std::string host = "127.0.0.1";
    int port = -1;
    bool isEncrypt = false;
    bool isQuiet = false;
    std::string accessLog;
    std::string db = "documents.sqlite";
    if (const char* value = std::getenv("DOCSTORE_DB")) db = value;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else if (arg == "--role" && hasValue) {
            role = argv[++i];
        } else if (arg == "--host" && hasValue) {
            host = argv[++i];
        } else if (arg == "--port" && hasValue) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 0 || value > 65535) {
                std::fprintf(stderr, "reference-server: bad port \"%s\"\n", argv[i]);
                return 2;
            }
            port = static_cast<int>(value);
        } else if (arg == "--encrypt") {
            isEncrypt = true;
        } else if (arg == "--db" && hasValue) {
            db = argv[++i];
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

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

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
        what = isEncrypt ? "protocol server, encrypted" : "protocol server";
    } else {
        DocumentStoreServer::Options options;
        options.host = host;
        if (port >= 0) options.port = port;
        options.dbPath = db;
        options.isQuiet = isQuiet;
        options.accessLogPath = accessLog;
        docstore = std::make_unique<DocumentStoreServer>(options);
        if (!docstore->Start(error)) {
            std::fprintf(stderr, "reference-server: %s\n", error.c_str());
            return 1;
        }
        boundPort = docstore->GetPort();
        what = "document store \"" + docstore->DescribeStore() + "\"";
    }
    const std::string shownHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    std::fprintf(stderr, "reference-server: %s listening on http://%s:%d/\n", what.c_str(), shownHost.c_str(), boundPort);
    int signal = 0;
    sigwait(&signals, &signal);
    std::fprintf(stderr, "reference-server: stopping\n");
    if (protocol) protocol->Stop();
    if (docstore) docstore->Stop();
    return 0;
}
