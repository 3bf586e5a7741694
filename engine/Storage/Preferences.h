#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Core/Event.h"

struct sqlite3;

namespace engine {

/// Key-value text storage kept in one SQLite file. Changes stay in memory until Save, which
/// writes them all in one durable transaction; reads always see the latest changes.
/// Not copyable or movable.
class Preferences {
public:
    /// Opens `file`, creating its parent directories and the file; ":memory:" keeps nothing on disk.
    /// Throws std::runtime_error naming the path and the cause when the file cannot be opened.
    explicit Preferences(std::filesystem::path file);
    /// Saves pending changes; a failure is logged as an error, never thrown.
    ~Preferences();

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// Value stored under `key`, or empty text when there is none.
    std::string GetString(std::string_view key) const;
    /// Stores `value` under `key`, replacing any earlier value; kept in memory until Save.
    void SetString(std::string_view key, std::string_view value);
    /// True when `key` has a value, empty text included.
    bool HasKey(std::string_view key) const;
    /// Removes `key` and its value; kept in memory until Save.
    void DeleteKey(std::string_view key);
    /// Writes every pending change in one transaction and waits until it is on disk.
    /// Throws std::runtime_error on failure; the changes then stay pending.
    void Save();
    /// Like Save, but a failure (disk full, read-only, locked) is logged, not thrown: the changes
    /// stay pending for the next save and OnSaveFailed is raised. True when they are on disk.
    bool TrySave();
    /// False while the store cannot be written: kept in memory because the file could not be
    /// opened, found read-only when opened, or the last save failed. True again after a save.
    bool Writable() const { return _writable; }
    /// Why the store is not writable; empty while it is.
    const std::string& Problem() const { return _problem; }
    /// Raised after every failed TrySave, with the cause.
    Event<const std::string&> OnSaveFailed;

    /// Opens `file`; when it cannot be opened, logs why and keeps everything in memory instead
    /// (not writable), so a game can run on without saving.
    static std::unique_ptr<Preferences> OpenOrKeepInMemory(const std::filesystem::path& file);

    /// Per-user data directory of a game: $XDG_DATA_HOME/<gameName>, else
    /// $HOME/.local/share/<gameName>, else <gameName> in the working directory.
    static std::filesystem::path DefaultDirectory(std::string_view gameName);

    /// The file as given to the constructor.
    const std::filesystem::path& File() const;

private:
    void Execute(const char* sql) const;
    void LoadAll();
    void ProbeWrite();
    void SaveNow();

    std::filesystem::path _file;
    sqlite3* _database = nullptr;
    std::map<std::string, std::string, std::less<>> _values;                 // saved plus pending
    std::map<std::string, std::optional<std::string>, std::less<>> _pending; // none = deleted
    bool _writable = true;
    bool _inMemoryFallback = false;  // the file could not be opened: nothing reaches the disk
    std::string _problem;
};

} // namespace engine
