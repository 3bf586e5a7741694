#pragma once

#include <functional>
#include <utility>

#include "engine/Core/Transform.h"

namespace engine {

// A template: a function that builds an object tree under an optional parent and returns the
// root's component of type T (GameObject for plain object templates).
template <class T>
class Prefab {
public:
    using Builder = std::function<T&(Transform* parent)>;

    Prefab() = default;
    explicit Prefab(Builder builder) : _builder(std::move(builder)) {}

    explicit operator bool() const { return static_cast<bool>(_builder); }
    // Builds one copy; lifecycle timing is up to the caller (see Instantiate).
    T& Build(Transform* parent) const { return _builder(parent); }

private:
    Builder _builder;
};

}  // namespace engine
