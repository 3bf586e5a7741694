/*
 * Checks that index runs are regrouped into fewer draws without changing what is painted over
 * what. The fixture gives each run its own number as its index values, adds it to the batcher with
 * a state and a box, and reads the drawing order back from the gathered indices. Fixed cases pin
 * down the exact order and draw count, while a randomised test checks the general rule on many
 * overlapping boxes. Gathering fills the batch list, so the order has to be asked for before the
 * batches are counted.
 */
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/UI/ImGui/UiBatcher.h"

namespace engine {
namespace {

using Shading = UiDrawState::Shading;

// The other fields keep their defaults, so shading alone decides whether two runs have the same
// state.
UiDrawState StateOf(Shading shading) {
    UiDrawState state;
    state.shading = shading;
    return state;
}

// Runs of three indices each, run i's indices all equal to i, so the gathered stream shows the
// order runs are drawn in.
struct Fixture {
    UiBatcher batcher;
    std::vector<std::uint32_t> source;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;

    void Add(Shading shading, UiPixelBox box, bool merge = true) {
        // Taken before the insertion, so the first run is 0. Run 2, for example, occupies source
        // indices 6 to 8, which is the offset and count passed to the batcher.
        const auto run = static_cast<std::uint32_t>(source.size() / 3);
        source.insert(source.end(), {run, run, run});
        batcher.Add(StateOf(shading), box, run * 3, 3, merge);
    }
    // The runs in the order they are drawn.
    std::vector<std::uint32_t> Order() {
        batcher.Gather(source, indices, batches);
        std::vector<std::uint32_t> order;
        // One index out of three is enough, since all three of a run are equal.
        for (std::size_t i = 0; i < indices.size(); i += 3) order.push_back(indices[i]);
        return order;
    }
};

constexpr UiPixelBox kLeft{0.0f, 0.0f, 10.0f, 10.0f};
constexpr UiPixelBox kRight{20.0f, 0.0f, 30.0f, 10.0f};
// Overlaps kLeft from x = 5 to 10 and kRight from x = 20 to 25, so nothing in either place can be
// moved across it.
constexpr UiPixelBox kMiddle{5.0f, 0.0f, 25.0f, 10.0f};
constexpr UiPixelBox kTouchingLeft{10.0f, 0.0f, 20.0f, 10.0f};  // shares kLeft's edge only

struct BatchCase {
    const char* name;
    std::vector<std::pair<Shading, UiPixelBox>> runs;
    std::vector<std::uint32_t> order;
    // The number of draws expected after joining.
    std::size_t batches;
};

// GoogleTest finds this through the argument's namespace and prints the name instead of the raw
// contents.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class UiBatching : public ::testing::TestWithParam<BatchCase> {};

TEST_P(UiBatching, JoinsRunsOfOneStateWhereNothingBetweenOverlaps) {
    Fixture f;
    for (const auto& [shading, box] : GetParam().runs) f.Add(shading, box);
    EXPECT_EQ(f.Order(), GetParam().order);
    EXPECT_EQ(f.batches.size(), GetParam().batches);
}

// In the second case, run 2 is clear of the panel and moves ahead of it into run 0's draw: order
// 0, 2, 1 in two draws. In the third, the panel reaches over kLeft, so moving run 2 would put it
// underneath; three draws remain. In the fifth, run 3 could reach either solid group but joins the
// later one; joining the first would give 0, 3, 1, 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiBatching,
    ::testing::Values(
        BatchCase{"OneStateIsOneDraw", {{Shading::Solid, kLeft}, {Shading::Solid, kMiddle}}, {0, 1}, 1},
        BatchCase{"APanelBesideTheTextsLetsThemJoin",
                  {{Shading::Textured, kLeft}, {Shading::Solid, kRight}, {Shading::Textured, kLeft}},
                  {0, 2, 1},
                  2},
        BatchCase{"APanelOverTheFirstTextKeepsTheSecondAfterIt",
                  {{Shading::Textured, kLeft}, {Shading::Solid, kMiddle}, {Shading::Textured, kLeft}},
                  {0, 1, 2},
                  3},
        BatchCase{"SharingAnEdgeIsNotOverlapping",
                  {{Shading::Textured, kLeft}, {Shading::Solid, kTouchingLeft}, {Shading::Textured, kLeft}},
                  {0, 2, 1},
                  2},
        BatchCase{"ARunJoinsTheLatestGroupOfItsState",
                  {{Shading::Solid, kLeft},
                   {Shading::Textured, kLeft},
                   {Shading::Solid, kLeft},
                   {Shading::Solid, kRight}},
                  {0, 1, 2, 3},
                  3},
        BatchCase{"AGroupFurtherBackIsReachedPastOthersThatStayClear",
                  {{Shading::Outline, kLeft},
                   {Shading::Solid, kRight},
                   {Shading::Textured, kRight},
                   {Shading::Outline, kLeft}},
                  {0, 3, 1, 2},
                  3}),
    [](const auto& info) { return info.param.name; });

TEST(UiBatcher, ARunNotToMergeIsDrawnAloneInItsPlace) {
    Fixture f;
    f.Add(Shading::Solid, kLeft);
    // This run neither joins run 0 nor takes in run 2. Runs 2 and 3 still join each other, which
    // makes three draws: 0, then 1, then 2 with 3.
    f.Add(Shading::Solid, kRight, false);
    f.Add(Shading::Solid, kRight);
    f.Add(Shading::Solid, kLeft);
    EXPECT_EQ(f.Order(), (std::vector<std::uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(f.batches.size(), 3u);
}

// Whatever the runs, two that overlap are drawn in their given order, and every run once.
TEST(UiBatcher, KeepsThePaintingOrderOfOverlappingRuns) {
    // A fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(0.0f, 300.0f);
    std::uniform_real_distribution<float> extent(1.0f, 80.0f);
    std::uniform_int_distribution<int> shading(0, 2);
    for (int trial = 0; trial < 20; ++trial) {
        Fixture f;
        std::vector<UiPixelBox> boxes;
        for (int r = 0; r < 150; ++r) {
            const float x = coordinate(random), y = coordinate(random);
            boxes.push_back({x, y, x + extent(random), y + extent(random)});
            f.Add(static_cast<Shading>(shading(random)), boxes.back());
        }
        const std::vector<std::uint32_t> order = f.Order();
        ASSERT_EQ(order.size(), boxes.size());
        // The inverse of the order: runs drawn as 0, 3, 1, 2 give the positions 0, 2, 3, 1, so two
        // runs can be compared directly.
        std::vector<std::size_t> position(boxes.size());
        for (std::size_t i = 0; i < order.size(); ++i) position[order[i]] = i;
        for (std::size_t a = 0; a < boxes.size(); ++a)
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                // Pairs that don't overlap may swap freely, because their order can't be seen.
                if (boxes[a].Meets(boxes[b])) {
                    ASSERT_LT(position[a], position[b]) << "runs " << a << " and " << b;
                }
            }
        // Without this, a batcher that never joined anything would pass the test.
        EXPECT_LT(f.batches.size(), boxes.size());
    }
}

TEST(UiBatcher, StartsAfreshAfterClear) {
    Fixture f;
    f.Add(Shading::Solid, kLeft);
    f.batcher.Clear();
    EXPECT_TRUE(f.batcher.Empty());
    // Clearing the batcher doesn't touch the fixture's own indices. They are emptied as well, so
    // that the next run is numbered 0 and starts at offset 0.
    f.source.clear();
    f.Add(Shading::Textured, kRight);
    EXPECT_EQ(f.Order(), (std::vector<std::uint32_t>{0}));
    ASSERT_EQ(f.batches.size(), 1u);
    EXPECT_EQ(f.batches[0].state.shading, Shading::Textured);
}

}  // namespace
}  // namespace engine
