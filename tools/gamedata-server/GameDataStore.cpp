#include "GameDataStore.h"

#include <regex>

#include "PostgresGameDataStore.h"
#include "SqliteGameDataStore.h"

bool GameDataStore::IsPostgresAddress(const std::string& address) {
    if (address.starts_with("postgresql://") || address.starts_with("postgres://")) return true;
    // libpq's keyword form: "keyword=value ..." (a SQLite file named so is given as "./name").
    static const std::regex keywordForm(R"(^\s*[A-Za-z_]+\s*=)");
    return std::regex_search(address, keywordForm);
}

std::string GameDataStore::Redact(const std::string& address) {
    if (!IsPostgresAddress(address)) return address;
    // postgresql://user:secret@host/db, ...?password=secret&..., password=secret or 'se cret'
    static const std::regex uriPassword(R"(^(postgres(ql)?://[^:/@?]*:)[^@]*@)");
    static const std::regex parameter(R"((password\s*=\s*)('([^'\\]|\\.)*'|[^\s&]*))", std::regex::icase);
    std::string text = std::regex_replace(address, uriPassword, "$1***@");
    return std::regex_replace(text, parameter, "$1***");
}

std::unique_ptr<GameDataStore> GameDataStore::Create(const std::string& address, int connectionCount,
                                                     Durability durability) {
    if (IsPostgresAddress(address))
        return std::make_unique<PostgresGameDataStore>(address, connectionCount, durability);
    return std::make_unique<SqliteGameDataStore>(address, durability);
}
