#pragma once

#include <string>

namespace engine {

// What kind of value an animator parameter holds.
enum class AnimatorParameterType {
    Float,    // a number, compared with Greater/Less
    Int,      // a whole number, compared with Greater/Less/Equals/NotEqual
    Bool,     // stays as set, tested with If/IfNot
    Trigger,  // a bool that the first transition using it resets
};

// One parameter of an animator controller and its starting value.
struct AnimatorParameter {
    std::string name;                                // unique within the controller
    int nameHash = 0;                                // AnimatorHash(name); filled in by the controller
    AnimatorParameterType type = AnimatorParameterType::Float;  // Default: Float
    float defaultFloat = 0.0f;                       // starting value of a Float. Default: 0
    int defaultInt = 0;                              // starting value of an Int. Default: 0
    bool defaultBool = false;                        // starting value of a Bool (triggers start unset). Default: false
};

}  // namespace engine
