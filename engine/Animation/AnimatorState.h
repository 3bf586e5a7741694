#pragma once

#include <string>
#include <vector>

#include "engine/Animation/AnimationEvent.h"

namespace engine {

// One state of a layer: a clip of some length, how it plays, its events and behaviours.
struct AnimatorState {
    std::string name;                     // unique within its layer
    int nameHash = 0;                     // AnimatorHash(name); filled in by the controller
    float length = 1.0f;                  // clip length (s), > 0. Default: 1
    bool loop = false;                    // wraps at the end instead of holding it. Default: false
    float speed = 1.0f;                   // playback rate factor. Default: 1
    int speedParameter = -1;              // index of a Float parameter multiplying speed, or -1. Default: -1
    std::vector<AnimationEvent> events;   // sorted by time by the controller
    std::vector<std::string> behaviours;  // registered behaviour type names, one instance each per animator
};

}  // namespace engine
