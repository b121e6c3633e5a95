#include "PostgresTestServer.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {
// Debian installs each major version under its own folder.
std::string FindBinDirectory() {
    std::error_code error;
    std::string found;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        const std::filesystem::path bin = entry.path() / "bin";
        if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "pg_ctl") && bin.string() > found)
            found = bin.string();
    }
    return found;
}
}  // namespace

PostgresTestServer::PostgresTestServer() {
    _binDirectory = FindBinDirectory();
    if (_binDirectory.empty()) {
        _failure = "PostgreSQL is not installed (scripts/setup.sh installs the postgresql package)";
        return;
    }
    // Short: the socket's path must fit in 107 bytes.
    char pattern[] = "/tmp/quillby-pg-XXXXXX";
    if (!mkdtemp(pattern)) {
        _failure = "cannot create a temporary folder";
        return;
    }
    _directory = pattern;
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || chown(_directory.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            _failure = "running as root, and the folder cannot be given to the user nobody";
            return;
        }
        _runAs = "runuser -u nobody -- ";
    }
    if (!RunTool("initdb -D '" + _directory + "/data' -A trust -U quillby -E UTF8 --no-sync --no-instructions")) {
        _failure = "initdb failed (see " + _directory + "/tool.log)";
        return;
    }
    if (!RunTool("pg_ctl -D '" + _directory + "/data' -s -w -l '" + _directory + "/server.log' -o \"-k " + _directory +
                 " -c listen_addresses= -F\" start")) {
        _failure = "pg_ctl start failed (see " + _directory + "/server.log)";
        return;
    }
    _isRunning = true;
}

PostgresTestServer::~PostgresTestServer() {
    // An immediate stop skips the orderly shutdown, which is fine for data about to be deleted.
    if (_isRunning) RunTool("pg_ctl -D '" + _directory + "/data' -s -w -m immediate stop");
    // A failed start leaves the folder for its logs.
    if (!_directory.empty() && _failure.empty()) {
        std::error_code error;
        std::filesystem::remove_all(_directory, error);
    }
}

std::string PostgresTestServer::GetAddress() const {
    return "postgresql:///postgres?host=" + _directory + "&user=quillby";
}

bool PostgresTestServer::Restart() {
    _isRunning = RunTool("pg_ctl -D '" + _directory + "/data' -s -w -m fast -l '" + _directory +
                         "/server.log' -o \"-k " + _directory + " -c listen_addresses= -F\" restart");
    return _isRunning;
}

bool PostgresTestServer::RunTool(const std::string& arguments) const {
    const std::string command =
        "cd / && " + _runAs + _binDirectory + "/" + arguments + " >>'" + _directory + "/tool.log' 2>&1";
    return std::system(command.c_str()) == 0;
}
