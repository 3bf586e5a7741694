#pragma once

#include <vector>

#include "engine/Animation/AnimatorCondition.h"

namespace engine {

// Source index of a transition that may leave any state of its layer.
inline constexpr int kAnyState = -1;

// A way from one state to another within a layer.
struct AnimatorTransition {
    int from = kAnyState;                      // source state index, or kAnyState. Default: kAnyState
    int to = 0;                                // destination state index
    std::vector<AnimatorCondition> conditions; // all must hold; may be empty with an exit time
    bool hasExitTime = false;                  // also wait for the source to reach exitTime. Default: false
    float exitTime = 1.0f;                     // normalised source time; below 1 on a loop it is met once per loop. Default: 1
    float duration = 0.0f;                     // blend for posing (s); the switch itself is instant. Default: 0
    float offset = 0.0f;                       // normalised time the destination starts at. Default: 0
    bool canTransitionToSelf = false;          // an AnyState transition may restart its own destination. Default: false
};

}  // namespace engine
