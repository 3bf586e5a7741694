#pragma once

#include <cstddef>

namespace engine {

// The shapes the renderer can draw, all built in code, centred on the origin, in metres.
enum class PrimitiveMesh {
    Box,       // cube of side 1
    Sphere,    // diameter 1
    Cylinder,  // diameter 1, 2 tall along y, closed by flat caps
    Capsule,   // diameter 1, 2 tall along y including the round ends
    Plane,     // 1 x 1 square on the ground (y = 0), facing up
    Ring,      // flat annulus on the ground (y = 0), facing up; outer diameter 1, inner 0.7
};

// Number of PrimitiveMesh values.
inline constexpr std::size_t kPrimitiveMeshCount = 6;

}  // namespace engine
