#pragma once

namespace engine {

// How a transition condition tests its parameter.
enum class AnimatorConditionMode {
    If,        // bool or trigger is set
    IfNot,     // bool or trigger is not set
    Greater,   // float or int is above the threshold
    Less,      // float or int is below the threshold
    Equals,    // int equals the threshold
    NotEqual,  // int differs from the threshold
};

// One test a transition needs; all of a transition's conditions must hold.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;  // Default: If
    int parameter = -1;                                      // index into the controller's parameters
    float threshold = 0.0f;                                  // compared value for numeric modes. Default: 0
};

}  // namespace engine
