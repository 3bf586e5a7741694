#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/Animation/AnimatorController.h"
#include "scenes/FieldTable.h"

// Reading the scene data files in data/.
namespace SceneData {

// The folder the scene data is read from (set at start-up; defaults to the source tree's data/).
const std::filesystem::path& Directory();
void SetDirectory(std::filesystem::path directory);

// Parses data/<relativePath>; throws std::runtime_error naming the file on failure.
nlohmann::json Load(const std::string& relativePath);

// Starts reading and parsing the .json files below the data folder on a worker thread, so the
// start can open its window meanwhile. The next Load (or LoadCached) of such a file takes the
// worker's document, waiting for it if need be; a file the worker could not read is read again
// by that Load, which reports the error as always.
void PrefetchAll();

// Like Load, but each file is read once per data folder; builders that read the same file for
// every entry use it.
const nlohmann::json& LoadCached(const std::string& relativePath);

// The animator controller at data/<relativePath>, read once per data folder and shared.
std::shared_ptr<const engine::AnimatorController> LoadAnimatorCached(const std::string& relativePath);

// The objects of world <index>: those of data/worlds/World<index>.json, then those of every
// data/worlds/World<index>/*.json in file-name order, so each kind of content keeps its own file.
nlohmann::json LoadWorldObjects(int index);

// [x, y, z] as a vector.
glm::vec3 Vec3(const nlohmann::json& array);

// The file (below the data folder) whose entries are being read, named in DataError messages;
// empty when none is. LoadWorldObjects marks each object with its file ("_file"), which
// Layout::Build scopes by itself.
const std::string& CurrentFile();

// Makes `relativePath` the current file while it lives.
class FileScope {
public:
    explicit FileScope(std::string relativePath);
    ~FileScope();
    FileScope(const FileScope&) = delete;
    FileScope& operator=(const FileScope&) = delete;

private:
    std::string _previous;
};

// Values made once per data file of the data folder in use, keyed by the file's normal full path.
// Each is also found by the path as the caller spells it: making the normal path at every call (a
// text's table is asked for once per label) cost more than the lookup.
template <class Value>
class FileCache {
public:
    // The value for data/<relativePath>, made by `make(normalPath)` the first time.
    template <class Make>
    const Value& Get(const std::string& relativePath, Make&& make) {
        if (_folder != Directory().native()) {
            _folder = Directory().native();
            _spelt.clear();
        }
        if (const auto known = _spelt.find(relativePath); known != _spelt.end()) return *known->second;
        const std::filesystem::path path = (Directory() / relativePath).lexically_normal();
        auto it = _values.find(path.string());
        if (it == _values.end()) it = _values.emplace(path.string(), make(path)).first;
        _spelt[relativePath] = &it->second;
        return it->second;
    }

private:
    std::string _folder;
    std::map<std::string, Value> _values;
    std::map<std::string, const Value*, std::less<>> _spelt;
};

// The definition data/<relativePath> gives through `fields`, read once per data folder; throws
// DataError naming the file.
template <class Def>
const Def& ReadCached(const std::string& relativePath, const FieldTable<Def>& fields) {
    static FileCache<Def> cache;
    return cache.Get(relativePath, [&](const std::filesystem::path&) {
        const FileScope file(relativePath);
        return fields.Read(LoadCached(relativePath));
    });
}

}  // namespace SceneData
