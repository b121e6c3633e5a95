#include "GameDataStore.h"

#include "PostgresGameDataStore.h"
#include "SqliteGameDataStore.h"

bool GameDataStore::IsPostgresAddress(const std::string& address) {
    return address.starts_with("postgresql://") || address.starts_with("postgres://");
}

std::unique_ptr<GameDataStore> GameDataStore::Create(const std::string& address, int connectionCount) {
    if (IsPostgresAddress(address)) return std::make_unique<PostgresGameDataStore>(address, connectionCount);
    return std::make_unique<SqliteGameDataStore>(address);
}
