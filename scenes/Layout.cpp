#include "scenes/Layout.h"

#include <map>
#include <stdexcept>

#include "engine/Math/Mathf.h"
#include "scenes/SceneData.h"

namespace Layout {

namespace {
std::map<std::string, Builder>& Builders() {
    static std::map<std::string, Builder> builders;
    return builders;
}
}  // namespace

void Register(const std::string& kind, Builder builder) { Builders()[kind] = std::move(builder); }

engine::GameObject& Build(const nlohmann::json& entry, engine::Transform* parent) {
    const std::string kind = entry.at("kind").get<std::string>();
    auto it = Builders().find(kind);
    if (it == Builders().end()) throw std::runtime_error("layout: unknown kind \"" + kind + "\"");
    return it->second(entry, parent);
}

void BuildAll(const nlohmann::json& entries, engine::Transform* parent) {
    for (const auto& entry : entries) Build(entry, parent);
}

void Place(engine::GameObject& object, const nlohmann::json& entry) {
    engine::Transform& t = object.transform();
    if (entry.contains("position")) t.SetLocalPosition(SceneData::Vec3(entry["position"]));
    if (entry.contains("eulerAngles")) t.SetLocalRotation(engine::Mathf::Euler(SceneData::Vec3(entry["eulerAngles"])));
}

glm::vec4 Color(const nlohmann::json& rgba) {
    const float alpha = rgba.size() > 3 ? rgba.at(3).get<float>() : 255.0f;
    return glm::vec4(rgba.at(0).get<float>(), rgba.at(1).get<float>(), rgba.at(2).get<float>(), alpha) / 255.0f;
}

glm::u8vec4 Color8(const nlohmann::json& rgba) {
    const int alpha = rgba.size() > 3 ? rgba.at(3).get<int>() : 255;
    return {rgba.at(0).get<int>(), rgba.at(1).get<int>(), rgba.at(2).get<int>(), alpha};
}

}  // namespace Layout
