#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/UI/ImGui/UiDrawList.h"
#include "engine/UI/UiFrameStats.h"

namespace engine {
namespace {

constexpr float kScreenHeight = 400.0f;

struct FillCase {
    const char* name;
    Rect rect;
    float rounding;
    bool antiAliased = true;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

// An ImGui draw list on its own, as a frame starts it.
struct List {
    explicit List(ImDrawListSharedData& shared, bool antiAliased) : list(&shared) {
        shared.InitialFlags = antiAliased ? ImDrawListFlags_AntiAliasedFill : ImDrawListFlags_None;
        list._ResetForNewFrame();
        list.PushClipRectFullScreen();
        list.PushTextureID(ImTextureID{});
    }
    ImDrawList list;
};

// How many of a list's triangles hold a point; -1 when it lies too near an edge to tell.
int Cover(const ImDrawList& list, ImVec2 p) {
    int covering = 0;
    for (int i = 0; i + 2 < list.IdxBuffer.Size; i += 3) {
        const ImVec2 a = list.VtxBuffer[list.IdxBuffer[i]].pos;
        const ImVec2 b = list.VtxBuffer[list.IdxBuffer[i + 1]].pos;
        const ImVec2 c = list.VtxBuffer[list.IdxBuffer[i + 2]].pos;
        if (p.x < std::min({a.x, b.x, c.x}) - 1.0f || p.x > std::max({a.x, b.x, c.x}) + 1.0f ||
            p.y < std::min({a.y, b.y, c.y}) - 1.0f || p.y > std::max({a.y, b.y, c.y}) + 1.0f)
            continue;
        // Distance of the point from each edge's line, signed by side.
        const auto side = [&](ImVec2 u, ImVec2 v) {
            const double dx = v.x - u.x, dy = v.y - u.y;
            const double length = std::sqrt(dx * dx + dy * dy);
            return length > 0.0 ? (dx * (p.y - u.y) - dy * (p.x - u.x)) / length : 0.0;
        };
        const double ab = side(a, b), bc = side(b, c), ca = side(c, a);
        const bool in = (ab > 0 && bc > 0 && ca > 0) || (ab < 0 && bc < 0 && ca < 0);
        const double nearest = std::min({std::abs(ab), std::abs(bc), std::abs(ca)});
        const bool closure = (ab > -1e-3 && bc > -1e-3 && ca > -1e-3) || (ab < 1e-3 && bc < 1e-3 && ca < 1e-3);
        if (nearest < 1e-3 && closure) return -1;
        covering += in;
    }
    return covering;
}

class RoundedFill : public ::testing::TestWithParam<FillCase> {
protected:
    ImDrawListSharedData shared;
    ImFont font;
    UiFrameStats stats;
};

// The rounded rectangle's inside is cut into other triangles than ImGui's fan; the points, the
// fringe and every covered spot stay the same, so the pixels do.
TEST_P(RoundedFill, CoversWhatImGuisOwnFillCoversWithTheSamePoints) {
    const FillCase& c = GetParam();
    shared.SetCircleTessellationMaxError(0.30f);
    List ours(shared, c.antiAliased), imgui(shared, c.antiAliased);
    {
        UiDrawList list(ours.list, font, kScreenHeight, stats);
        list.FillRect(c.rect, {0.2f, 0.4f, 0.6f, 0.8f}, c.rounding);
    }
    const ImVec2 a(c.rect.x, kScreenHeight - (c.rect.y + c.rect.height));
    const ImVec2 b(c.rect.x + c.rect.width, kScreenHeight - c.rect.y);
    imgui.list.AddRectFilled(a, b, ImGui::ColorConvertFloat4ToU32(ImVec4(0.2f, 0.4f, 0.6f, 0.8f)), c.rounding);

    ASSERT_EQ(ours.list.VtxBuffer.Size, imgui.list.VtxBuffer.Size);
    for (int i = 0; i < ours.list.VtxBuffer.Size; ++i) {
        const ImDrawVert& o = ours.list.VtxBuffer[i];
        const ImDrawVert& g = imgui.list.VtxBuffer[i];
        ASSERT_TRUE(o.pos.x == g.pos.x && o.pos.y == g.pos.y && o.uv.x == g.uv.x && o.col == g.col) << "vertex " << i;
    }
    ASSERT_EQ(ours.list.IdxBuffer.Size, imgui.list.IdxBuffer.Size);
    EXPECT_FALSE(std::equal(ours.list.IdxBuffer.begin(), ours.list.IdxBuffer.end(), imgui.list.IdxBuffer.begin()));

    // A spot in every pixel, off the pixel grid, over the shape and around it; those on an edge
    // of either are left out.
    int inside = 0;
    for (float y = a.y - 2.0f; y < b.y + 2.0f; y += 1.0f)
        for (float x = a.x - 2.0f; x < b.x + 2.0f; x += 1.0f) {
            const ImVec2 p(x + 0.3137f, y + 0.6291f);
            const int covered = Cover(ours.list, p);
            const int theirs = Cover(imgui.list, p);
            if (covered < 0 || theirs < 0) continue;
            ASSERT_EQ(covered, theirs) << "at " << p.x << ", " << p.y;
            inside += covered > 0;
        }
    EXPECT_GT(inside, static_cast<int>(0.7f * c.rect.width * c.rect.height));  // a circle at most rounded
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundedFill,
                         ::testing::Values(FillCase{"Panel", {100.0f, 60.0f, 333.0f, 160.0f}, 40.0f},
                                           FillCase{"Card", {10.3f, 20.7f, 63.0f, 92.5f}, 12.0f},
                                           FillCase{"SmallRounding", {5.0f, 5.0f, 120.0f, 30.0f}, 2.0f},
                                           // Past ImGui's quick arcs, which then samples each corner itself.
                                           FillCase{"LargeRounding", {20.0f, 10.0f, 300.0f, 290.0f}, 150.0f},
                                           FillCase{"RoundingPastHalfTheHeight", {40.0f, 40.0f, 200.0f, 24.0f}, 30.0f},
                                           FillCase{"NotAntiAliased", {100.0f, 60.0f, 300.0f, 140.0f}, 25.0f, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine
