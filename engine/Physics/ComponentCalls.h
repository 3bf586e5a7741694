#pragma once

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"

namespace engine {

// Calls `call(handler)` on every live component of `object` implementing Handler, in
// component order. The list is taken first: components added meanwhile wait for next time,
// ones switched off or destroyed meanwhile are skipped. `keepGoing()` is asked before each
// call; false ends the walk.
template <class Handler, class KeepGoing, class Call>
void CallLiveHandlers(GameObject& object, KeepGoing keepGoing, Call call) {
    std::vector<Ref<Component>> targets;
    for (const auto& component : object.Components())
        if (dynamic_cast<Handler*>(component.get())) targets.emplace_back(component.get());
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        if (!component || !component->IsLive()) continue;
        if (!keepGoing()) return;
        call(*dynamic_cast<Handler*>(component));
    }
}

}  // namespace engine
