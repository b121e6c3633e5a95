// gamedata-server: the reference game-data server.
//     gamedata-server --app-key KEY [--port 8787] [--db gamedata.sqlite | postgresql://...]
//                     [--host 127.0.0.1] [--max-body BYTES] [--request-timeout MS]
//                     [--max-connections N] [--max-per-address N] [--ipv4-prefix BITS]
//                     [--address-rate N] [--address-burst N] [--rate N] [--burst N]
//                     [--workers N] [--access-log FILE] [--quiet] [--allowed-origins LIST]
// The application key may come from the environment variable GAMEDATA_APP_KEY instead, the
// store address from GAMEDATA_DB (a password kept out of the process list; libpq also reads
// PGPASSWORD and ~/.pgpass). Runs until SIGINT or SIGTERM.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameDataServer.h"
#include "ServerCommandLine.h"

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

}  // namespace

int main(int argc, char** argv) {
    GameDataServer::Options options;
    ConnectionFront::Limits limits{.requestTimeoutMs = options.requestTimeoutMs,
                                   .maxConnections = options.maxConnections,
                                   .maxPerAddress = options.maxConnectionsPerAddress,
                                   .ipv4PrefixBits = options.ipv4PrefixBits,
                                   .ratePerSecond = options.addressRatePerSecond,
                                   .rateBurst = options.addressRateBurst};
    if (const char* key = std::getenv("GAMEDATA_APP_KEY")) options.appKey = key;
    if (const char* db = std::getenv("GAMEDATA_DB")) options.dbPath = db;
    if (const char* origins = std::getenv("GAMEDATA_ALLOWED_ORIGINS")) options.allowedOrigins = origins;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long long number = 0;
        if (const int taken = ServerCommandLine::ReadFrontOption(argc, argv, i, limits)) {
            i += taken - 1;
        } else if (arg == "--help" || arg == "-h") {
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
        } else if (arg == "--port" && hasValue && ServerCommandLine::ParseNumber(argv[i + 1], 0, 65535, number)) {
            options.port = static_cast<int>(number);
            ++i;
        } else if (arg == "--max-body" && hasValue &&
                   ServerCommandLine::ParseNumber(argv[i + 1], 1, 1LL << 30, number)) {
            options.maxBodyBytes = static_cast<size_t>(number);
            ++i;
        } else if (arg == "--rate" && hasValue && ServerCommandLine::ParseNumber(argv[i + 1], 0, 100000000, number)) {
            options.ratePerSecond = static_cast<double>(number);
            ++i;
        } else if (arg == "--burst" && hasValue && ServerCommandLine::ParseNumber(argv[i + 1], 1, 100000000, number)) {
            options.rateBurst = static_cast<double>(number);
            ++i;
        } else if (arg == "--workers" && hasValue && ServerCommandLine::ParseNumber(argv[i + 1], 1, 1024, number)) {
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

    options.requestTimeoutMs = limits.requestTimeoutMs;
    options.maxConnections = limits.maxConnections;
    options.maxConnectionsPerAddress = limits.maxPerAddress;
    options.ipv4PrefixBits = limits.ipv4PrefixBits;
    options.addressRatePerSecond = limits.ratePerSecond;
    options.addressRateBurst = limits.rateBurst;
    ServerCommandLine::FitDescriptorLimit("gamedata-server", options.maxConnections);
    const sigset_t signals = ServerCommandLine::BlockStopSignals();

    GameDataServer server(options);
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "gamedata-server: %s\n", error.c_str());
        return 1;
    }
    const bool isIpv6 = options.host.find(':') != std::string::npos;
    const std::string host = isIpv6 ? "[" + options.host + "]" : options.host;
    std::fprintf(stderr, "gamedata-server: listening on http://%s:%d/ (store \"%s\")\n", host.c_str(), server.GetPort(),
                 server.DescribeStore().c_str());
    ServerCommandLine::WaitForStop(signals);
    std::fprintf(stderr, "gamedata-server: stopping\n");
    server.Stop();
    return 0;
}
