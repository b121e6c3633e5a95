#include "engine/io/Preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <variant>

#include "engine/io/StorageSync.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"

namespace {
// Stored in the "type" column, so a value reads back with the type it was written with.
enum ValueType { kInt = 0, kFloat = 1, kString = 2 };

using Value = std::variant<int, float, std::string>;

std::string SqliteMessage(sqlite3* db, int code) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(code); }

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xff gives 11, SQLITE_CORRUPT. Without the mask such codes would not count as damage, and Open
// would not set the file aside.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}
}  // namespace

struct Preferences::Impl {
    std::string filePath;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::unordered_map<std::string, Value> values;  // mirror of the store: reads never touch the file

    void LogLine(const std::string& message) const { Log::Error("PREFS: [" + filePath + "] " + message); }

    // May run after a half-finished OpenDatabase or twice in a row: finalizing null does nothing
    // and each pointer is nulled afterwards. The statements go first because sqlite3_close_v2
    // keeps the connection alive while one remains, and the file would then still be open when
    // SetAside renames it.
    void CloseDatabase() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        upsert = remove = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    // Opens the file, sets it up and reads every row into `loaded`. Returns SQLITE_OK or the
    // failing code; `message` says what failed.
    int OpenDatabase(std::unordered_map<std::string, Value>& loaded, std::string& message) {
        int rc = sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            message = "cannot open: " + SqliteMessage(db, rc);
            return rc;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 200);
        auto exec = [&](const char* sql) {
            char* error = nullptr;
            int code = sqlite3_exec(db, sql, nullptr, nullptr, &error);
            if (code != SQLITE_OK) {
                message = std::string(sql) + ": " + (error ? error : sqlite3_errstr(code));
            }
            sqlite3_free(error);
            return code;
        };
        // WAL with synchronous=NORMAL: every commit survives a crash of the app; a commit costs no
        // fsync. Where the file system has no shared memory (the browser), the rollback journal.
        if ((rc = exec((std::string("PRAGMA journal_mode=") + StorageSync::GetJournalMode()).c_str())) != SQLITE_OK)
            return rc;
        if ((rc = exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return rc;
        if ((rc = exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                       "value)")) != SQLITE_OK) {
            return rc;
        }
        // A file that opens can still be damaged inside; the store is small, so check it all.
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(check);
            if (rc == SQLITE_ROW) {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
                std::string result = text ? text : "";
                rc = result == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
                // The report can run to many lines: one line of it says enough.
                std::replace(result.begin(), result.end(), '\n', ' ');
                if (result.size() > 160) result = result.substr(0, 160) + "...";
                if (rc != SQLITE_OK) message = "integrity check: " + result;
            } else if (rc != SQLITE_DONE) {
                message = "integrity check: " + SqliteMessage(db, rc);
            }
        } else {
            message = "integrity check: " + SqliteMessage(db, rc);
        }
        sqlite3_finalize(check);
        if (rc != SQLITE_OK) return rc;

        if ((rc = DropOversized(message)) != SQLITE_OK) return rc;
        sqlite3_stmt* select = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
        if (rc != SQLITE_OK) {
            message = "read: " + SqliteMessage(db, rc);
            return rc;
        }
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
            switch (sqlite3_column_int(select, 1)) {
                case kInt: loaded[key] = static_cast<int>(sqlite3_column_int64(select, 2)); break;
                case kFloat: loaded[key] = static_cast<float>(sqlite3_column_double(select, 2)); break;
                case kString: {
                    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                    loaded[key] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 2)));
                    break;
                }
                default: break;  // a type this version does not know: ignored
            }
        }
        sqlite3_finalize(select);
        if (rc != SQLITE_DONE) {
            message = "read: " + SqliteMessage(db, rc);
            return rc;
        }
        rc = sqlite3_prepare_v2(db,
                                "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                -1, &upsert, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr);
        if (rc != SQLITE_OK) message = "prepare: " + SqliteMessage(db, rc);
        return rc;
    }

    // Removes the values beyond the length bound, each named in a line, and compacts the file
    // so it does not keep their size.
    int DropOversized(std::string& message) {
        static const std::string kBound = std::to_string(Preferences::kMaxValueLength);
        const std::string where = " FROM prefs WHERE length(CAST(value AS BLOB)) > " + kBound;
        sqlite3_stmt* list = nullptr;
        int rc =
            sqlite3_prepare_v2(db, ("SELECT key, length(CAST(value AS BLOB))" + where).c_str(), -1, &list, nullptr);
        int dropped = 0;
        while (rc == SQLITE_OK && (rc = sqlite3_step(list)) == SQLITE_ROW) {
            auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
            LogLine(std::string("\"") + (keyText ? keyText : "") + "\" holds " +
                    std::to_string(sqlite3_column_int64(list, 1)) + " bytes, beyond the bound of " + kBound +
                    "; not kept");
            ++dropped;
            rc = SQLITE_OK;
        }
        sqlite3_finalize(list);
        if (rc != SQLITE_DONE && rc != SQLITE_OK) {
            message = "read: " + SqliteMessage(db, rc);
            return rc;
        }
        if (dropped == 0) return SQLITE_OK;
        for (const std::string& sql : {"DELETE" + where, std::string("VACUUM")}) {
            rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                message = sql.substr(0, 6) + ": " + SqliteMessage(db, rc);
                return rc;
            }
        }
        return SQLITE_OK;
    }

    // True (logged) for a text the store does not keep.
    bool IsTooLong(const std::string& key, const std::string& value) const {
        if (value.size() <= Preferences::kMaxValueLength) return false;
        LogLine("\"" + key + "\" of " + std::to_string(value.size()) + " bytes is beyond the bound of " +
                std::to_string(Preferences::kMaxValueLength) + "; not stored");
        return true;
    }

    // Runs a few statements as one transaction; false (logged) when it could not be committed.
    bool Exec(const char* sql) {
        if (!db) return true;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) LogLine(std::string(sql) + " failed: " + SqliteMessage(db, rc));
        else Committed();
        return rc == SQLITE_OK;
    }

    // After a statement: when it ended a transaction, the file's storage is told (the browser
    // copies it to lasting storage).
    void Committed() const {
        if (db && sqlite3_get_autocommit(db)) StorageSync::Committed(filePath);
    }

    // Moves a damaged file (and its journal side files) to "<path>.damaged-<UTC time>".
    bool SetAside() {
        namespace fs = std::filesystem;
        std::string stamp = DateTime::UtcNow().ToString();
        std::erase_if(stamp, [](char c) { return c == '/' || c == ':'; });
        for (char& c : stamp)
            if (c == ' ') c = '-';
        std::string target = filePath + ".damaged-" + stamp;
        std::error_code ec;
        for (int n = 1; fs::exists(target, ec); ++n) target = filePath + ".damaged-" + stamp + "-" + std::to_string(n);
        fs::rename(filePath, target, ec);
        if (ec) {
            LogLine("cannot move the damaged file aside: " + ec.message());
            return false;
        }
        for (const char* side : {"-wal", "-shm", "-journal"}) {
            std::error_code sideError;
            if (fs::exists(filePath + side, sideError)) fs::rename(filePath + side, target + side, sideError);
        }
        Log::Info("PREFS: [" + filePath + "] damaged file moved to \"" + target + "\"; starting a fresh store");
        return true;
    }

    // Writes one value at once (autocommit, unless inside Exec("BEGIN")). False when it failed.
    bool Write(const std::string& key, const Value& value) {
        if (!upsert) return true;
        sqlite3_reset(upsert);
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert, 2, kInt);
            sqlite3_bind_int64(upsert, 3, *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert, 2, kFloat);
            sqlite3_bind_double(upsert, 3, *f);
        } else {
            const auto& s = std::get<std::string>(value);
            sqlite3_bind_int(upsert, 2, kString);
            sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        int rc = sqlite3_step(upsert);
        if (rc != SQLITE_DONE)
            LogLine("write of \"" + key + "\" failed: " + SqliteMessage(db, rc) +
                    "; the value holds for this run only");
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        if (rc == SQLITE_DONE) Committed();
        return rc == SQLITE_DONE;
    }

    bool Delete(const std::string* key) {
        if (!db) return true;
        int rc;
        if (key) {
            sqlite3_reset(remove);
            sqlite3_bind_text(remove, 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(remove);
            sqlite3_reset(remove);
            sqlite3_clear_bindings(remove);
        } else {
            rc = sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) rc = SQLITE_DONE;
        }
        if (rc != SQLITE_DONE) LogLine("delete failed: " + SqliteMessage(db, rc));
        else Committed();
        return rc == SQLITE_DONE;
    }
};

Preferences::~Preferences() {
    Close();
    delete _impl;
}

bool Preferences::Open(const std::string& filePath) {
    Close();
    if (!_impl) _impl = new Impl();
    Impl& impl = *_impl;
    impl.filePath = filePath;

    std::unordered_map<std::string, Value> loaded;
    std::string message;
    int rc = impl.OpenDatabase(loaded, message);
    if (rc != SQLITE_OK && IsDamage(rc)) {
        impl.LogLine("damaged store (" + message + ")");
        impl.CloseDatabase();
        loaded.clear();
        if (impl.SetAside()) {
            message.clear();
            rc = impl.OpenDatabase(loaded, message);
        }
    }
    if (rc != SQLITE_OK) {
        impl.LogLine(message + "; values are kept in memory only");
        impl.CloseDatabase();
        impl.filePath.clear();
        return false;
    }
    // Values set before the store was opened are newer than the file's: write them through.
    for (auto& [key, value] : impl.values) {
        impl.Write(key, value);
        loaded[key] = value;
    }
    impl.values = std::move(loaded);
    // The file may be new, or compacted: it reaches lasting storage as it is now.
    impl.Committed();
    return true;
}

void Preferences::Close() {
    if (!_impl) return;
    bool wasOpen = _impl->db != nullptr;
    _impl->CloseDatabase();
    _impl->filePath.clear();
    // The values belonged to the file; another Open must not copy them into its store.
    if (wasOpen) _impl->values.clear();
}

bool Preferences::IsOpen() const { return _impl && _impl->db; }

const std::string& Preferences::GetFilePath() const {
    static const std::string kNone;
    return _impl ? _impl->filePath : kNone;
}

// Answers only for a value stored as an int; a float or text under the key gives the default.
int Preferences::GetInt(const std::string& key, int defaultValue) const {
    if (!_impl) return defaultValue;
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) return defaultValue;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

// An int serves as a float here: after SetInt("volume", 1), GetFloat returns 1.0. The reverse does
// not hold for GetInt.
float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    if (!_impl) return defaultValue;
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    if (!_impl) return defaultValue;
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) return defaultValue;
    auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : defaultValue;
}

bool Preferences::SetInt(const std::string& key, int value) {
    if (!_impl) _impl = new Impl();
    _impl->values[key] = value;
    return _impl->Write(key, value);
}

bool Preferences::SetFloat(const std::string& key, float value) {
    if (!_impl) _impl = new Impl();
    _impl->values[key] = value;
    return _impl->Write(key, value);
}

bool Preferences::SetString(const std::string& key, const std::string& value) {
    if (!_impl) _impl = new Impl();
    if (_impl->IsTooLong(key, value)) return false;
    auto& slot = _impl->values[key];
    slot = value;
    return _impl->Write(key, slot);
}

bool Preferences::SetStrings(const StringList& values) {
    if (!_impl) _impl = new Impl();
    for (const auto& [key, value] : values)
        if (_impl->IsTooLong(key, value)) return false;
    for (const auto& [key, value] : values) _impl->values[key] = value;
    if (!_impl->db) return true;
    if (!_impl->Exec("BEGIN IMMEDIATE")) return false;
    bool isWritten = true;
    for (const auto& [key, value] : values) isWritten = _impl->Write(key, _impl->values[key]) && isWritten;
    if (isWritten && _impl->Exec("COMMIT")) return true;
    _impl->Exec("ROLLBACK");
    return false;
}

bool Preferences::HasKey(const std::string& key) const { return _impl && _impl->values.count(key) != 0; }

bool Preferences::DeleteKey(const std::string& key) {
    if (!_impl) return true;
    _impl->values.erase(key);
    return _impl->Delete(&key);
}

bool Preferences::DeleteAll() {
    if (!_impl) return true;
    _impl->values.clear();
    return _impl->Delete(nullptr);
}
