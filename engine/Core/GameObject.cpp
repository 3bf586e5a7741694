/*
 * Combines an object's own flag with its parent's state and leaves the resulting steps, and those
 * of new components, to the scene.
 */
#include "engine/Core/GameObject.h"

#include "engine/Core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), tag("Untagged"), _scene(scene), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool wasActive = _activeInHierarchy;
    _activeSelf = active;
    OnHierarchyActiveMaybeChanged(wasActive);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
    const Transform* parent = _transform.Parent();
    // Switching an object on under an inactive parent gives false both before and after, so no
    // step runs.
    const bool now = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    if (now == wasActive) {
        _activeInHierarchy = now;
        return;
    }
    if (now)
        _scene.Activate(*this);
    else
        _scene.Deactivate(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before Register, which may read it at once.
    c._owner = this;
    _components.push_back(std::move(component));
    _scene.Register(c);
}

}  // namespace engine
