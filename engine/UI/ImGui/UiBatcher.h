#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// How a run of UI triangles is drawn; runs of equal state can share one draw call.
struct UiDrawState {
    enum class Shading : std::uint8_t {
        Solid,     // the vertex colour alone (ImGui's fills, which sample the atlas's white pixel)
        Textured,  // the vertex colour times the texture
        Outline,   // one-pass text outlines (see UiDrawList)
    };
    Shading shading = Shading::Textured;
    bool depthTested = false;
    unsigned texture = 0;
    std::array<int, 4> scissor{};  // x, y, width, height in framebuffer pixels, y up

    bool operator==(const UiDrawState&) const = default;
};

// A rectangle of framebuffer pixels.
struct UiPixelBox {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;

    bool Meets(const UiPixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    void Include(const UiPixelBox& o) {
        x0 = o.x0 < x0 ? o.x0 : x0;
        y0 = o.y0 < y0 ? o.y0 : y0;
        x1 = o.x1 > x1 ? o.x1 : x1;
        y1 = o.y1 > y1 ? o.y1 : y1;
    }
};

// One draw call: `indexCount` of the gathered indices from `firstIndex`.
struct UiBatch {
    UiDrawState state;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Groups runs of triangles, given in painting order, into as few draw calls as that order allows.
// A run joins the latest earlier group of its state when no run drawn after that group touches
// its box: every pixel then still takes the same blends in the same order.
class UiBatcher {
public:
    // Starts a new set of runs; keeps the memory of the last.
    void Clear();
    // A run of `count` source indices from `first`, touching no pixel outside `box`. Without
    // `merge` it is drawn by itself, in its place: it joins no group and none joins it.
    void Add(const UiDrawState& state, const UiPixelBox& box, std::uint32_t first, std::uint32_t count,
             bool merge = true);
    // The draw calls in order, their indices gathered from `source` into `indices`.
    void Gather(std::span<const std::uint32_t> source, std::vector<std::uint32_t>& indices,
                std::vector<UiBatch>& batches) const;
    bool Empty() const { return _groupCount == 0; }

private:
    struct Run {
        UiPixelBox box;
        std::uint32_t first;
        std::uint32_t count;
        std::uint32_t next;  // the group's next run, or kNone
    };
    struct Group {
        UiDrawState state;
        UiPixelBox bounds;
        std::uint32_t firstRun;
        std::uint32_t lastRun;
    };
    bool GroupMeets(const Group& group, const UiPixelBox& box) const;

    static constexpr std::uint32_t kNone = UINT32_MAX;
    std::vector<Run> _runs;
    std::vector<Group> _groups;
    std::size_t _groupCount = 0;
    std::size_t _sealed = 0;  // groups before this take no more runs
};

}  // namespace engine
