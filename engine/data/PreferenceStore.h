#pragma once
// The key-value preference store: each key holds one int, float or string at a time. Writes are
// visible at once and held in memory; Save() writes every change since the last Save in one
// SQLite transaction, so a crash leaves the file with all of a Save or none of it.
//
// The file is an SQLite database in WAL mode with one table (see docs/data.md). A row that
// cannot be read is set aside under "<key>.corrupt" and the rest kept; a file that is not a
// valid store is renamed aside (kept) and a fresh store started; a store that can be read but
// not written is used read-only; a file that cannot be opened at all leaves an in-memory store.
// Each logs why; the game still starts.
//
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
public:
    // Opens the file, creating it and its folders when missing. Never throws.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    // A store that keeps nothing after it is gone (tests, or no writable file).
    static std::unique_ptr<PreferenceStore> InMemory();
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    enum class Kind { Int, Float, String };

    bool HasKey(std::string_view key) const;
    // The kind the key holds; empty for a missing key.
    std::optional<Kind> KindOf(std::string_view key) const;
    // A missing key, or one that holds another kind, gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Replaces whatever the key held, of any kind. A value the file holds already under the key
    // (set to what it was at the last Save) is no change: the next Save leaves it as it is.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // SetString for a text the caller gives up (what `value` holds afterwards is unspecified).
    void TakeString(std::string_view key, std::string&& value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every change since the last successful Save. On failure logs an error, keeps the
    // changes for the next Save and returns false. A read-only store returns false at once.
    bool Save();
    // The file could be read but not written (a folder or file the user may not write): the
    // saved values are there, nothing will be saved.
    bool IsReadOnly() const { return readOnly_; }

    // Saves that succeeded (a Save with nothing to write counts too).
    int CommitCount() const { return commits_; }
    bool HasUnsavedChanges() const { return clearAll_ || !changed_.empty() || !asideRows_.empty(); }
    // Empty for an in-memory store.
    const std::filesystem::path& File() const { return file_; }

    // The store the game uses. An in-memory store until OpenCurrent or SetCurrent.
    static PreferenceStore& Current();
    static PreferenceStore& OpenCurrent(const std::filesystem::path& file);
    static void SetCurrent(std::unique_ptr<PreferenceStore> store);

    // <data home>/<appFolder>/preferences.db, where data home is $XDG_DATA_HOME when it is an
    // absolute path, else ~/.local/share.
    static std::filesystem::path DefaultFile(std::string_view appFolder);
    // The command-line path when given, else the path in the environment variable when set and
    // not empty, else DefaultFile(appFolder).
    static std::filesystem::path ResolveFile(
        std::string_view appFolder, const char* environmentVariable,
        const std::optional<std::filesystem::path>& commandLine = std::nullopt);

private:
    using Value = std::variant<int, float, std::string>;
    enum class OpenResult { Ok, Invalid, Unavailable };

    enum class Access { ReadWrite, ReadOnly };
    struct Probe;

    PreferenceStore() = default;
    // `name` is a path, or for ReadOnly an SQLite URI.
    OpenResult Connect(const std::string& name, Access access, std::string& problem);
    OpenResult ConnectReadOnly(const std::filesystem::path& file, std::string& problem);
    // Reads and checks the file without writing to it; `fresh` for an empty database.
    OpenResult Inspect(bool& fresh, std::string& problem);
    // SQLite's full integrity check.
    OpenResult Check(Probe& q);
    // Switches a writable file to WAL and creates the table in a fresh one.
    OpenResult Prepare(bool fresh, std::string& problem);
    OpenResult Load(std::string& problem);
    void Disconnect();
    bool Commit(std::string& problem);
    void Set(std::string_view key, Value value);
    bool IsSaved(std::string_view key) const;
    const Value* Find(std::string_view key) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseRow_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> changed_;
    // Rows found unreadable at opening, kept under "<key>.corrupt": the next Save removes them.
    std::vector<int64_t> asideRows_;
    std::vector<std::string> asideNotes_;  // what Load set aside, logged once opening succeeds
    bool clearAll_ = false;
    bool readOnly_ = false;
    int commits_ = 0;
};

}  // namespace engine
