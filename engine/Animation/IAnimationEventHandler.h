#pragma once

#include "engine/Animation/AnimationEvent.h"

namespace engine {

// Receives the animation events of the animator on the same scene object. A component takes part
// by also deriving from this; every such component on the object hears every event, in component
// order, enabled or not, and answers whether the function name was one of its own. An event no
// component handles is ignored.
class IAnimationEventHandler {
public:
    virtual ~IAnimationEventHandler() = default;

    // Handles `event` if its function name is one of this component's; returns whether it was.
    virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
