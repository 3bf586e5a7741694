#include "scenes/SceneData.h"

#include <fstream>
#include <stdexcept>

namespace SceneData {

namespace {
std::filesystem::path& DirectoryStorage() {
    static std::filesystem::path directory = KORVELL_DATA_DIR;
    return directory;
}
}  // namespace

const std::filesystem::path& Directory() { return DirectoryStorage(); }

void SetDirectory(std::filesystem::path directory) { DirectoryStorage() = std::move(directory); }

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

glm::vec3 Vec3(const nlohmann::json& array) {
    return {array.at(0).get<float>(), array.at(1).get<float>(), array.at(2).get<float>()};
}

}  // namespace SceneData
