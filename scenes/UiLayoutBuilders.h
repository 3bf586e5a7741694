#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Core/GameObject.h"

// Registers the layout kinds of the UI: canvas, panel, image, text, button, slider, toggle.
void RegisterUiLayoutBuilders();

// The descendant of `root` at a "/"-separated path of object names; throws std::runtime_error
// naming the path when there is none. Templates use it to wire what their data built.
engine::GameObject& FindByPath(engine::GameObject& root, std::string_view path);

// The component T on the descendant at `path`; throws when the object or the component is missing.
template <class T>
T& FindComponent(engine::GameObject& root, std::string_view path) {
    T* component = FindByPath(root, path).GetComponent<T>();
    if (!component)
        throw std::runtime_error("template \"" + root.name + "\": \"" + std::string(path) + "\" lacks a component");
    return *component;
}
