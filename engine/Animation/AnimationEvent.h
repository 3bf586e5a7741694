#pragma once

#include <string>

namespace engine {

// A named call placed at a moment of a state's clip, with optional arguments. The animator
// hands it to the handlers on its object when playback crosses that moment.
struct AnimationEvent {
    float time = 0.0f;             // normalised position in the clip, 0 (start) .. 1 (end)
    std::string functionName;      // what handlers match on, e.g. "Hit"
    std::string stringParameter;   // optional text argument. Default: empty
    float floatParameter = 0.0f;   // optional number argument. Default: 0
    int intParameter = 0;          // optional whole-number argument. Default: 0
};

}  // namespace engine
