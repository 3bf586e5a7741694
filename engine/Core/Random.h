#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

// The process-wide random source: one Mersenne Twister shared by every caller.
// Seeded from the system at first use unless Seed is called.
namespace Random {

// Restarts the sequence from seed, so tests can replay it.
void Seed(std::uint32_t seed);
// Integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
int Range(int minInclusive, int maxExclusive);
// Float between the two bounds, both included (the bounds may come in either order).
float Range(float minInclusive, float maxInclusive);
// Float in [0, 1], both ends included.
float Value();
// Uniform point inside the sphere of radius 1 around the origin.
glm::vec3 InsideUnitSphere();

}  // namespace Random
}  // namespace engine
