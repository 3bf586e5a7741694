#pragma once

#include <cstdint>

// The tutorial step that runs; Complete means none does. Saved as its integer value.
enum class TutorialStep : std::int32_t {
    Control = 0,
    Training = 1,
    Fight = 2,
    Shop = 3,
    Reward = 4,
    Complete = 5,
};

// The first and last steps: a stored value outside them names no step.
inline constexpr TutorialStep FirstTutorialStep = TutorialStep::Control;
inline constexpr TutorialStep LastTutorialStep = TutorialStep::Complete;
