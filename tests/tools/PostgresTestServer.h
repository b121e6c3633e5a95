#pragma once
// A throwaway PostgreSQL server for tests: a fresh cluster in a temporary folder, reachable only
// through a Unix socket in that folder, stopped and removed with the object. PostgreSQL refuses
// to run as root, so under root the cluster belongs to "nobody" and its programs run through
// runuser. When it cannot start (not installed), GetFailure says why.
#include <string>

class PostgresTestServer {
public:
    PostgresTestServer();
    ~PostgresTestServer();
    PostgresTestServer(const PostgresTestServer&) = delete;
    PostgresTestServer& operator=(const PostgresTestServer&) = delete;

    bool IsRunning() const { return _isRunning; }
    const std::string& GetFailure() const { return _failure; }
    // A libpq address of the database "postgres" as the superuser "quillby".
    std::string GetAddress() const;
    // Stops and starts the server again (dropping every connection); false on failure.
    bool Restart();

private:
    // Runs one of PostgreSQL's programs as the cluster's owner; true on exit status 0.
    bool RunTool(const std::string& arguments) const;

    std::string _directory;
    std::string _binDirectory;
    std::string _runAs;  // "runuser -u nobody -- " under root, else ""
    bool _isRunning = false;
    std::string _failure;
};
