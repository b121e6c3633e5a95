// gamedata-server: the reference game-data server.
//     gamedata-server --app-key KEY [--port 8787] [--db gamedata.sqlite | postgresql://...]
//                     [--host 127.0.0.1] [--max-body BYTES] [--request-timeout MS]
//                     [--max-connections N] [--max-per-address N] [--ipv4-prefix BITS]
//                     [--address-rate N] [--address-burst N] [--rate N] [--burst N]
//                     [--workers N] [--access-log FILE] [--quiet] [--allowed-origins LIST]
// The application key may come from the environment variable GAMEDATA_APP_KEY instead, the
// store address from GAMEDATA_DB (a password kept out of the process list; libpq also reads
// PGPASSWORD and ~/.pgpass). Runs until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <pthread.h>
#include <sys/resource.h>

#include "ConnectionFront.h"
#include "GameDataServer.h"

namespace {
void PrintUsage() {
    std::fprintf(stderr,
                 "usage: gamedata-server --app-key KEY [--port N] [--db FILE|postgresql://...] [--host ADDRESS]\n"
                 "                       [--max-body BYTES] [--request-timeout MS] [--max-connections N]\n"
                 "                       [--max-per-address N] [--ipv4-prefix BITS] [--address-rate N]\n"
                 "                       [--address-burst N] [--rate N] [--burst N] [--workers N]\n"
                 "                       [--access-log FILE] [--quiet]\n"
                 "  --app-key          key every request must carry (or set GAMEDATA_APP_KEY)\n"
                 "  --port             port to listen on (default 8787; 0 picks a free one)\n"
                 "  --db               SQLite file (default gamedata.sqlite) or a PostgreSQL URI, which\n"
                 "                     several server processes may share (or set GAMEDATA_DB)\n"
                 "  --host             address to listen on (default 127.0.0.1)\n"
                 "  --max-body         largest accepted request body in bytes (default 262144)\n"
                 "  --request-timeout  time for a whole request to arrive, in ms (default 10000)\n"
                 "  --max-connections  connections open at once (default 1024)\n"
                 "  --max-per-address  connections open at once from one address group (default 32;\n"
                 "                     0: no cap; behind a proxy, cap at the proxy)\n"
                 "  --ipv4-prefix      bits of an IPv4 address that make its group (default 24;\n"
                 "                     32: each address apart); IPv6 addresses group by /64\n"
                 "  --address-rate, --address-burst  requests per second and at once per address\n"
                 "                     group (default 50 and 100; rate 0: no limit)\n"
                 "  --rate, --burst    requests per second and at once per application key\n"
                 "                     (default 1000 and 2000; rate 0: no limit)\n"
                 "  --workers          request threads and database connections (default: per core)\n"
                 "  --access-log       file the access log is appended to (default: stderr)\n"
                 "  --quiet            no access log\n"
                 "  --allowed-origins  origins of web pages let in by CORS, comma-separated\n"
                 "                     (\"http://127.0.0.1:8080\"; default none; or set\n"
                 "                     GAMEDATA_ALLOWED_ORIGINS; \"*\" is refused)\n");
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
    if (const char* db = std::getenv("GAMEDATA_DB")) options.dbPath = db;
    if (const char* origins = std::getenv("GAMEDATA_ALLOWED_ORIGINS")) options.allowedOrigins = origins;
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
        } else if (arg == "--access-log" && hasValue) {
            options.accessLogPath = argv[++i];
        } else if (arg == "--allowed-origins" && hasValue) {
            options.allowedOrigins = argv[++i];
        } else if (arg == "--host" && hasValue) {
            options.host = argv[++i];
        } else if (arg == "--port" && hasValue && ParseNumber(argv[i + 1], 0, 65535, number)) {
            options.port = static_cast<int>(number);
            ++i;
        } else if (arg == "--max-body" && hasValue && ParseNumber(argv[i + 1], 1, 1LL << 30, number)) {
            options.maxBodyBytes = static_cast<size_t>(number);
            ++i;
        } else if (arg == "--request-timeout" && hasValue && ParseNumber(argv[i + 1], 100, 600000, number)) {
            options.requestTimeoutMs = static_cast<int>(number);
            ++i;
        } else if (arg == "--max-connections" && hasValue && ParseNumber(argv[i + 1], 1, 1000000, number)) {
            options.maxConnections = static_cast<size_t>(number);
            ++i;
        } else if (arg == "--max-per-address" && hasValue && ParseNumber(argv[i + 1], 0, 1000000, number)) {
            options.maxConnectionsPerAddress = static_cast<size_t>(number);
            ++i;
        } else if (arg == "--ipv4-prefix" && hasValue && ParseNumber(argv[i + 1], 8, 32, number)) {
            options.ipv4PrefixBits = static_cast<int>(number);
            ++i;
        } else if (arg == "--address-rate" && hasValue && ParseNumber(argv[i + 1], 0, 100000000, number)) {
            options.addressRatePerSecond = static_cast<double>(number);
            ++i;
        } else if (arg == "--address-burst" && hasValue && ParseNumber(argv[i + 1], 1, 100000000, number)) {
            options.addressRateBurst = static_cast<double>(number);
            ++i;
        } else if (arg == "--rate" && hasValue && ParseNumber(argv[i + 1], 0, 100000000, number)) {
            options.ratePerSecond = static_cast<double>(number);
            ++i;
        } else if (arg == "--burst" && hasValue && ParseNumber(argv[i + 1], 1, 100000000, number)) {
            options.rateBurst = static_cast<double>(number);
            ++i;
        } else if (arg == "--workers" && hasValue && ParseNumber(argv[i + 1], 1, 1024, number)) {
            options.workerCount = static_cast<int>(number);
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

    // Every open connection is a descriptor: take what the hard limit allows.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    getrlimit(RLIMIT_NOFILE, &files);
    // The cap, its margin (ConnectionFront::MarginOf) and 64 more for the store and the log.
    if (files.rlim_cur != RLIM_INFINITY &&
        options.maxConnections + ConnectionFront::MarginOf(options.maxConnections) + 64 > files.rlim_cur) {
        options.maxConnections = files.rlim_cur > 200 ? (files.rlim_cur - 64) * 16 / 17 : 64;
        std::fprintf(stderr, "gamedata-server: at most %zu connections (descriptor limit %llu)\n",
                     options.maxConnections, static_cast<unsigned long long>(files.rlim_cur));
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
    const bool isIpv6 = options.host.find(':') != std::string::npos;
    const std::string host = isIpv6 ? "[" + options.host + "]" : options.host;
    std::fprintf(stderr, "gamedata-server: listening on http://%s:%d/ (store \"%s\")\n", host.c_str(),
                 server.GetPort(), server.DescribeStore().c_str());
    int signal = 0;
    sigwait(&signals, &signal);
    std::fprintf(stderr, "gamedata-server: stopping\n");
    server.Stop();
    return 0;
}
