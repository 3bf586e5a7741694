#pragma once

#include <string_view>

#include "engine/Animation/AnimatorHash.h"

namespace engine {

// What a layer is playing: its current state and how far into it.
struct AnimatorStateInfo {
    int nameHash = 0;             // AnimatorHash of the state's name; 0 without a controller
    float normalizedTime = 0.0f;  // 0 at the start, 1 at the end; the whole part counts finished loops, and it keeps growing past 1 on a held non-looping state
    float length = 0.0f;          // clip length (s)
    bool loop = false;            // whether the state loops

    // True when this is the state of that name.
    bool IsName(std::string_view name) const { return nameHash != 0 && AnimatorHash(name) == nameHash; }
};

}  // namespace engine
