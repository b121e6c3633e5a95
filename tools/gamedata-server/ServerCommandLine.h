#pragma once
// What the reference servers' main functions share: the connection front's options
// (--request-timeout, --max-connections, --max-per-address, --ipv4-prefix, --address-rate,
// --address-burst), the descriptor limit that bounds the connection cap, and the stop signals.
#include <csignal>
#include <cstddef>

#include "ConnectionFront.h"

class ServerCommandLine {
public:
    // A whole decimal number in [low, high].
    static bool ParseNumber(const char* text, long long low, long long high, long long& out);
    // Reads the front option at argv[i] into limits: the arguments it took (2), or 0 when
    // argv[i] is no front option or its value is missing or out of range.
    static int ReadFrontOption(int argc, char** argv, int i, ConnectionFront::Limits& limits);
    // Raises the open-file limit to its hard limit and lowers maxConnections to what it allows
    // (each connection is a descriptor), saying so on stderr as `program`.
    static void FitDescriptorLimit(const char* program, size_t& maxConnections);
    // Blocks SIGINT and SIGTERM (the serving threads inherit that) and returns the set to wait on.
    static sigset_t BlockStopSignals();
    static void WaitForStop(const sigset_t& signals);
};
