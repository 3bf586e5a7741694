#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/UI/Rect.h"
#include "engine/UI/TextStyle.h"

struct ImDrawCmd;
struct ImDrawList;
struct ImFont;

namespace engine {

struct UiFrameStats;

// What the one-pass text outline needs at a vertex of the ImGui list, beside ImDrawVert (see
// UiDrawList::Text). All zero at any vertex drawn plainly.
struct UiOutlineVertex {
    glm::vec4 glyph{0.0f};  // the glyph's rectangle in the atlas: u0, v0, u1, v1
    glm::vec4 steps{0.0f};  // how far the copies lie from it, in atlas units: left, right, up, down (ImGui's y)
};

// Drawing commands of one UI frame, in screen coordinates (pixels, origin bottom left, y up).
// Elements draw through it; it fills an ImGui draw list and counts what was drawn.
class UiDrawList {
public:
    // With `outlines`, text outlines are drawn in one pass for a renderer that reads them (see
    // Text); without, as eight copies of the text that any ImGui renderer draws.
    UiDrawList(ImDrawList& list, ImFont& font, float screenHeight, UiFrameStats& stats,
               std::vector<UiOutlineVertex>* outlines = nullptr);
    ~UiDrawList();
    UiDrawList(const UiDrawList&) = delete;
    UiDrawList& operator=(const UiDrawList&) = delete;

    // A filled rectangle, corners rounded by `rounding` pixels.
    void FillRect(const Rect& rect, glm::vec4 color, float rounding = 0.0f);
    // A rectangle outline `thickness` pixels wide.
    void StrokeRect(const Rect& rect, glm::vec4 color, float thickness, float rounding = 0.0f);
    // A filled ellipse touching the rectangle's edges.
    void FillEllipse(const Rect& bounds, glm::vec4 color);
    // An ellipse outline `thickness` pixels wide, centred on the ellipse touching the edges.
    void StrokeEllipse(const Rect& bounds, glm::vec4 color, float thickness);
    // A filled convex polygon.
    void FillConvex(std::span<const glm::vec2> points, glm::vec4 color);
    // A filled polygon every point of which sees `center`: triangles from the centre to each rim edge.
    void FillFan(glm::vec2 center, std::span<const glm::vec2> rim, glm::vec4 color, bool closed = true);
    // Connected line segments `thickness` pixels wide.
    void Polyline(std::span<const glm::vec2> points, glm::vec4 color, float thickness, bool closed = false);
    // One line segment.
    void Line(glm::vec2 from, glm::vec2 to, glm::vec4 color, float thickness);
    // Text laid out in a rectangle; counts its glyphs and records it in the stats.
    void Text(std::string_view text, const Rect& box, const TextStyle& style);

    // Restricts drawing to the rectangle (within any current restriction) until PopClip.
    void PushClip(const Rect& rect);
    void PopClip();
    // Draws what is still held back; call before anything else is added to the ImGui list.
    void Flush();

    UiFrameStats& Stats() { return _stats; }

    // Markers in the ImGui list around the commands of one-pass outlines; calling them does nothing.
    static void BeginOutlines(const ImDrawList*, const ImDrawCmd*) {}
    static void EndOutlines(const ImDrawList*, const ImDrawCmd*) {}

private:
    glm::vec2 ToImGui(glm::vec2 screen) const { return {screen.x, _screenHeight - screen.y}; }
    void AddRect(const Rect& r, glm::vec4 color, float rounding);
    bool FoldIntoBackdrop(const Rect& r, glm::vec4 color, float rounding);
    void AddOutlinedLine(const char* begin, const char* end, float size, glm::vec2 at, float width, unsigned color);

    // A plain rectangle held back until the next command: when that is a panel well inside it,
    // the two are blended once where they overlap instead of twice (see FoldIntoBackdrop).
    struct Backdrop {
        Rect rect;
        glm::vec4 color;
    };
    std::optional<Backdrop> _backdrop;
    int _clipDepth = 0;

    ImDrawList& _list;
    ImFont& _font;
    float _screenHeight;
    UiFrameStats& _stats;
    std::vector<UiOutlineVertex>* _outlines;
    std::unique_ptr<ImDrawList> _scratch;  // lays out glyphs for the one-pass outline
};

}  // namespace engine
