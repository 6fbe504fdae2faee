#include "engine/data/PreferenceStore.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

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

// What a failure of our own fixed statements means: the file cannot be reached now (permissions,
// locks, the disk), or else what it holds is not a store (damage, an unknown format). Out of
// memory counts as damage: reading a small store needs little, and a damaged record that claims
// a huge size is what reports it.
bool IsDamage(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL:
            return false;
        default:
            return true;
    }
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

// The header's file format write version (1 rollback journal, 2 WAL; higher ones may only be
// read), or 0 for a file too short to have one.
int WriteVersion(const std::string& path) {
    char header[20] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(header, sizeof header)) return 0;
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return 0;
    return static_cast<unsigned char>(header[18]);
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
    for (sqlite3_stmt** stmt : {&upsert_, &erase_, &eraseRow_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    std::string problem;
    if (store->Connect(":memory:", Access::ReadWrite, problem) != OpenResult::Ok)
        Log::Error("Preference store: cannot create an in-memory store: " + problem);
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->file_ = file;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string problem;
    OpenResult result = store->Connect(file.string(), Access::ReadWrite, problem);
    if (result == OpenResult::Invalid) {
        store->Disconnect();
        std::filesystem::path aside;
        std::string moveProblem;
        if (MoveAside(file, aside, moveProblem)) {
            Log::Error("Preference store: " + file.string() + " is not a valid store (" + problem +
                       "); moved it to " + aside.string() + " and started afresh");
            result = store->Connect(file.string(), Access::ReadWrite, problem);
        } else {
            problem += "; cannot move it aside: " + moveProblem;
            result = OpenResult::Unavailable;
        }
    } else if (result == OpenResult::Unavailable && std::filesystem::exists(file, ec)) {
        // Perhaps readable where it cannot be written: better the saved progress than none.
        store->Disconnect();
        std::string readProblem;
        if (store->ConnectReadOnly(file, readProblem) == OpenResult::Ok) {
            Log::Warning("Preference store: " + file.string() + " cannot be written (" + problem +
                         "); the saved progress is shown, but progress will not be saved");
            return store;
        }
        problem += "; reading only: " + readProblem;
    }
    if (result != OpenResult::Ok) {
        Log::Error("Preference store: cannot use " + file.string() + " (" + problem +
                   "); preferences will not be kept after this session");
        store->Disconnect();
        return InMemory();
    }
    if (store->readOnly_)
        Log::Warning("Preference store: " + file.string() +
                     " is write-protected; the saved progress is shown, but progress will not be "
                     "saved");
    return store;
}

namespace {

// A path as an SQLite URI with a query: "file:///a%3Fb/c.db?mode=ro".
std::string FileUri(const std::filesystem::path& file, const char* query) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    std::string uri = "file://";
    for (char c : (ec ? file : absolute).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[static_cast<unsigned char>(c) >> 4];
            uri += hex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

}  // namespace

PreferenceStore::OpenResult PreferenceStore::ConnectReadOnly(const std::filesystem::path& file,
                                                             std::string& problem) {
    // A WAL file needs its shared-memory index to be read; where none can be made, the file is
    // read as it stands (immutable), which is safe while nobody can write it.
    OpenResult result = Connect(FileUri(file, "mode=ro"), Access::ReadOnly, problem);
    if (result == OpenResult::Unavailable) {
        Disconnect();
        result = Connect(FileUri(file, "immutable=1"), Access::ReadOnly, problem);
    }
    return result;
}

PreferenceStore::OpenResult PreferenceStore::Connect(const std::string& name, Access access,
                                                     std::string& problem) {
    values_.clear();
    changed_.clear();
    asideRows_.clear();
    readOnly_ = access == Access::ReadOnly;
    int flags = readOnly_ ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                          : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        problem = Message(db_);
        return OpenResult::Unavailable;
    }
    if (!readOnly_ && !file_.empty()) {
        // A header that forbids writing is no file of ours, whoever may write it.
        int version = WriteVersion(name);
        if (version > 2) {
            problem =
                "a file format version " + std::to_string(version) + " that cannot be written";
            return OpenResult::Invalid;
        }
    }
    // SQLite opens a write-protected file for reading only.
    if (sqlite3_db_readonly(db_, "main") == 1) readOnly_ = true;
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    bool fresh = false;
    asideNotes_.clear();
    OpenResult result = Inspect(fresh, problem);
    if (result == OpenResult::Ok && !readOnly_) result = Prepare(fresh, problem);
    // Told once the store is in use, not for each attempt at opening it.
    if (result == OpenResult::Ok)
        for (const std::string& note : asideNotes_)
            Log::Error("Preference store: " + file_.string() + ": " + note);
    asideNotes_.clear();
    return result;
}

// The one-row queries of opening, and what a failed one means.
struct PreferenceStore::Probe {
    Probe(sqlite3* database, std::string& problemOut) : db(database), problem(problemOut) {}

    sqlite3* db;
    std::string& problem;
    int rc = SQLITE_OK;
    std::string text;
    int64_t number = 0;

    bool One(const char* sql) { return QueryOne(db, sql, rc, text, number); }
    bool Run(const char* sql) { return Exec(db, sql, rc); }
    OpenResult Fail(const std::string& what) {
        problem = what + ": " + Message(db);
        return IsDamage(rc) ? OpenResult::Invalid : OpenResult::Unavailable;
    }
};

PreferenceStore::OpenResult PreferenceStore::Check(Probe& q) {
    // The full check, indexes included: a store is small, and a damage found later would fail
    // every Save.
    if (!q.One("PRAGMA integrity_check")) return q.Fail("check");
    if (q.text != "ok") {
        for (char& c : q.text)
            if (c == '\n') c = ' ';
        q.problem = "damaged: " + q.text;
        return OpenResult::Invalid;
    }
    return OpenResult::Ok;
}

PreferenceStore::OpenResult PreferenceStore::Inspect(bool& fresh, std::string& problem) {
    // Only reads: a file found bad is moved aside exactly as it was.
    Probe q(db_, problem);
    if (!q.One("PRAGMA application_id")) return q.Fail("header");
    int64_t applicationId = q.number;
    if (!q.One("SELECT count(*) FROM sqlite_schema")) return q.Fail("schema");
    fresh = applicationId == 0 && q.number == 0;
    // A new file (or one whose first transaction never finished) has nothing to lose, but it is
    // checked like any other before it is written.
    if (fresh) return Check(q);
    if (applicationId != kApplicationId) {
        problem = "not a preference file";
        return OpenResult::Invalid;
    }
    if (!q.One("PRAGMA user_version")) return q.Fail("header");
    if (q.number != kLayoutVersion) {
        problem = "unknown layout version " + std::to_string(q.number);
        return OpenResult::Invalid;
    }
    // The layout is the one table and its key index, nothing more: no trigger or view of
    // another program's runs on our writes.
    std::string layout = std::string(
                             "SELECT count(*) = 2 AND sum((type = 'table' AND name = "
                             "'preferences' AND sql = '") +
                         kCreateTable +
                         "') OR (type = 'index' AND name = 'sqlite_autoindex_preferences_1' AND "
                         "sql IS NULL)) = 2 FROM sqlite_schema";
    if (!q.One(layout.c_str())) return q.Fail("schema");
    if (q.number != 1) {
        problem = "not the table of a preference file";
        return OpenResult::Invalid;
    }
    OpenResult checked = Check(q);
    if (checked != OpenResult::Ok) return checked;
    return Load(problem);
}

PreferenceStore::OpenResult PreferenceStore::Prepare(bool fresh, std::string& problem) {
    Probe q(db_, problem);
    // WAL makes a commit one append; NORMAL sync keeps every commit atomic (a power cut may
    // lose the latest Save, never tear one).
    if (!q.One("PRAGMA journal_mode = WAL")) return q.Fail("journal");
    if (q.text != "wal" && q.text != "memory") {
        problem = "journal mode stays " + q.text;
        return OpenResult::Unavailable;
    }
    if (!q.Run("PRAGMA synchronous = NORMAL")) return q.Fail("synchronous");
    if (fresh) {
        // A new (or never finished) file: the table and the marks come in one transaction.
        std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                             "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                             "; PRAGMA user_version = " + std::to_string(kLayoutVersion) +
                             "; COMMIT;";
        if (!q.Run(create.c_str())) {
            auto result = q.Fail("create");
            q.Run("ROLLBACK");
            return result;
        }
    }
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&upsert_, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?, ?, ?)"},
        {&erase_, "DELETE FROM preferences WHERE key = ?"},
        {&eraseRow_, "DELETE FROM preferences WHERE rowid = ?"},
    };
    for (const auto& [stmt, sql] : statements) {
        if (sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr) != SQLITE_OK) {
            problem = Message(db_);
            return OpenResult::Unavailable;
        }
    }
    return OpenResult::Ok;
}

namespace {

// The value of a row as the store holds it, or empty with the reason it cannot be one.
std::optional<std::variant<int, float, std::string>> RowValue(sqlite3_stmt* stmt,
                                                              std::string& why) {
    if (sqlite3_column_type(stmt, 1) != SQLITE_TEXT) {
        why = "a key that is not text";
        return std::nullopt;
    }
    if (sqlite3_column_type(stmt, 2) != SQLITE_INTEGER) {
        why = "a kind that is not a number";
        return std::nullopt;
    }
    int64_t kind = sqlite3_column_int64(stmt, 2);
    int type = sqlite3_column_type(stmt, 3);
    if (kind == kInt && type == SQLITE_INTEGER) {
        int64_t v = sqlite3_column_int64(stmt, 3);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
        why = "an integer out of range";
        return std::nullopt;
    }
    if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        double v = sqlite3_column_double(stmt, 3);
        if (!std::isfinite(v) || std::fabs(v) <= std::numeric_limits<float>::max())
            return static_cast<float>(v);
        why = "a number out of range for a float";
        return std::nullopt;
    }
    if (kind == kFloat && type == SQLITE_NULL)  // how SQLite keeps a NaN
        return std::numeric_limits<float>::quiet_NaN();
    if (kind == kString && type == SQLITE_TEXT) {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
        return std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 3)));
    }
    why = "a value of the wrong kind";
    return std::nullopt;
}

std::string ColumnBytes(sqlite3_stmt* stmt, int column) {
    // Numbers come as their text; a blob or text as its bytes.
    auto p = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
             : std::string();
}

}  // namespace

PreferenceStore::OpenResult PreferenceStore::Load(std::string& problem) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT rowid, key, kind, value FROM preferences", -1, &stmt,
                                nullptr);
    if (rc != SQLITE_OK) {
        problem = "table: " + Message(db_);
        // A marked file without our table is not a store of ours any more.
        return IsDamage(rc) ? OpenResult::Invalid : OpenResult::Unavailable;
    }
    struct Aside {
        std::string key;
        std::string bytes;
        std::string why;
    };
    std::vector<Aside> aside;
    std::string why;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (auto value = RowValue(stmt, why)) {
            values_[ColumnBytes(stmt, 1)] = std::move(*value);
            continue;
        }
        // One bad row costs that row only: its bytes are kept and the next Save removes it.
        asideRows_.push_back(sqlite3_column_int64(stmt, 0));
        aside.push_back({ColumnBytes(stmt, 1), ColumnBytes(stmt, 3), why});
    }
    OpenResult result = OpenResult::Ok;
    if (rc != SQLITE_DONE) {
        problem = "reading: " + Message(db_);
        result = IsDamage(rc) ? OpenResult::Invalid : OpenResult::Unavailable;
    }
    sqlite3_finalize(stmt);
    if (result != OpenResult::Ok) {
        values_.clear();
        asideRows_.clear();
        return result;
    }
    constexpr std::size_t kLoggedRows = 10;
    for (std::size_t i = 0; i < aside.size(); ++i) {
        std::string kept = aside[i].key + ".corrupt";
        if (i < kLoggedRows)
            asideNotes_.push_back("the row of key \"" + aside[i].key + "\" holds " + aside[i].why +
                                  "; its bytes are kept under \"" + kept + "\"");
        values_[kept] = std::move(aside[i].bytes);
        changed_.insert(std::move(kept));
    }
    if (aside.size() > kLoggedRows)
        asideNotes_.push_back(std::to_string(aside.size() - kLoggedRows) +
                              " more unreadable rows are kept the same way");
    return OpenResult::Ok;
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::optional<PreferenceStore::Kind> PreferenceStore::KindOf(std::string_view key) const {
    const Value* v = Find(key);
    if (!v) return std::nullopt;
    return static_cast<Kind>(v->index());  // the alternatives of Value are in Kind's order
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

namespace {

// The same kind and the same bits (0.0 and -0.0 differ, a NaN is itself).
bool Identical(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    if (auto f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// The text the key holds, to be replaced by `value` (the change noted unless the key is new
// since the last Save), or null when it holds another kind or nothing; `unchanged` when the file
// has that text already.
template <class Values, class Changed>
std::string* ReplacedText(Values& values, Changed& changed, std::string_view key,
                          std::string_view value, bool& unchanged) {
    unchanged = false;
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return nullptr;
    std::string& held = std::get<std::string>(it->second);
    bool saved = changed.find(key) == changed.end();
    unchanged = saved && held == value;
    if (saved && !unchanged) changed.emplace(key);
    return &held;
}

}  // namespace

bool PreferenceStore::IsSaved(std::string_view key) const {
    // A key without a change since the last Save holds what the file holds.
    return changed_.find(key) == changed_.end();
}

void PreferenceStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        if (Identical(it->second, value) && IsSaved(key)) return;  // the file has it already
        it->second = std::move(value);
    }
    if (IsSaved(key)) changed_.emplace(key);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // Large texts are rewritten often (the saved repositories): reuse the buffer, and leave a
    // text the file has already (most of a save is unchanged) out of the next commit.
    bool unchanged;
    if (std::string* held = ReplacedText(values_, changed_, key, value, unchanged)) {
        if (!unchanged) held->assign(value);
        return;
    }
    Set(key, std::string(value));
}

void PreferenceStore::TakeString(std::string_view key, std::string&& value) {
    // SetString without the copy: the text's buffer becomes the held one.
    bool unchanged;
    if (std::string* held = ReplacedText(values_, changed_, key, value, unchanged)) {
        if (!unchanged) held->swap(value);
        return;
    }
    Set(key, std::move(value));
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
    asideRows_.clear();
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
    for (std::size_t i = 0; ok && i < asideRows_.size(); ++i) {
        sqlite3_bind_int64(eraseRow_, 1, asideRows_[i]);
        ok = step(eraseRow_);
    }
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
    // The warning at opening said so; one line per Save would say nothing more.
    if (readOnly_) return false;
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
        asideRows_.clear();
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
