/*
 * Keeps a table of named command handlers and one replaceable output function. Both live in
 * function-local statics created on first use, so they are ready whichever code calls first. Run
 * looks up a handler and passes its result back, and an unknown name gives a failed Result, not an
 * exception.
 */
#include "engine/core/ScriptCommands.h"

#include <cstdio>
#include <map>

namespace {
struct Entry {
    ScriptCommands::Handler handler;
    std::string usage;
};
std::map<std::string, Entry>& Commands() {
    static std::map<std::string, Entry> commands;
    return commands;
}
std::function<void(const std::string&)>& Printer() {
    static std::function<void(const std::string&)> printer = [](const std::string& line) {
        std::fprintf(stdout, "%s\n", line.c_str());
        // Flushed per line so that a program reading through a pipe gets each answer at once.
        std::fflush(stdout);
    };
    return printer;
}
}  // namespace

void ScriptCommands::Register(const std::string& name, Handler handler, const std::string& usage) {
    // Registering a name again replaces its handler and usage.
    Commands()[name] = {std::move(handler), usage.empty() ? name : usage};
}

void ScriptCommands::Clear() { Commands().clear(); }

bool ScriptCommands::Has(const std::string& name) { return Commands().count(name) > 0; }

ScriptCommands::Result ScriptCommands::Run(const std::string& name, const std::vector<std::string>& args) {
    auto it = Commands().find(name);
    if (it == Commands().end()) return Result::Fail("unknown command \"" + name + "\"");
    return it->second.handler(args);
}

// The map is ordered by key, so the lines come out sorted by command name, not by registration.
std::vector<std::string> ScriptCommands::GetUsageLines() {
    std::vector<std::string> lines;
    for (auto& [name, e] : Commands()) lines.push_back(e.usage);
    return lines;
}

void ScriptCommands::Print(const std::string& jsonLine) { Printer()(jsonLine); }

void ScriptCommands::SetPrinter(std::function<void(const std::string&)> printer) { Printer() = std::move(printer); }
