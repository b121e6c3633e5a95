// The game-data server's stores, the same cases on both engines: SQLite in a temporary file and
// a real PostgreSQL server started in a temporary folder. Two stores on one database stand for
// two server processes behind a load balancer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GameDataStore.h"
#include "PostgresTestServer.h"
#include "tests/support/TempDir.h"

using namespace std::string_literals;

namespace {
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
    EXPECT_EQ(store->Get("ann", error), std::nullopt);
    EXPECT_EQ(error, "") << "nothing stored is not a failure";
    // The s suffix keeps what follows a zero byte: "a\0b"s is three characters, while a plain
    // literal would become just "a".
    const std::pair<std::string, std::string> cases[] = {
        {"ann", "QUJD"},
        {"a\0b"s, "with\0zero"s},  // JSON strings may hold "\u0000"
        {"\xea\xb9\x80\xec\xb2\xa0\xec\x88\x98", "\xf0\x9f\x8e\xa1 ferris"},
        {"empty", ""},
        {std::string(300, 'n'), std::string(256 * 1024, 'Q')},
    };
    // All are written before any is read, so a name that overwrote another one would show up in
    // the next loop.
    for (const auto& [name, data] : cases) ASSERT_TRUE(store->Put(name, data, error)) << error;
    for (const auto& [name, data] : cases) EXPECT_EQ(store->Get(name, error), data) << name.size() << error;
    EXPECT_EQ(store->Get("a", error), std::nullopt) << "names are matched whole, not up to a zero byte";
    ASSERT_TRUE(store->Put("ann", "TkVX", error));
    EXPECT_EQ(store->Get("ann", error), "TkVX");

    store->Close();
    EXPECT_EQ(OpenStore()->Get("ann", error), "TkVX") << "kept across a reopen";
}

TEST_P(GameDataStoreTest, TwoStoresOnOneDatabaseWritingAtOnceLoseNothing) {
    // Both open at the same moment on a fresh database, as two processes started together do.
    std::unique_ptr<GameDataStore> stores[2];
    {
        // Each thread fills its own array element, and the join comes before either store is used,
        // so the array needs no lock.
        std::thread first([&] { stores[0] = OpenStore(); });
        stores[1] = OpenStore();
        first.join();
    }
    constexpr int kThreads = 8;
    constexpr int kRounds = 60;
    // One slot per thread, sized before the threads start, so each writes its own without a lock.
    std::vector<std::string> failureList(kThreads);
    std::vector<std::thread> threadList;
    for (int t = 0; t < kThreads; ++t) {
        threadList.emplace_back([&, t] {
            const std::string name = "user" + std::to_string(t);
            std::string error;
            for (int round = 0; round < kRounds; ++round) {
                // In round 5, thread 3 writes "user3:5" through store 1 and reads it back through
                // store 0. No other thread writes "user3", so the text must match exactly;
                // "shared" is not compared here because another thread may have replaced it
                // already.
                const std::string data = name + ":" + std::to_string(round);
                // Written through one store, read back through the other, and a shared name
                // written by everyone.
                if (!stores[round % 2]->Put(name, data, error) || !stores[t % 2]->Put("shared", data, error) ||
                    stores[(round + 1) % 2]->Get(name, error) != data) {
                    failureList[t] = data + ": " + error;
                    return;
                }
            }
        });
    }
    for (std::thread& thread : threadList) thread.join();
    for (const std::string& failure : failureList) EXPECT_EQ(failure, "");
    std::string error;
    const std::optional<std::string> shared = stores[0]->Get("shared", error);
    ASSERT_TRUE(shared) << error;
    // Every thread writes its rounds in order, so a write from round 40 cannot be the last: the
    // same thread's round 59 comes after it. Whoever wins, the text must end in ":59".
    EXPECT_EQ(shared->substr(shared->find(':')), ":" + std::to_string(kRounds - 1)) << "one writer's last text";
}

TEST_P(GameDataStoreTest, FailsToOpenWithTheReasonAndNoPassword) {
    // Neither place exists: the socket folder "none" is never made, and the SQLite file's parent
    // folders are missing.
    const std::string address = IsPostgres() ? "postgresql://quillby:hunter2@/postgres?host=" + _dir.File("none")
                                             : _dir.File("missing/folder/data.sqlite");
    std::unique_ptr<GameDataStore> store = GameDataStore::Create(address, 2);
    std::string error;
    EXPECT_FALSE(store->Open(error));
    EXPECT_NE(error.find(IsPostgres() ? "cannot connect" : "cannot open"), std::string::npos) << error;
    EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
    EXPECT_FALSE(store->IsOpen());
    // A store that failed to open can still be called. Unlike a name that was never stored, this
    // must leave a reason in error.
    EXPECT_FALSE(store->Put("ann", "QUJD", error));
    EXPECT_EQ(store->Get("ann", error), std::nullopt);
    EXPECT_NE(error, "");
}

INSTANTIATE_TEST_SUITE_P(Engines, GameDataStoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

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
    ASSERT_TRUE(store->Put("ann", "QUJD", error)) << error;
    ASSERT_TRUE(postgres.Restart());
    // The same store object is used without a second Open, so it has to get over its dropped
    // connection by itself and find the text written before the restart.
    EXPECT_EQ(store->Get("ann", error), "QUJD") << error;
    EXPECT_TRUE(store->Put("ann", "TkVX", error)) << error;
    EXPECT_EQ(store->Get("ann", error), "TkVX") << error;
}
}  // namespace
