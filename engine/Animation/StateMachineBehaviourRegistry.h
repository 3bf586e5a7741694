#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Animation/StateMachineBehaviour.h"

namespace engine {

// Maps the behaviour type names that controllers list on their states to factories. The game
// registers its behaviour types once at start-up, before animators enter those states.
class StateMachineBehaviourRegistry {
public:
    // Makes one new instance.
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    // Registers T, default-constructed, under `name`; a later registration of the name replaces it.
    template <class T>
    static void Register(std::string name) {
        Register(std::move(name), [] { return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>()); });
    }
    // Registers a factory under `name`; a later registration of the name replaces it.
    static void Register(std::string name, Factory factory);
    // Forgets `name`; does nothing when it is not registered.
    static void Unregister(std::string_view name);
    // Whether a type is registered under `name`.
    static bool Contains(std::string_view name);
    // A new instance of the type registered under `name`, or nullptr when there is none.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
};

}  // namespace engine
