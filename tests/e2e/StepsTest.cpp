#include <cmath>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "tests/e2e/WalkingFixture.h"

namespace {

// The real Gameplay scene: world 0's flight of steps (x -7 to -5, rising from z = 4 to the top
// at z = 8 to 11.5), walked into at a slant from its sides and its foot.
class StepsTest : public WalkingFixture {};

TEST_F(StepsTest, WalkingAtTheStepsAtASlantNeverGetsStuck) {
    const struct {
        const char* name;
        glm::vec2 from;  // (x, z)
        float heading;   // degrees from +z towards +x
    } walks[] = {
        {"up the west side", {-9.0f, 6.0f}, 60.0f},
        {"up the east side", {-3.0f, 6.0f}, 300.0f},
        {"down the west side", {-9.0f, 10.5f}, 120.0f},
        {"down the east side", {-3.0f, 10.5f}, 240.0f},
        {"along the west side", {-8.0f, 5.5f}, 30.0f},
        {"along the east side", {-4.0f, 5.5f}, 330.0f},
        {"back along the west side", {-8.0f, 10.5f}, 150.0f},
        {"over the first step's west corner", {-8.5f, 2.0f}, 45.0f},
        {"over the first step's east corner", {-3.5f, 2.0f}, 315.0f},
    };
    constexpr int kWindow = 10;  // frames
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.name);
        const float angle = glm::radians(walk.heading);
        const glm::vec3 direction(std::sin(angle), 0.0f, std::cos(angle));
        PlaceAt({walk.from.x, 0.1f, walk.from.y});
        glm::vec3 windowStart = Position();
        float slowest = kRunSpeed;
        for (int frame = 1; frame <= 90; ++frame) {
            WalkFrame(direction);
            if (frame % kWindow != 0) continue;
            const glm::vec3 moved = Position() - windowStart;
            slowest = std::min(slowest, glm::length(glm::vec2(moved.x, moved.z)) * 60.0f / kWindow);
            windowStart = Position();
        }
        // Sliding along a side at a slant keeps at least its share of the speed; stuck is zero.
        EXPECT_GT(slowest, 0.3f * kRunSpeed);
    }
}

}  // namespace
