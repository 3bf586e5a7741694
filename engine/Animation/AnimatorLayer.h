#pragma once

#include <string>
#include <vector>

#include "engine/Animation/AnimatorState.h"
#include "engine/Animation/AnimatorTransition.h"

namespace engine {

// An independent state machine of a controller, mixed over the layers below it by its weight.
struct AnimatorLayer {
    std::string name;                            // unique within the controller
    float defaultWeight = 1.0f;                  // starting weight, 0..1. Default: 1
    int defaultState = 0;                        // index of the state it starts in. Default: 0
    std::vector<AnimatorState> states;           // at least one
    std::vector<AnimatorTransition> transitions; // checked in this order, AnyState ones first
};

}  // namespace engine
