#include "scenes/SceneData.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Animation/AnimatorControllerLoader.h"
#include "engine/Platform/DataPath.h"
#include "engine/Platform/FileBytes.h"
#include "scenes/FieldTable.h"

namespace SceneData {

// One data folder for the whole game: the engine's, which code without a scene builder reads too.
const std::filesystem::path& Directory() { return engine::DataPath::Directory(); }

void SetDirectory(std::filesystem::path directory) { engine::DataPath::SetDirectory(std::move(directory)); }

nlohmann::json Load(const std::string& relativePath) {
    const std::filesystem::path file = Directory() / relativePath;
    std::string text;
    if (!engine::FileBytes::Read(file, text)) throw std::runtime_error("cannot open scene data " + file.string());
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("scene data " + file.string() + " is not valid: " + e.what());
    }
}

const nlohmann::json& LoadCached(const std::string& relativePath) {
    static std::map<std::string, nlohmann::json> cache;
    const std::string key = (Directory() / relativePath).lexically_normal().string();
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, Load(relativePath)).first;
    return it->second;
}

std::shared_ptr<const engine::AnimatorController> LoadAnimatorCached(const std::string& relativePath) {
    static std::map<std::string, std::shared_ptr<const engine::AnimatorController>> cache;
    const std::filesystem::path path = (Directory() / relativePath).lexically_normal();
    auto it = cache.find(path.string());
    if (it == cache.end()) it = cache.emplace(path.string(), engine::AnimatorControllerLoader::Load(path)).first;
    return it->second;
}

namespace {

std::string& Current() {
    static std::string file;
    return file;
}

// A world file: {"objects": [...]}.
struct WorldFileDef {
    std::vector<nlohmann::json> objects;
};

// The file's objects, each marked with the file so errors in it name the file.
std::vector<nlohmann::json> WorldFileObjects(const std::string& relativePath) {
    static const auto fields = FieldTable<WorldFileDef>().Required("objects", &WorldFileDef::objects);
    const nlohmann::json document = Load(relativePath);
    FileScope scope(relativePath);
    WorldFileDef def = fields.Read(document);
    for (nlohmann::json& object : def.objects)
        if (object.is_object()) object["_file"] = relativePath;
    return def.objects;
}

}  // namespace

const std::string& CurrentFile() { return Current(); }

FileScope::FileScope(std::string relativePath) : _previous(std::exchange(Current(), std::move(relativePath))) {}

FileScope::~FileScope() { Current() = std::move(_previous); }

nlohmann::json LoadWorldObjects(int index) {
    const std::string name = "worlds/World" + std::to_string(index);
    nlohmann::json objects = nlohmann::json::array();
    for (auto& object : WorldFileObjects(name + ".json")) objects.push_back(std::move(object));
    const std::filesystem::path folder = Directory() / name;
    if (!std::filesystem::is_directory(folder)) return objects;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        for (auto& object : WorldFileObjects(name + "/" + file.filename().string())) objects.push_back(std::move(object));
    return objects;
}

glm::vec3 Vec3(const nlohmann::json& array) { return Data::Vec3(array); }

}  // namespace SceneData
