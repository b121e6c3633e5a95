// The game-data server's stores, the same cases on both engines: SQLite in a temporary file and
// a real PostgreSQL server started in a temporary folder. Two stores on one database stand for
// two server processes behind a load balancer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <libpq-fe.h>
#include <sqlite3.h>

#include "GameDataStore.h"
#include "PostgresTestServer.h"
#include "tests/support/TempDir.h"

using namespace std::string_literals;

namespace {
constexpr const char* kGame = "GAMEKEY";

// Each case runs once per engine name listed at the bottom. SetUp turns that name into an address
// and OpenStore builds stores from it, so a test body can open several stores on one database.
// Stores are locals of the test body, so they are gone before the fixture drops the server and the
// temporary folder. The last test stands outside the fixture, because it restarts a PostgreSQL
// server under an open store.
class GameDataStoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (IsPostgres()) {
            _postgres = std::make_unique<PostgresTestServer>();
            // GTEST_SKIP returns from SetUp and GoogleTest then leaves out the test body, so no
            // test sees the empty _address.
            if (!_postgres->IsRunning()) GTEST_SKIP() << "no PostgreSQL for this test: " << _postgres->GetFailure();
            _address = _postgres->GetAddress();
        } else {
            _address = _dir.File("data.sqlite");
        }
    }
    bool IsPostgres() const { return GetParam() == "postgresql"; }
    // EXPECT rather than ASSERT, since ASSERT can only return from a void function. A store that
    // failed to open is therefore still returned, with the failure already reported.
    std::unique_ptr<GameDataStore> OpenStore() {
        std::unique_ptr<GameDataStore> store = GameDataStore::Create(_address, 4);
        std::string error;
        EXPECT_TRUE(store->Open(error)) << error;
        return store;
    }

    TempDir _dir;
    std::unique_ptr<PostgresTestServer> _postgres;
    std::string _address;
};

TEST_P(GameDataStoreTest, KeepsTheLastTextOfEveryNameWhateverItsBytes) {
    auto store = OpenStore();
    std::string error;
    EXPECT_EQ(store->Get(kGame, "ann", error), std::nullopt);
    EXPECT_EQ(error, "") << "nothing stored is not a failure";
    const std::pair<std::string, std::string> cases[] = {
        {"ann", "QUJD"},
        {"a\0b"s, "with\0zero"s},  // JSON strings may hold "\u0000"
        {"\xea\xb9\x80\xec\xb2\xa0\xec\x88\x98", "\xf0\x9f\x8e\xa1 ferris"},
        {"empty", ""},
        {std::string(300, 'n'), std::string(256 * 1024, 'Q')},
    };
    for (const auto& [name, data] : cases) ASSERT_TRUE(store->Put(kGame, name, data, error)) << error;
    for (const auto& [name, data] : cases) EXPECT_EQ(store->Get(kGame, name, error), data) << name.size() << error;
    EXPECT_EQ(store->Get(kGame, "a", error), std::nullopt) << "names are matched whole, not up to a zero byte";
    ASSERT_TRUE(store->Put(kGame, "ann", "TkVX", error));
    EXPECT_EQ(store->Get(kGame, "ann", error), "TkVX");

    store->Close();
    EXPECT_EQ(OpenStore()->Get(kGame, "ann", error), "TkVX") << "kept across a reopen";
}

TEST_P(GameDataStoreTest, TwoStoresOnOneDatabaseWritingAtOnceLoseNothing) {
    // Both open at the same moment on a fresh database, as two processes started together do.
    std::unique_ptr<GameDataStore> stores[2];
    {
        std::thread first([&] { stores[0] = OpenStore(); });
        stores[1] = OpenStore();
        first.join();
    }
    constexpr int kThreads = 8;
    constexpr int kRounds = 60;
    std::vector<std::string> failureList(kThreads);
    std::vector<std::thread> threadList;
    for (int t = 0; t < kThreads; ++t) {
        threadList.emplace_back([&, t] {
            const std::string name = "user" + std::to_string(t);
            std::string error;
            for (int round = 0; round < kRounds; ++round) {
                const std::string data = name + ":" + std::to_string(round);
                // Written through one store, read back through the other, and a shared name
                // written by everyone.
                if (!stores[round % 2]->Put(kGame, name, data, error) ||
                    !stores[t % 2]->Put(kGame, "shared", data, error) ||
                    stores[(round + 1) % 2]->Get(kGame, name, error) != data) {
                    failureList[t] = data + ": " + error;
                    return;
                }
            }
        });
    }
    for (std::thread& thread : threadList) thread.join();
    for (const std::string& failure : failureList) EXPECT_EQ(failure, "");
    std::string error;
    const std::optional<std::string> shared = stores[0]->Get(kGame, "shared", error);
    ASSERT_TRUE(shared) << error;
    EXPECT_EQ(shared->substr(shared->find(':')), ":" + std::to_string(kRounds - 1)) << "one writer's last text";
}

TEST_P(GameDataStoreTest, FailsToOpenWithTheReasonAndNoPassword) {
    const std::string address = IsPostgres() ? "postgresql://quillby:hunter2@/postgres?host=" + _dir.File("none")
                                             : _dir.File("missing/folder/data.sqlite");
    std::unique_ptr<GameDataStore> store = GameDataStore::Create(address, 2);
    std::string error;
    EXPECT_FALSE(store->Open(error));
    EXPECT_NE(error.find(IsPostgres() ? "cannot connect" : "cannot open"), std::string::npos) << error;
    EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
    EXPECT_FALSE(store->IsOpen());
    EXPECT_FALSE(store->Put(kGame, "ann", "QUJD", error));
    EXPECT_EQ(store->Get(kGame, "ann", error), std::nullopt);
    EXPECT_NE(error, "");
}

TEST_P(GameDataStoreTest, KeepsEachApplicationKeysRecordsApart) {
    auto store = OpenStore();
    std::string error;
    ASSERT_TRUE(store->Put("GAME-A", "ann", "AAAA", error)) << error;
    EXPECT_EQ(store->Get("GAME-B", "ann", error), std::nullopt) << "another game does not see it";
    ASSERT_TRUE(store->Put("GAME-B", "ann", "BBBB", error)) << error;
    EXPECT_EQ(store->Get("GAME-A", "ann", error), "AAAA") << "nor overwrite it";
    EXPECT_EQ(store->Get("GAME-B", "ann", error), "BBBB");
}

// A database of before records were keyed: one table of user names, as the old server made it.
TEST_P(GameDataStoreTest, GivesRecordsOfBeforeKeysToTheFirstKeyOnce) {
    const char* oldSchema =
        "CREATE TABLE game_data (user_name %1 PRIMARY KEY, data %1 NOT NULL, updated_at %2);"
        "INSERT INTO game_data VALUES (%3, %4, %5), (%6, %7, %5);";
    std::string sql = oldSchema;
    const auto replace = [&](const std::string& mark, const std::string& text) {
        for (size_t at = sql.find(mark); at != std::string::npos; at = sql.find(mark, at + text.size()))
            sql.replace(at, mark.size(), text);
    };
    if (IsPostgres()) {
        replace("%1", "BYTEA");
        replace("%2", "TIMESTAMPTZ NOT NULL");
        replace("%3", "'ann'::bytea");
        replace("%4", "'OLD-ANN'::bytea");
        replace("%5", "now()");
        replace("%6", "'bob'::bytea");
        replace("%7", "'OLD-BOB'::bytea");
        PGconn* connection = PQconnectdb(_address.c_str());
        ASSERT_EQ(PQstatus(connection), CONNECTION_OK) << PQerrorMessage(connection);
        PGresult* result = PQexec(connection, sql.c_str());
        EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(connection);
        PQclear(result);
        PQfinish(connection);
    } else {
        replace("%1", "TEXT");
        replace("%2", "INTEGER NOT NULL");
        replace("%3", "'ann'");
        replace("%4", "'OLD-ANN'");
        replace("%5", "1");
        replace("%6", "'bob'");
        replace("%7", "'OLD-BOB'");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(_address.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    auto store = OpenStore();
    std::string error;
    ASSERT_TRUE(store->Put("GAME-A", "bob", "NEW-BOB", error)) << error;
    EXPECT_EQ(store->AdoptUnkeyedRecords("GAME-A", error), 1) << error << " (bob's own record stays)";
    EXPECT_EQ(store->Get("GAME-A", "ann", error), "OLD-ANN");
    EXPECT_EQ(store->Get("GAME-A", "bob", error), "NEW-BOB");
    EXPECT_EQ(store->AdoptUnkeyedRecords("GAME-B", error), 0) << error << " (moved once)";
    EXPECT_EQ(store->Get("GAME-B", "ann", error), std::nullopt);
}

TEST_P(GameDataStoreTest, BoundsTheBytesOfTheDocumentsItReads) {
    auto store = OpenStore();
    std::string error;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(store->AddDocument("k/big", std::string(1000, 'a' + i), error)) << error;
    struct Case {
        int limit;
        size_t maxBytes;
        size_t extra;
        size_t expected;
    } cases[] = {{10, SIZE_MAX, 0, 5}, {3, SIZE_MAX, 0, 3}, {10, 3000, 0, 3},
                 {10, 2999, 0, 2},     {10, 3000, 1, 2},    {10, 999, 0, 0}};
    for (const Case& c : cases) {
        auto documents = store->GetDocuments("k/big", c.limit, c.maxBytes, c.extra, error);
        ASSERT_TRUE(documents) << error;
        EXPECT_EQ(documents->size(), c.expected) << c.limit << " " << c.maxBytes << " " << c.extra;
        if (!documents->empty()) {
            EXPECT_EQ(documents->front(), std::string(1000, 'a')) << "oldest first";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, GameDataStoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST(GameDataStoreAddressTest, TakesBothPostgresFormsAndRedactsPasswords) {
    const struct {
        std::string address;
        bool isPostgres;
        std::string redacted;
    } cases[] = {
        {"gamedata.sqlite", false, "gamedata.sqlite"},
        {"/var/lib/quillby/data.sqlite", false, "/var/lib/quillby/data.sqlite"},
        {"./host=odd.sqlite", false, "./host=odd.sqlite"},
        {"postgresql://quillby:hunter2@db.example/quillby", true, "postgresql://quillby:***@db.example/quillby"},
        {"postgres://db.example/quillby?user=q&password=hunter2&sslmode=require", true,
         "postgres://db.example/quillby?user=q&password=***&sslmode=require"},
        {"host=db.example dbname=quillby password=hunter2 user=q", true,
         "host=db.example dbname=quillby password=*** user=q"},
        {" host = /tmp  password = 'hun ter2'", true, " host = /tmp  password = ***"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameDataStore::IsPostgresAddress(c.address), c.isPostgres) << c.address;
        EXPECT_EQ(GameDataStore::Redact(c.address), c.redacted) << c.address;
    }
    TempDir dir;
    std::unique_ptr<GameDataStore> store =
        GameDataStore::Create("host=" + dir.File("none") + " dbname=postgres password=hunter2 connect_timeout=2", 1);
    std::string error;
    EXPECT_FALSE(store->Open(error));
    EXPECT_NE(error.find("cannot connect to PostgreSQL"), std::string::npos) << error;
    EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
}

TEST(PostgresGameDataStoreTest, CarriesOnAfterTheDatabaseRestartsAndKeepsPasswordsOutOfItsName) {
    PostgresTestServer postgres;
    if (!postgres.IsRunning()) GTEST_SKIP() << "no PostgreSQL for this test: " << postgres.GetFailure();
    // Trust authentication ignores the password; the store must still never show it.
    const std::string address = "postgresql://quillby:hunter2@/postgres?host=" +
                                postgres.GetAddress().substr(postgres.GetAddress().find("host=") + 5);
    std::unique_ptr<GameDataStore> store = GameDataStore::Create(address, 1);
    std::string error;
    ASSERT_TRUE(store->Open(error)) << error;
    EXPECT_EQ(store->Describe().find("hunter2"), std::string::npos) << store->Describe();
    ASSERT_TRUE(store->Put(kGame, "ann", "QUJD", error)) << error;
    ASSERT_TRUE(postgres.Restart());
    EXPECT_EQ(store->Get(kGame, "ann", error), "QUJD") << error;
    EXPECT_TRUE(store->Put(kGame, "ann", "TkVX", error)) << error;
    EXPECT_EQ(store->Get(kGame, "ann", error), "TkVX") << error;
}
}  // namespace
