/*
 * Keeps one list of enabled lights for the whole program; enabling appends a light once, and
 * disabling or destroying removes it.
 */
#include "engine/Render/Light.h"

#include <algorithm>

#include "engine/Core/Transform.h"

namespace engine {

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> registry;
    return registry;
}
}  // namespace

// Keeps a dead pointer out of Live(); harmless if the light has already left.
Light::~Light() { OnDisable(); }

glm::vec3 Light::Direction() const { return transform().Forward(); }

const std::vector<Light*>& Light::Live() { return Registry(); }

void Light::OnEnable() {
    std::vector<Light*>& registry = Registry();
    if (std::find(registry.begin(), registry.end(), this) == registry.end()) registry.push_back(this);
}

void Light::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
