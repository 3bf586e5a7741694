#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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

    /// Per-user data directory of a game: $XDG_DATA_HOME/<gameName>, else
    /// $HOME/.local/share/<gameName>, else <gameName> in the working directory.
    static std::filesystem::path DefaultDirectory(std::string_view gameName);

    /// The file as given to the constructor.
    const std::filesystem::path& File() const;

private:
    void Execute(const char* sql) const;
    void LoadAll();

    std::filesystem::path _file;
    sqlite3* _database = nullptr;
    std::map<std::string, std::string, std::less<>> _values;                 // saved plus pending
    std::map<std::string, std::optional<std::string>, std::less<>> _pending; // none = deleted
};

} // namespace engine
