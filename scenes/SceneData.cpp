#include "scenes/SceneData.h"

#include <fstream>
#include <map>
#include <stdexcept>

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

glm::vec3 Vec3(const nlohmann::json& array) {
    return {array.at(0).get<float>(), array.at(1).get<float>(), array.at(2).get<float>()};
}

}  // namespace SceneData
