#include "scenes/SceneData.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/Animation/AnimatorControllerLoader.h"
#include "engine/Platform/DataPath.h"

namespace SceneData {

// One data folder for the whole game: the engine's, which code without a scene builder reads too.
const std::filesystem::path& Directory() { return engine::DataPath::Directory(); }

void SetDirectory(std::filesystem::path directory) { engine::DataPath::SetDirectory(std::move(directory)); }

nlohmann::json Load(const std::string& relativePath) {
    const std::filesystem::path file = Directory() / relativePath;
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot open scene data " + file.string());
    try {
        return nlohmann::json::parse(in);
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

nlohmann::json LoadWorldObjects(int index) {
    const std::string name = "worlds/World" + std::to_string(index);
    nlohmann::json objects = Load(name + ".json").at("objects");
    const std::filesystem::path folder = Directory() / name;
    if (!std::filesystem::is_directory(folder)) return objects;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        nlohmann::json more = Load(name + "/" + file.filename().string());
        const auto it = more.find("objects");
        if (it == more.end() || !it->is_array())
            throw std::runtime_error("scene data " + file.string() + ": \"objects\" must be a list");
        for (auto& object : *it) objects.push_back(std::move(object));
    }
    return objects;
}

glm::vec3 Vec3(const nlohmann::json& array) {
    return {array.at(0).get<float>(), array.at(1).get<float>(), array.at(2).get<float>()};
}

}  // namespace SceneData
