#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/Core/GameObject.h"

// World layouts in data/ are lists of entries, each with a "kind"; every kind has one builder.
namespace Layout {

using Builder = std::function<engine::GameObject&(const nlohmann::json& entry, engine::Transform* parent)>;

// Adds or replaces the builder of a kind.
void Register(const std::string& kind, Builder builder);

// Builds one entry; throws std::runtime_error for an unknown kind.
engine::GameObject& Build(const nlohmann::json& entry, engine::Transform* parent);
// Builds every entry of a list, in order.
void BuildAll(const nlohmann::json& entries, engine::Transform* parent);

// Common fields of an entry.
// Places the object at "position" / "eulerAngles" (local to the parent), defaulting to zero.
void Place(engine::GameObject& object, const nlohmann::json& entry);
// A colour written as [r, g, b] or [r, g, b, a] in 0..255, as floats in 0..1.
glm::vec4 Color(const nlohmann::json& rgba);
// The same colour as four 8-bit channels.
glm::u8vec4 Color8(const nlohmann::json& rgba);

}  // namespace Layout
