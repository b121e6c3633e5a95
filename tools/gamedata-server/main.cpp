// gamedata-server: the reference game-data server.
//     gamedata-server --app-key KEY [--port 8787] [--db gamedata.sqlite] [--host 127.0.0.1]
//                     [--max-body BYTES] [--quiet]
// The application key may come from the environment variable GAMEDATA_APP_KEY instead.
// Runs until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <pthread.h>

#include "GameDataServer.h"

namespace {
void PrintUsage() {
    std::fprintf(stderr,
                 "usage: gamedata-server --app-key KEY [--port N] [--db FILE] [--host ADDRESS] [--max-body BYTES] "
                 "[--quiet]\n"
                 "  --app-key   key every request must carry (or set GAMEDATA_APP_KEY)\n"
                 "  --port      port to listen on (default 8787; 0 picks a free one)\n"
                 "  --db        SQLite file of the stored data (default gamedata.sqlite)\n"
                 "  --host      address to listen on (default 127.0.0.1)\n"
                 "  --max-body  largest accepted request body in bytes (default 262144)\n"
                 "  --quiet     no line per request\n");
}

bool ParseNumber(const char* text, long long low, long long high, long long& out) {
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (!end || *end != '\0' || end == text || value < low || value > high) return false;
    out = value;
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    GameDataServer::Options options;
    if (const char* key = std::getenv("GAMEDATA_APP_KEY")) options.appKey = key;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long long number = 0;
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else if (arg == "--quiet") {
            options.isQuiet = true;
        } else if (arg == "--app-key" && hasValue) {
            options.appKey = argv[++i];
        } else if (arg == "--db" && hasValue) {
            options.dbPath = argv[++i];
        } else if (arg == "--host" && hasValue) {
            options.host = argv[++i];
        } else if (arg == "--port" && hasValue && ParseNumber(argv[i + 1], 0, 65535, number)) {
            options.port = static_cast<int>(number);
            ++i;
        } else if (arg == "--max-body" && hasValue && ParseNumber(argv[i + 1], 1, 1LL << 30, number)) {
            options.maxBodyBytes = static_cast<size_t>(number);
            ++i;
        } else {
            std::fprintf(stderr, "gamedata-server: bad option \"%s\"\n", arg.c_str());
            PrintUsage();
            return 2;
        }
    }
    if (options.appKey.empty()) {
        std::fprintf(stderr, "gamedata-server: no application key: pass --app-key or set GAMEDATA_APP_KEY\n");
        return 2;
    }

    // The serving threads inherit the blocked signals; the main thread waits for them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    GameDataServer server(options);
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "gamedata-server: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "gamedata-server: listening on http://%s:%d/ (store \"%s\")\n", options.host.c_str(),
                 server.GetPort(), options.dbPath.c_str());
    int signal = 0;
    sigwait(&signals, &signal);
    std::fprintf(stderr, "gamedata-server: stopping\n");
    server.Stop();
    return 0;
}
