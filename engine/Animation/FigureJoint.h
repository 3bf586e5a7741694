#pragma once

#include <cstddef>

namespace engine {

// The posed joints of a ProceduralFigure. Each is an empty object whose rotation bends the
// parts below it; a hanging limb swings forward with a negative x angle.
enum class FigureJoint {
    Pelvis,     // carries the torso and legs; its height moves with the body
    Torso,
    Head,
    UpperArmL,  // shoulder
    ForearmL,   // elbow
    UpperArmR,
    ForearmR,
    ThighL,     // hip
    ShinL,      // knee
    FootL,      // ankle
    ThighR,
    ShinR,
    FootR,
};

// Number of FigureJoint values.
inline constexpr std::size_t kFigureJointCount = 13;

}  // namespace engine
