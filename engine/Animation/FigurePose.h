#pragma once

#include <array>
#include <cstddef>

#include <glm/glm.hpp>

#include "engine/Animation/FigureJoint.h"

namespace engine {

// One pose of a ProceduralFigure: a local rotation per joint and where the body sits.
struct FigurePose {
    // Euler angles per joint in degrees (z, then x, then y), indexed by FigureJoint. Kept
    // unwrapped so that mixing two poses never takes the long way round.
    std::array<glm::vec3, kFigureJointCount> joints{};
    // Offset of the pelvis from its rest place, in the figure's axes (m): bobbing, hops, slumps.
    glm::vec3 bodyOffset{0.0f};

    glm::vec3& operator[](FigureJoint joint) { return joints[static_cast<std::size_t>(joint)]; }
    const glm::vec3& operator[](FigureJoint joint) const { return joints[static_cast<std::size_t>(joint)]; }
};

// a + (b - a) * t, joint by joint; t is not clamped.
inline FigurePose Mix(const FigurePose& a, const FigurePose& b, float t) {
    FigurePose result;
    for (std::size_t i = 0; i < kFigureJointCount; ++i) result.joints[i] = a.joints[i] + (b.joints[i] - a.joints[i]) * t;
    result.bodyOffset = a.bodyOffset + (b.bodyOffset - a.bodyOffset) * t;
    return result;
}

}  // namespace engine
