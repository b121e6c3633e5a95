// The preferences store on its SQLite file: typed values, write-through, damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sqlite3.h>

#include "engine/io/Preferences.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Lists the files that a store has set aside as damaged. SQLite's "-wal" and "-shm" companions are
// left out, so one damaged store counts once. Directory order is unspecified, so callers rely on
// the count or on a single entry.
std::vector<std::string> DamagedCopies(const TempDir& dir) {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir.GetPath())) {
        std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            names.push_back(name);
        }
    }
    return names;
}

// Reads one key straight from the file, bypassing the class, to see what was committed.
std::string ReadRaw(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    // Stays the result when the key has no row, and also when the file cannot be opened or the
    // query cannot be prepared.
    std::string value = "<absent>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // SQLite converts a number to text here, so an integer 1 reads as "1". The pointer is
            // valid only until the statement is finalized, hence the copy into a string first.
            if (sqlite3_step(s) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        // Finalizing comes before closing, because sqlite3_close refuses while a statement is
        // still open. Finalizing a null statement does nothing, so a failed prepare needs no
        // branch of its own.
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}
}  // namespace

TEST(PreferencesTest, TypedValuesWithDefaults) {
    TempDir dir;
    Preferences prefs;
    ASSERT_TRUE(prefs.Open(dir.File("prefs.sqlite")));
    EXPECT_EQ(prefs.GetInt("Missing", 7), 7);
    EXPECT_EQ(prefs.GetString("Missing", "none"), "none");
    EXPECT_FALSE(prefs.HasKey("Missing"));

    EXPECT_TRUE(prefs.SetInt("LogInState", 2));
    EXPECT_TRUE(prefs.SetFloat("Volume", 0.25f));
    EXPECT_TRUE(prefs.SetString("GameData", std::string("a\0b=", 4)));
    EXPECT_EQ(prefs.GetInt("LogInState"), 2);
    EXPECT_FLOAT_EQ(prefs.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(prefs.GetString("GameData"), std::string("a\0b=", 4));
    // A value read as another type gives the default; an integer reads as a float.
    EXPECT_EQ(prefs.GetString("LogInState", "d"), "d");
    EXPECT_EQ(prefs.GetInt("GameData", -1), -1);
    EXPECT_FLOAT_EQ(prefs.GetFloat("LogInState"), 2.0f);
    // Overwriting changes the type.
    EXPECT_TRUE(prefs.SetString("LogInState", "x"));
    EXPECT_EQ(prefs.GetInt("LogInState", -1), -1);
    EXPECT_EQ(prefs.GetString("LogInState"), "x");
}

TEST(PreferencesTest, EverySetIsCommittedAtOnceAndSurvivesReopening) {
    TempDir dir;
    const std::string file = dir.File("prefs.sqlite");
    {
        Preferences prefs;
        ASSERT_TRUE(prefs.Open(file));
        EXPECT_TRUE(prefs.SetInt("IsBgmMute", 1));
        EXPECT_TRUE(prefs.SetString("LocalizationIndex", "3"));
        // Committed before any close: another connection already sees it.
        EXPECT_EQ(ReadRaw(file, "IsBgmMute"), "1");
        EXPECT_EQ(ReadRaw(file, "LocalizationIndex"), "3");
        EXPECT_TRUE(prefs.SetInt("Doomed", 5));
        EXPECT_TRUE(prefs.DeleteKey("Doomed"));
        EXPECT_EQ(ReadRaw(file, "Doomed"), "<absent>");
        EXPECT_TRUE(prefs.SetFloat("Ratio", 1.5f));
        // No Close: the destructor of a crashed process never runs either.
    }
    Preferences reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.GetInt("IsBgmMute"), 1);
    EXPECT_EQ(reopened.GetString("LocalizationIndex"), "3");
    EXPECT_FLOAT_EQ(reopened.GetFloat("Ratio"), 1.5f);
    EXPECT_FALSE(reopened.HasKey("Doomed"));
    EXPECT_TRUE(reopened.DeleteAll());
    reopened.Close();

    Preferences third;
    ASSERT_TRUE(third.Open(file));
    EXPECT_FALSE(third.HasKey("IsBgmMute"));
}

TEST(PreferencesTest, MemoryUntilOpenThenWrittenThrough) {
    TempDir dir;
    const std::string file = dir.File("prefs.sqlite");
    {
        Preferences prefs;
        EXPECT_TRUE(prefs.SetInt("Early", 4));
        EXPECT_EQ(prefs.GetInt("Early"), 4);
        EXPECT_FALSE(prefs.IsOpen());
        ASSERT_TRUE(prefs.Open(file));
        EXPECT_EQ(prefs.GetInt("Early"), 4);
        EXPECT_EQ(prefs.GetFilePath(), file);
        prefs.Close();
        // After closing, another file does not inherit this one's values.
        ASSERT_TRUE(prefs.Open(dir.File("other.sqlite")));
        EXPECT_FALSE(prefs.HasKey("Early"));
    }
    Preferences reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.GetInt("Early"), 4);
}

TEST(PreferencesTest, DamagedFileIsSetAsideAndAFreshStoreWorks) {
    TempDir dir;
    const std::string file = dir.File("prefs.sqlite");
    {
        std::ofstream out(file, std::ios::binary);
        out << "this is not a database, just some bytes that look nothing like one";
        out << std::string(5000, '\x7f');
    }
    LogCapture log;
    Preferences prefs;
    ASSERT_TRUE(prefs.Open(file));
    EXPECT_TRUE(log.ContainsError("PREFS: [" + file + "]"));
    auto copies = DamagedCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].rfind("prefs.sqlite.damaged-", 0), 0u);
    // The damaged bytes are kept for inspection.
    std::ifstream kept(dir.File(copies[0]), std::ios::binary);
    std::string head(15, '\0');
    kept.read(head.data(), 15);
    EXPECT_EQ(head, "this is not a d");

    EXPECT_TRUE(prefs.SetInt("Fresh", 1));
    prefs.Close();
    Preferences reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.GetInt("Fresh"), 1);
    EXPECT_EQ(DamagedCopies(dir).size(), 1u);
}

TEST(PreferencesTest, CorruptPagesInsideAValidHeaderAreDetected) {
    TempDir dir;
    const std::string file = dir.File("prefs.sqlite");
    {
        Preferences prefs;
        ASSERT_TRUE(prefs.Open(file));
        for (int i = 0; i < 400; ++i) EXPECT_TRUE(prefs.SetString("Key" + std::to_string(i), std::string(100, 'v')));
        prefs.Close();
    }
    {
        // Keep the 100-byte header, overwrite the pages after the first.
        std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
        io.seekp(4096 + 50);
        std::string junk(20'000, '\xA5');
        io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    LogCapture log;
    Preferences prefs;
    EXPECT_TRUE(prefs.Open(file));
    EXPECT_TRUE(log.ContainsError("PREFS: [" + file + "]"));
    EXPECT_EQ(DamagedCopies(dir).size(), 1u);
    EXPECT_FALSE(prefs.HasKey("Key1"));
    EXPECT_TRUE(prefs.SetInt("Fresh", 2));
    EXPECT_EQ(prefs.GetInt("Fresh"), 2);
}

TEST(PreferencesTest, UnopenablePathKeepsValuesInMemory) {
    TempDir dir;
    LogCapture log;
    Preferences prefs;
    const std::string file = dir.File("no/such/folder/prefs.sqlite");
    EXPECT_FALSE(prefs.Open(file));
    EXPECT_TRUE(log.ContainsError("PREFS: [" + file + "]"));
    EXPECT_FALSE(prefs.IsOpen());
    EXPECT_TRUE(prefs.SetInt("StillWorks", 3));
    EXPECT_EQ(prefs.GetInt("StillWorks"), 3);
}

TEST(PreferencesTest, SetStringsCommitsAllOrNone) {
    TempDir dir;
    const std::string file = dir.File("prefs.sqlite");
    LogCapture log;
    Preferences prefs;
    ASSERT_TRUE(prefs.Open(file));
    EXPECT_TRUE(prefs.SetStrings({{"GameData", "r1"}, {"PrevData", "h1"}}));
    EXPECT_EQ(ReadRaw(file, "GameData"), "r1");
    EXPECT_EQ(ReadRaw(file, "PrevData"), "h1");

    // One text beyond the bound refuses the set: neither the file nor the values change.
    const std::string tooLong(Preferences::kMaxValueLength + 1, 'x');
    EXPECT_FALSE(prefs.SetStrings({{"GameData", "r2"}, {"PrevData", tooLong}}));
    EXPECT_EQ(prefs.GetString("GameData"), "r1");
    EXPECT_EQ(ReadRaw(file, "GameData"), "r1");
    EXPECT_EQ(ReadRaw(file, "PrevData"), "h1");
    EXPECT_TRUE(log.ContainsError("\"PrevData\" of 1048577 bytes is beyond the bound"));
}

TEST(PreferencesTest, TextsBeyondTheBoundAreNotKept) {
    TempDir dir;
    const std::string file = dir.File("prefs.sqlite");
    const std::string huge(8 * Preferences::kMaxValueLength, 'A');
    LogCapture log;
    {
        Preferences prefs;
        ASSERT_TRUE(prefs.Open(file));
        EXPECT_TRUE(prefs.SetString("Kept", "small"));
        EXPECT_FALSE(prefs.SetString("Refused", huge));
        EXPECT_FALSE(prefs.HasKey("Refused"));
        EXPECT_TRUE(log.ContainsError("\"Refused\" of 8388608 bytes is beyond the bound"));
    }
    {
        // A file written by something else with an oversized text.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db, "INSERT INTO prefs (key, type, value) VALUES ('GameData', 2, ?1)", -1, &s, nullptr),
            SQLITE_OK);
        sqlite3_bind_text(s, 1, huge.data(), static_cast<int>(huge.size()), SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
    ASSERT_GT(fs::file_size(file), huge.size());
    Preferences prefs;
    ASSERT_TRUE(prefs.Open(file));
    EXPECT_FALSE(prefs.HasKey("GameData")) << "never loaded";
    EXPECT_EQ(prefs.GetString("Kept"), "small");
    EXPECT_TRUE(log.ContainsError("\"GameData\" holds 8388608 bytes, beyond the bound of 1048576; not kept"));
    prefs.Close();
    EXPECT_LT(fs::file_size(file), 64u * 1024) << "the file does not keep its size";
    Preferences again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(log.CountContaining("not kept"), 1u) << "dropped once, not on every start";
}
