#pragma once

#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/Core/GameObject.h"
#include "scenes/FieldTable.h"

// World layouts in data/ are lists of entries, each with a "kind"; every kind has one builder,
// which reads its entry through the kind's field table (see scenes/FieldTable.h).
namespace Layout {

using Builder = std::function<engine::GameObject&(const nlohmann::json& entry, engine::Transform* parent)>;

// Adds or replaces the builder of a kind.
void Register(const std::string& kind, Builder builder);

// Builds one entry; throws DataError for an unknown kind. An entry marked with its file
// ("_file", see SceneData::LoadWorldObjects) is built with that file current.
engine::GameObject& Build(const nlohmann::json& entry, engine::Transform* parent);
// Builds every entry of a list, in order.
void BuildAll(const nlohmann::json& entries, engine::Transform* parent);
// The same for a list read by Data::ListIn; none builds nothing.
void BuildAll(const nlohmann::json* entries, engine::Transform* parent);

// A table for a layout kind: it allows "kind", which Build reads.
template <class Def>
FieldTable<Def> Fields() {
    return FieldTable<Def>().Known("kind");
}

// Where an entry puts its object: "position" / "eulerAngles" (local to the parent), each left
// alone when absent.
struct Placement {
    std::optional<glm::vec3> position;     // (m)
    std::optional<glm::vec3> eulerAngles;  // (degrees)

    void Apply(engine::GameObject& object) const;
};
const FieldTable<Placement>& PlacementFields();

// Places the object as the entry's "position" and "eulerAngles" say; other keys are ignored.
void Place(engine::GameObject& object, const nlohmann::json& entry);
// A colour written as [r, g, b] or [r, g, b, a] in 0..255, as floats in 0..1.
inline glm::vec4 Color(const nlohmann::json& rgba) { return Data::Color(rgba); }
// The same colour as four 8-bit channels.
inline glm::u8vec4 Color8(const nlohmann::json& rgba) { return Data::Color8(rgba); }

}  // namespace Layout
