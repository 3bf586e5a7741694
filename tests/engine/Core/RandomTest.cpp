/*
 * Tests the random source for its bounds, its spread and its repeatability. Range checks assert on
 * every draw, while spread checks collect many draws and compare a summary with loose limits. The
 * fixed seed makes those statistical limits give the same outcome on each run.
 */
#include "engine/Core/Random.h"

#include <algorithm>
#include <array>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Every test starts from a known seed so failures replay.
class RandomTest : public testing::Test {
protected:
    void SetUp() override { Random::Seed(12345); }
};

TEST_F(RandomTest, IntegerRangeNeverReturnsTheUpperBoundButReachesEveryOtherValue) {
    std::array<int, 5> hits{};
    for (int i = 0; i < 10000; ++i) {
        const int value = Random::Range(3, 8);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 8);
        ++hits[value - 3];
    }
    // 10000 draws over five values average 2000 each, so 1500 leaves wide room for chance and
    // still catches a value that is rare or missing.
    for (int count : hits) EXPECT_GT(count, 1500);
}

TEST_F(RandomTest, IntegerRangeReturnsTheMinimumWhenTheRangeIsEmpty) {
    EXPECT_EQ(4, Random::Range(4, 4));
    // A maximum below the minimum counts as an empty range.
    EXPECT_EQ(4, Random::Range(4, 2));
    EXPECT_EQ(-1, Random::Range(-1, 0));
}

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
    // Mixes the different kinds of draw, so a kind that did not follow the seed would make the two
    // sequences differ.
    const auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Range(-5.0f, 5.0f));
            values.push_back(Random::Value());
            values.push_back(Random::InsideUnitSphere().x);
        }
        return values;
    };
    Random::Seed(99);
    const std::vector<float> first = draw();
    Random::Seed(99);
    EXPECT_EQ(first, draw());
    Random::Seed(100);
    EXPECT_NE(first, draw());
}

TEST_F(RandomTest, FloatDrawsStayWithinTheirBounds) {
    // Both start at the opposite end of the range, so the draws must pull them apart.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 10000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        const float ranged = Random::Range(5.0f, 15.0f);
        ASSERT_GE(ranged, 5.0f);
        ASSERT_LE(ranged, 15.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(2.0f, Random::Range(2.0f, 2.0f));
}

TEST_F(RandomTest, UnitSpherePointsLieInsideAndFillIt) {
    glm::vec3 sum(0.0f);
    float longest = 0.0f;
    constexpr int count = 10000;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 p = Random::InsideUnitSphere();
        const float length = glm::length(p);
        // The small margin allows for rounding in the computed length.
        ASSERT_LE(length, 1.0f + 1e-6f);
        longest = std::max(longest, length);
        sum += p;
    }
    EXPECT_GT(longest, 0.95f);
    // Points spread evenly around the centre nearly cancel out. A mean this far from zero would
    // point to a lopsided distribution.
    EXPECT_LT(glm::length(sum / static_cast<float>(count)), 0.05f);
}

}  // namespace
}  // namespace engine
