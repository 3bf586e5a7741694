#include "engine/Core/Random.h"

#include <random>

#include <glm/geometric.hpp>

namespace engine::Random {
namespace {

std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

}  // namespace

void Seed(std::uint32_t seed) { Engine().seed(seed); }

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(Engine());
}

float Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Value() {
    // 2^24 + 1 evenly spaced steps: exact in a float and reaching both 0 and 1.
    constexpr std::uint32_t steps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> distribution(0, steps);
    return static_cast<float>(distribution(Engine())) / static_cast<float>(steps);
}

glm::vec3 InsideUnitSphere() {
    // Rejection from the enclosing cube keeps the points uniform in volume.
    for (;;) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine::Random
