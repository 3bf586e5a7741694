/*
 * Keeps text values in memory and mirrors them to a one-table SQLite database. Opening loads the
 * whole table into _values, which answers reads from then on; changes go to both _values and
 * _pending, and saving replays _pending inside one transaction. SQLite failures become exceptions
 * that name the file. Save records them in _writable and _problem, TrySave turns them into a log
 * line and an event, and the destructor only logs them.
 */
#include "engine/Storage/Preferences.h"

#include "engine/Log/Log.h"

#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view InMemory = ":memory:";

// Another process holding the file locked gets this long before Save gives up (ms).
constexpr int BusyTimeoutMs = 500;

std::runtime_error StorageError(const std::filesystem::path& file, std::string_view what, std::string_view cause) {
    return std::runtime_error("Preferences '" + file.string() + "': " + std::string(what) + ": " +
                              std::string(cause));
}

/// A prepared statement, finalised when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* database, const char* sql, const std::filesystem::path& file) {
        // On error SQLite leaves _statement null, so throwing here, which skips the destructor,
        // leaks nothing.
        if (sqlite3_prepare_v2(database, sql, -1, &_statement, nullptr) != SQLITE_OK)
            throw StorageError(file, "cannot prepare statement", sqlite3_errmsg(database));
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* Get() const { return _statement; }

    /// Returns the SQLite result: fails only for text beyond SQLite's length limit.
    int BindText(int index, std::string_view text) {
        // A null pointer would bind SQL NULL; empty text must stay text.
        const char* data = text.data() ? text.data() : "";
        // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the caller's view need
        // not outlive it.
        return sqlite3_bind_text64(_statement, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    /// Runs a statement that returns no rows, then readies it for the next bindings.
    int Run() {
        const int result = sqlite3_step(_statement);
        // Done whatever the step returned: SQLite refuses new bindings on a statement that was
        // stepped but not reset.
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
        return result;
    }

private:
    sqlite3_stmt* _statement = nullptr;
};

// The byte count is asked for after the text, since fetching the text may convert the value and
// change its size. Using that count keeps embedded zero bytes; SQL NULL becomes empty text.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

} // namespace

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) {
    const bool inMemory = _file.native() == InMemory;
    if (!inMemory && _file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(_file.parent_path(), error);
        if (error) throw StorageError(_file, "cannot create its directory", error.message());
    }

    const int opened = sqlite3_open_v2(_file.c_str(), &_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed.
        // The message is copied first because closing frees it.
        const std::string cause = _database ? sqlite3_errmsg(_database) : sqlite3_errstr(opened);
        sqlite3_close(_database);
        _database = nullptr;
        throw StorageError(_file, "cannot open", cause);
    }

    // The destructor does not run when the constructor throws, so the handle has to be closed
    // here.
    try {
        sqlite3_busy_timeout(_database, BusyTimeoutMs);
        // A rollback journal keeps the store in one file at rest; with FULL sync a commit is
        // on disk when Save returns and a crash rolls back to the last whole commit.
        Execute("PRAGMA journal_mode=DELETE");
        Execute("PRAGMA synchronous=FULL");
        Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
        LoadAll();
        if (!inMemory) ProbeWrite();
    } catch (...) {
        sqlite3_close(_database);
        _database = nullptr;
        throw;
    }
}

Preferences::~Preferences() {
    try {
        // Save and not TrySave, so no OnSaveFailed listener is called on an object being
        // destroyed.
        Save();
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
    sqlite3_close(_database);
}

std::string Preferences::GetString(std::string_view key) const {
    const auto found = _values.find(key);
    return found == _values.end() ? std::string() : found->second;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    _values.insert_or_assign(std::string(key), std::string(value));
    // One entry per key, so the last change before a save wins: setting a key twice and then
    // deleting it leaves a single delete.
    _pending.insert_or_assign(std::string(key), std::string(value));
}

bool Preferences::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void Preferences::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    if (found != _values.end()) _values.erase(found);
    // Recorded even when _values lacks the key; the DELETE then matches no row and still succeeds.
    _pending.insert_or_assign(std::string(key), std::nullopt);
}

void Preferences::Save() {
    try {
        SaveNow();
        // In fallback mode SaveNow returns without writing or throwing, so the store stays marked
        // not writable and _problem keeps the reason the open failed.
        _writable = !_inMemoryFallback;
        if (_writable) _problem.clear();
    } catch (const std::exception& error) {
        _writable = false;
        _problem = error.what();
        throw;
    }
}

bool Preferences::TrySave() {
    try {
        Save();
    } catch (const std::exception& error) {
        Log::Error(std::string(error.what()) + "; the changes are kept and saved with the next save");
        OnSaveFailed.Raise(_problem);
        return false;
    }
    // Save does not throw in fallback mode, so this case needs its own test.
    if (_inMemoryFallback) {
        OnSaveFailed.Raise(_problem);
        return false;
    }
    return true;
}

std::unique_ptr<Preferences> Preferences::OpenOrKeepInMemory(const std::filesystem::path& file) {
    try {
        return std::make_unique<Preferences>(file);
    } catch (const std::exception& error) {
        Log::Error(std::string(error.what()) + "; nothing will be saved in this run");
        auto memory = std::make_unique<Preferences>(std::filesystem::path(InMemory));
        // File() goes on naming the requested path, though the database behind it is in memory.
        memory->_file = file;
        memory->_writable = false;
        memory->_inMemoryFallback = true;
        memory->_problem = error.what();
        return memory;
    }
}

void Preferences::ProbeWrite() {
    // Rewriting the header's user version with its own value is a write that changes nothing:
    // a read-only folder or file shows now rather than at the first save.
    try {
        int version = 0;
        {
            // The scope finalises this read before the transaction starts, which ends its hold on
            // the file.
            Statement read(_database, "PRAGMA user_version", _file);
            if (sqlite3_step(read.Get()) == SQLITE_ROW) version = sqlite3_column_int(read.Get(), 0);
        }
        // A file that another process keeps locked beyond the busy timeout fails here too, and so
        // counts as not writable.
        Execute("BEGIN IMMEDIATE");
        try {
            Execute(("PRAGMA user_version = " + std::to_string(version)).c_str());
            Execute("COMMIT");
        } catch (...) {
            sqlite3_exec(_database, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const std::exception& error) {
        // Recorded and not rethrown: the loaded values stay readable, and a later Save may still
        // succeed.
        _writable = false;
        _problem = error.what();
    }
}

void Preferences::SaveNow() {
    if (_inMemoryFallback) return;
    if (_pending.empty()) return;

    Statement upsert(_database,
                     "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                     _file);
    Statement remove(_database, "DELETE FROM preferences WHERE key = ?1", _file);

    // IMMEDIATE takes the write lock up front, so a busy file fails here and not half-way.
    Execute("BEGIN IMMEDIATE");
    try {
        for (const auto& [key, value] : _pending) {
            // An entry without a value is a deletion, which binds only the key.
            Statement& statement = value ? upsert : remove;
            const bool bound = statement.BindText(1, key) == SQLITE_OK &&
                               (!value || statement.BindText(2, *value) == SQLITE_OK);
            if (!bound || statement.Run() != SQLITE_DONE)
                throw StorageError(_file, "cannot write key '" + key + "'", sqlite3_errmsg(_database));
        }
        Execute("COMMIT");
    } catch (...) {
        // The rollback's own result is ignored: SQLite may already have rolled back by itself, and
        // the error to report is the one being rethrown.
        sqlite3_exec(_database, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // Reached only once COMMIT has succeeded; after a throw _pending is still whole for the next
    // save.
    _pending.clear();
}

std::filesystem::path Preferences::DefaultDirectory(std::string_view gameName) {
    // Relative values are invalid for XDG variables and are ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // With XDG_DATA_HOME=/d and the name "g" this gives /d/g. With XDG_DATA_HOME=d, which is
    // relative, and HOME=/h, the result is /h/.local/share/g.
    if (dataHome && std::filesystem::path(dataHome).is_absolute()) return std::filesystem::path(dataHome) / gameName;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / gameName;
    return std::filesystem::path(gameName);
}

const std::filesystem::path& Preferences::File() const { return _file; }

void Preferences::Execute(const char* sql) const {
    char* message = nullptr;
    if (sqlite3_exec(_database, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite allocated the message, so it is copied and then freed before the throw.
        const std::string cause = message ? message : sqlite3_errmsg(_database);
        sqlite3_free(message);
        throw StorageError(_file, std::string("cannot run '") + sql + "'", cause);
    }
}

void Preferences::LoadAll() {
    Statement select(_database, "SELECT key, value FROM preferences", _file);
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(select.Get())) == SQLITE_ROW)
        _values.insert_or_assign(ColumnText(select.Get(), 0), ColumnText(select.Get(), 1));
    // The loop also ends on an error; only SQLITE_DONE proves that the whole table was read.
    if (result != SQLITE_DONE) throw StorageError(_file, "cannot read", sqlite3_errmsg(_database));
}

} // namespace engine
