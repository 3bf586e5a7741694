#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Engine.h"
#include "engine/Core/Prefab.h"

// Short forms of the current engine's scene operations, for components.
namespace engine {

inline Scene& CurrentScene() { return Engine::Current().scene(); }

// Creates an active, empty object.
inline GameObject& CreateGameObject(std::string name, Transform* parent = nullptr) {
    return CurrentScene().CreateObject(std::move(name), parent);
}

// Destruction happens at the end of the frame.
inline void Destroy(GameObject& object) { CurrentScene().Destroy(object); }
inline void Destroy(Component& component) { CurrentScene().Destroy(component); }

// Keeps the object's root across scene loads.
inline void DontDestroyOnLoad(GameObject& object) { CurrentScene().KeepOnLoad(object); }

inline GameObject* FindWithTag(std::string_view tag) { return CurrentScene().FindWithTag(tag); }

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return CurrentScene().FindObjectOfType<T>(includeInactive);
}

namespace detail {
template <class T>
GameObject& RootObjectOf(T& built) {
    if constexpr (std::is_same_v<T, GameObject>)
        return built;
    else
        return built.gameObject();
}
}  // namespace detail

// Builds a copy of the template; its creation and enable steps run once it is complete.
template <class T>
T& Instantiate(const Prefab<T>& prefab, Transform* parent = nullptr) {
    ConstructionScope scope(CurrentScene());
    return prefab.Build(parent);
}

// Builds a copy of the template at a world pose.
template <class T>
T& Instantiate(const Prefab<T>& prefab, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr) {
    ConstructionScope scope(CurrentScene());
    T& built = prefab.Build(parent);
    detail::RootObjectOf(built).transform().SetPositionAndRotation(position, rotation);
    return built;
}

}  // namespace engine
