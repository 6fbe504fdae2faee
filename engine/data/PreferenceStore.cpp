#include "engine/data/PreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessTables.h"
#include "engine/data/DateFormat.h"

namespace engine {
namespace {

// Marks our files in the database header; the version is the table's layout.
constexpr int kApplicationId = 0x50524546;  // "PREF"
constexpr int kLayoutVersion = 1;
// How long a Save waits for another process holding the file (a second copy of the game).
constexpr int kBusyTimeoutMs = 250;

enum Kind { kInt = 0, kFloat = 1, kString = 2 };

const char* kCreateTable =
    "CREATE TABLE preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " value)";

std::string Message(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// Damage to the file itself, as opposed to a file we merely cannot reach now.
bool IsDamage(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool Exec(sqlite3* db, const char* sql, int& rc) {
    rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK;
}

// Runs a statement that yields one integer or text row; false on error.
bool QueryOne(sqlite3* db, const char* sql, int& rc, std::string& text, int64_t& number) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return false;
    rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_ROW;
    if (ok) {
        number = sqlite3_column_int64(stmt, 0);
        auto p = sqlite3_column_text(stmt, 0);
        text = p ? reinterpret_cast<const char*>(p) : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return ok;
}

std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::string stamp = FormatDate(Clock::Now(), "yyyyMMdd-HHmmss");
    std::filesystem::path aside = file.string() + ".invalid-" + stamp;
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = file.string() + ".invalid-" + stamp + "-" + std::to_string(n);
    return aside;
}

// Moves the file (and its write-ahead log, which belongs to it) aside; drops the shared-memory
// index, which SQLite rebuilds.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside,
               std::string& problem) {
    std::error_code ec;
    aside = AsideName(file);
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        problem = ec.message();
        return false;
    }
    std::filesystem::path wal = file.string() + "-wal";
    if (std::filesystem::exists(wal, ec)) std::filesystem::rename(wal, aside.string() + "-wal", ec);
    std::filesystem::remove(file.string() + "-shm", ec);
    return true;
}

std::unique_ptr<PreferenceStore>& CurrentSlot() {
    static std::unique_ptr<PreferenceStore> current;
    return current;
}

}  // namespace

PreferenceStore::~PreferenceStore() {
    Disconnect();
}

void PreferenceStore::Disconnect() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    std::string problem;
    if (store->Connect(":memory:", problem) != OpenResult::Ok)
        Log::Error("Preference store: cannot create an in-memory store: " + problem);
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string problem;
    OpenResult result = store->Connect(file.string(), problem);
    if (result == OpenResult::Invalid) {
        store->Disconnect();
        std::filesystem::path aside;
        std::string moveProblem;
        if (MoveAside(file, aside, moveProblem)) {
            Log::Error("Preference store: " + file.string() + " is not a valid store (" + problem +
                       "); moved it to " + aside.string() + " and started afresh");
            result = store->Connect(file.string(), problem);
        } else {
            problem += "; cannot move it aside: " + moveProblem;
            result = OpenResult::Unavailable;
        }
    }
    if (result != OpenResult::Ok) {
        Log::Error("Preference store: cannot use " + file.string() + " (" + problem +
                   "); preferences will not be kept after this session");
        store->Disconnect();
        return InMemory();
    }
    store->file_ = file;
    return store;
}

PreferenceStore::OpenResult PreferenceStore::Connect(const std::string& name,
                                                     std::string& problem) {
    values_.clear();
    int rc =
        sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem = Message(db_);
        return OpenResult::Unavailable;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    OpenResult result = Initialize(problem);
    if (result == OpenResult::Ok) result = Load(problem);
    if (result != OpenResult::Ok) return result;
    const char* upsert = "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?, ?, ?)";
    if (sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM preferences WHERE key = ?", -1, &erase_, nullptr) !=
            SQLITE_OK) {
        problem = Message(db_);
        return OpenResult::Unavailable;
    }
    return OpenResult::Ok;
}

PreferenceStore::OpenResult PreferenceStore::Initialize(std::string& problem) {
    int rc = SQLITE_OK;
    std::string text;
    int64_t number = 0;
    auto fail = [&](const std::string& what) {
        problem = what + ": " + Message(db_);
        return IsDamage(rc) ? OpenResult::Invalid : OpenResult::Unavailable;
    };
    if (!QueryOne(db_, "PRAGMA application_id", rc, text, number)) return fail("header");
    int64_t applicationId = number;
    if (!QueryOne(db_, "SELECT count(*) FROM sqlite_schema", rc, text, number))
        return fail("schema");
    bool fresh = applicationId == 0 && number == 0;
    if (!fresh) {
        // Look before touching: a file that is not ours is moved aside unchanged.
        if (applicationId != kApplicationId) {
            problem = "not a preference file";
            return OpenResult::Invalid;
        }
        if (!QueryOne(db_, "PRAGMA user_version", rc, text, number)) return fail("header");
        if (number != kLayoutVersion) {
            problem = "unknown layout version " + std::to_string(number);
            return OpenResult::Invalid;
        }
        if (!QueryOne(db_, "PRAGMA quick_check", rc, text, number)) return fail("check");
        if (text != "ok") {
            for (char& c : text)
                if (c == '\n') c = ' ';
            problem = "damaged: " + text;
            return OpenResult::Invalid;
        }
    }
    // WAL makes a commit one append; NORMAL sync keeps every commit atomic (a power cut may
    // lose the latest Save, never tear one).
    if (!QueryOne(db_, "PRAGMA journal_mode = WAL", rc, text, number)) return fail("journal");
    if (text != "wal" && text != "memory") {
        problem = "journal mode stays " + text;
        return OpenResult::Unavailable;
    }
    if (!Exec(db_, "PRAGMA synchronous = NORMAL", rc)) return fail("synchronous");
    if (fresh) {
        // A new (or never finished) file: the table and the marks come in one transaction.
        std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                             "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                             "; PRAGMA user_version = " + std::to_string(kLayoutVersion) +
                             "; COMMIT;";
        if (!Exec(db_, create.c_str(), rc)) {
            auto result = fail("create");
            Exec(db_, "ROLLBACK", rc);
            return result;
        }
    }
    return OpenResult::Ok;
}

PreferenceStore::OpenResult PreferenceStore::Load(std::string& problem) {
    sqlite3_stmt* stmt = nullptr;
    int rc =
        sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM preferences", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        problem = "table: " + Message(db_);
        // A marked file without our table is not a store of ours any more.
        return IsDamage(rc) || (rc & 0xFF) == SQLITE_ERROR ? OpenResult::Invalid
                                                           : OpenResult::Unavailable;
    }
    OpenResult result = OpenResult::Ok;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        int kind = sqlite3_column_int(stmt, 1);
        int type = sqlite3_column_type(stmt, 2);
        if (kind == kInt && type == SQLITE_INTEGER) {
            int64_t v = sqlite3_column_int64(stmt, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                values_[key] = static_cast<int>(v);
                continue;
            }
        } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values_[key] = static_cast<float>(sqlite3_column_double(stmt, 2));
            continue;
        } else if (kind == kFloat && type == SQLITE_NULL) {  // how SQLite keeps a NaN
            values_[key] = std::numeric_limits<float>::quiet_NaN();
            continue;
        } else if (kind == kString && type == SQLITE_TEXT) {
            auto p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            values_[key] = std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
            continue;
        }
        problem = "key \"" + key + "\" holds a value of the wrong kind";
        result = OpenResult::Invalid;
        break;
    }
    if (result == OpenResult::Ok && rc != SQLITE_DONE) {
        problem = "reading: " + Message(db_);
        result = IsDamage(rc) ? OpenResult::Invalid : OpenResult::Unavailable;
    }
    sqlite3_finalize(stmt);
    if (result != OpenResult::Ok) values_.clear();
    return result;
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v)
                                                        : std::string(defaultValue);
}

void PreferenceStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // Large texts are rewritten often (the saved repositories): reuse the buffer.
    auto it = values_.find(key);
    if (it != values_.end() && std::holds_alternative<std::string>(it->second)) {
        std::get<std::string>(it->second).assign(value);
        if (changed_.find(key) == changed_.end()) changed_.emplace(key);
        return;
    }
    Set(key, std::string(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    changed_.clear();
    clearAll_ = true;
}

bool PreferenceStore::Commit(std::string& problem) {
    auto step = [&](sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    };
    int rc = SQLITE_OK;
    if (!Exec(db_, "BEGIN IMMEDIATE", rc)) {
        problem = Message(db_);
        return false;
    }
    bool ok = !clearAll_ || Exec(db_, "DELETE FROM preferences", rc);
    for (auto it = changed_.begin(); ok && it != changed_.end(); ++it) {
        const std::string& key = *it;
        const Value* v = Find(key);
        sqlite3_stmt* stmt = v ? upsert_ : erase_;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (v) {
            if (auto i = std::get_if<int>(v)) {
                sqlite3_bind_int(stmt, 2, kInt);
                sqlite3_bind_int(stmt, 3, *i);
            } else if (auto f = std::get_if<float>(v)) {
                sqlite3_bind_int(stmt, 2, kFloat);
                sqlite3_bind_double(stmt, 3, *f);
            } else {
                const auto& s = std::get<std::string>(*v);
                sqlite3_bind_int(stmt, 2, kString);
                sqlite3_bind_text64(stmt, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        ok = step(stmt);
    }
    if (ok && Exec(db_, "COMMIT", rc)) return true;
    problem = Message(db_);
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", rc);
    return false;
}

bool PreferenceStore::Save() {
    if (HasUnsavedChanges()) {
        std::string problem;
        if (!db_) problem = "no database";
        if (!db_ || !Commit(problem)) {
            Log::Error("Preference store: saving " +
                       (file_.empty() ? std::string("in memory") : file_.string()) +
                       " failed: " + problem);
            return false;
        }
        changed_.clear();
        clearAll_ = false;
    }
    ++commits_;
    return true;
}

PreferenceStore& PreferenceStore::Current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = InMemory();
    return *slot;
}

PreferenceStore& PreferenceStore::OpenCurrent(const std::filesystem::path& file) {
    CurrentSlot() = Open(file);
    return *CurrentSlot();
}

void PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore> store) {
    CurrentSlot() = std::move(store);
}

std::filesystem::path PreferenceStore::DefaultFile(std::string_view appFolder) {
    std::filesystem::path home;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute()) {
        home = xdg;
    } else {
        const char* user = std::getenv("HOME");
        home = std::filesystem::path(user && *user ? user : ".") / ".local" / "share";
    }
    return home / std::string(appFolder) / "preferences.db";
}

std::filesystem::path PreferenceStore::ResolveFile(
    std::string_view appFolder, const char* environmentVariable,
    const std::optional<std::filesystem::path>& commandLine) {
    if (commandLine && !commandLine->empty()) return *commandLine;
    if (environmentVariable) {
        const char* value = std::getenv(environmentVariable);
        if (value && *value) return value;
    }
    return DefaultFile(appFolder);
}

}  // namespace engine

namespace {
const bool kPreferenceStoreTable =
    engine::RegisterProcessTable([] { engine::PreferenceStore::SetCurrent(nullptr); });
}
