#include "ServerCommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <pthread.h>
#include <sys/resource.h>

bool ServerCommandLine::ParseNumber(const char* text, long long low, long long high, long long& out) {
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (!end || *end != '\0' || end == text || value < low || value > high) return false;
    out = value;
    return true;
}

int ServerCommandLine::ReadFrontOption(int argc, char** argv, int i, ConnectionFront::Limits& limits) {
    if (i + 1 >= argc) return 0;
    const char* name = argv[i];
    const char* text = argv[i + 1];
    long long number = 0;
    const auto is = [name](const char* option) { return std::strcmp(name, option) == 0; };
    if (is("--request-timeout") && ParseNumber(text, 100, 600000, number)) {
        limits.requestTimeoutMs = static_cast<int>(number);
    } else if (is("--max-connections") && ParseNumber(text, 1, 1000000, number)) {
        limits.maxConnections = static_cast<size_t>(number);
    } else if (is("--max-per-address") && ParseNumber(text, 0, 1000000, number)) {
        limits.maxPerAddress = static_cast<size_t>(number);
    } else if (is("--ipv4-prefix") && ParseNumber(text, 8, 32, number)) {
        limits.ipv4PrefixBits = static_cast<int>(number);
    } else if (is("--address-rate") && ParseNumber(text, 0, 100000000, number)) {
        limits.ratePerSecond = static_cast<double>(number);
    } else if (is("--address-burst") && ParseNumber(text, 1, 100000000, number)) {
        limits.rateBurst = static_cast<double>(number);
    } else {
        return 0;
    }
    return 2;
}

void ServerCommandLine::FitDescriptorLimit(const char* program, size_t& maxConnections) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    getrlimit(RLIMIT_NOFILE, &files);
    // The cap, its margin (ConnectionFront::MarginOf) and 64 more for the store and the log.
    if (files.rlim_cur != RLIM_INFINITY &&
        maxConnections + ConnectionFront::MarginOf(maxConnections) + 64 > files.rlim_cur) {
        maxConnections = files.rlim_cur > 200 ? (files.rlim_cur - 64) * 16 / 17 : 64;
        std::fprintf(stderr, "%s: at most %zu connections (descriptor limit %llu)\n", program, maxConnections,
                     static_cast<unsigned long long>(files.rlim_cur));
    }
}

sigset_t ServerCommandLine::BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

void ServerCommandLine::WaitForStop(const sigset_t& signals) {
    int signal = 0;
    sigwait(&signals, &signal);
}
