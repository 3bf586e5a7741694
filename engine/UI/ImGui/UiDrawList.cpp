#include "engine/UI/ImGui/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/UI/UiFrameStats.h"

namespace engine {

namespace {

ImU32 Color(glm::vec4 c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, c.w)); }

Rect Normalized(const Rect& r) { return Rect::FromMinMax(glm::min(r.Min(), r.Max()), glm::max(r.Min(), r.Max())); }

std::vector<glm::vec2> EllipsePoints(const Rect& bounds) {
    const glm::vec2 center = bounds.Center();
    const glm::vec2 radius = glm::abs(bounds.Size()) * 0.5f;
    const int segments = std::clamp(static_cast<int>(std::max(radius.x, radius.y) * 0.75f), 12, 96);
    std::vector<glm::vec2> points;
    points.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(center + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return points;
}

// ImGui fills a convex polygon as a fan from its first point: for a rounded rectangle that is a
// sheaf of slivers across the whole shape, and the software rasteriser pays for every block an
// edge crosses. The same points cut into a rectangle, two side strips and a small fan per corner
// cover the same pixels with a tenth of the inner edges. The fan's indices (the first 3 * (points
// - 2) from `firstIndex`) are rewritten in place; a fill not laid out as expected is left alone.
void RetriangulateRoundedFill(ImDrawList& list, int firstIndex, int points) {
    const int arc = points / 4;  // PathRect's corners: top left, top right, bottom right, bottom left
    const int count = 3 * (points - 2);
    if (points % 4 != 0 || arc < 2 || list.IdxBuffer.Size < firstIndex + count) return;
    ImDrawIdx* fan = list.IdxBuffer.Data + firstIndex;
    const int origin = fan[0];
    const int stride = fan[2] - fan[1];  // 2 when inner and outer points alternate (anti-aliased)
    if (stride != 1 && stride != 2) return;
    for (int t = 0; t < points - 2; ++t)
        if (fan[3 * t] != origin || fan[3 * t + 1] != origin + (t + 1) * stride ||
            fan[3 * t + 2] != origin + (t + 2) * stride)
            return;

    const auto at = [&](int point) { return static_cast<ImDrawIdx>(origin + point * stride); };
    ImDrawIdx* out = fan;
    const auto triangle = [&](int p, int q, int r) {
        out[0] = at(p);
        out[1] = at(q);
        out[2] = at(r);
        out += 3;
    };
    const int topLeftStart = 0, topLeftEnd = arc - 1, topRightStart = arc, topRightEnd = 2 * arc - 1;
    const int bottomRightStart = 2 * arc, bottomRightEnd = 3 * arc - 1, bottomLeftStart = 3 * arc,
              bottomLeftEnd = 4 * arc - 1;
    // Between the corners' ends: the middle, then the strips left and right of it.
    triangle(topLeftEnd, topRightStart, bottomRightEnd);
    triangle(topLeftEnd, bottomRightEnd, bottomLeftStart);
    triangle(topLeftStart, topLeftEnd, bottomLeftStart);
    triangle(topLeftStart, bottomLeftStart, bottomLeftEnd);
    triangle(topRightStart, topRightEnd, bottomRightStart);
    triangle(topRightStart, bottomRightStart, bottomRightEnd);
    // Each corner between its chord and its arc.
    for (int corner = 0; corner < 4; ++corner)
        for (int p = corner * arc + 1; p < corner * arc + arc - 1; ++p) triangle(corner * arc, p, p + 1);
}

// One line of laid-out text: a range of the source and its width at the layout size.
struct TextLine {
    const char* begin;
    const char* end;
    float width;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::vector<TextLine> LayoutLines(ImFont& font, float size, std::string_view text, float wrapWidth) {
    std::vector<TextLine> lines;
    const float scale = size / font.FontSize;
    const char* cursor = text.data();
    const char* const end = text.data() + text.size();
    for (bool more = true; more;) {
        const char* paragraphEnd = std::find(cursor, end, '\n');
        more = paragraphEnd != end;
        const char* s = cursor;
        do {
            const char* e = paragraphEnd;
            if (wrapWidth > 0.0f) {
                e = font.CalcWordWrapPositionA(scale, s, paragraphEnd, wrapWidth);
                if (e <= s && s < paragraphEnd) {  // one word wider than the box: keep a character
                    unsigned int c = 0;
                    e = s + std::max(1, ImTextCharFromUtf8(&c, s, paragraphEnd));
                }
            }
            const char* trimmed = e;
            while (trimmed > s && IsBlank(trimmed[-1])) --trimmed;
            const float width = font.CalcTextSizeA(size, FLT_MAX, 0.0f, s, trimmed).x;
            lines.push_back({s, trimmed, width});
            s = e;
            while (s < paragraphEnd && IsBlank(*s)) ++s;
        } while (s < paragraphEnd);
        if (more) cursor = paragraphEnd + 1;
    }
    return lines;
}

glm::vec2 BlockSize(const std::vector<TextLine>& lines, float size) {
    float width = 0.0f;
    for (const TextLine& line : lines) width = std::max(width, line.width);
    return {width, size * static_cast<float>(lines.size())};
}

}  // namespace

UiDrawList::UiDrawList(ImDrawList& list, ImFont& font, float screenHeight, UiFrameStats& stats,
                       std::vector<UiOutlineVertex>* outlines)
    : _list(list), _font(font), _screenHeight(screenHeight), _stats(stats), _outlines(outlines) {}

UiDrawList::~UiDrawList() { Flush(); }

void UiDrawList::FillRect(const Rect& rect, glm::vec4 color, float rounding) {
    const Rect r = Normalized(rect);
    if (_backdrop && FoldIntoBackdrop(r, color, rounding)) return;
    Flush();
    // A plain rectangle may be a dim under a panel: hold it until the next command shows.
    if (rounding <= 0.0f && _clipDepth == 0 && color.w > 0.0f) {
        _backdrop = Backdrop{r, color};
        return;
    }
    AddRect(r, color, rounding);
}

void UiDrawList::AddRect(const Rect& r, glm::vec4 color, float rounding) {
    const glm::vec2 a = ToImGui({r.x, r.y + r.height});
    const glm::vec2 b = ToImGui({r.x + r.width, r.y});
    const ImU32 c = Color(color);
    // As AddRectFilled draws it; a rounded one's inside is then cut into fewer, shorter triangles.
    if ((c & IM_COL32_A_MASK) == 0 || rounding < 0.5f) {
        _list.AddRectFilled(ImVec2(a.x, a.y), ImVec2(b.x, b.y), c, rounding);
        return;
    }
    _list.PathRect(ImVec2(a.x, a.y), ImVec2(b.x, b.y), rounding);
    const int points = _list._Path.Size;
    const int firstIndex = _list.IdxBuffer.Size;
    _list.PathFillConvex(c);
    RetriangulateRoundedFill(_list, firstIndex, points);
}

// A panel drawn straight onto a translucent backdrop (a modal's dim) blends every pixel twice.
// Inside the panel, away from its rounded corners and soft edges, the two blends make one
// colour: there a single rectangle of that colour is drawn and the backdrop is left out. The
// rest of both is drawn as before, clipped to whole-pixel bands around that inner rectangle, so
// no pixel changes beyond the rounding of the blended colour. False (nothing drawn) when the
// panel is not well inside the backdrop or a clip is in force.
bool UiDrawList::FoldIntoBackdrop(const Rect& r, glm::vec4 color, float rounding) {
    const Backdrop backdrop = *_backdrop;
    const Rect& b = backdrop.rect;
    if (_clipDepth != 0 || color.w <= 0.0f) return false;
    if (r.x < b.x || r.y < b.y || r.x + r.width > b.x + b.width || r.y + r.height > b.y + b.height) return false;
    const float inset = std::ceil(std::max(rounding, 0.0f)) + 2.0f;  // past the corners and the soft edge
    const float x0 = std::ceil(r.x + inset);
    const float x1 = std::floor(r.x + r.width - inset);
    const float y0 = std::ceil(r.y + inset);
    const float y1 = std::floor(r.y + r.height - inset);
    if (x1 <= x0 || y1 <= y0) return false;
    _backdrop.reset();

    const float bx1 = b.x + b.width;
    const float by1 = b.y + b.height;
    // The backdrop less the inner rectangle, in four bands that share whole-pixel edges.
    const Rect bands[] = {Rect::FromMinMax({b.x, b.y}, {bx1, y0}), Rect::FromMinMax({b.x, y1}, {bx1, by1}),
                          Rect::FromMinMax({b.x, y0}, {x0, y1}), Rect::FromMinMax({x1, y0}, {bx1, y1})};
    for (const Rect& band : bands)
        if (band.width > 0.0f && band.height > 0.0f) AddRect(band, backdrop.color, 0.0f);
    // The panel's edge over the backdrop, clipped to the same bands widened to whole pixels.
    const float px0 = std::floor(r.x) - 1.0f;
    const float px1 = std::ceil(r.x + r.width) + 1.0f;
    const float py0 = std::floor(r.y) - 1.0f;
    const float py1 = std::ceil(r.y + r.height) + 1.0f;
    const Rect clips[] = {Rect::FromMinMax({px0, py0}, {px1, y0}), Rect::FromMinMax({px0, y1}, {px1, py1}),
                          Rect::FromMinMax({px0, y0}, {x0, y1}), Rect::FromMinMax({x1, y0}, {px1, y1})};
    for (const Rect& clip : clips) {
        PushClip(clip);
        AddRect(r, color, rounding);
        PopClip();
    }
    // Inside: the panel over the backdrop, blended once.
    const float alpha = color.w + backdrop.color.w * (1.0f - color.w);
    const glm::vec3 rgb = (glm::vec3(color) * color.w + glm::vec3(backdrop.color) * backdrop.color.w * (1.0f - color.w)) / alpha;
    AddRect(Rect::FromMinMax({x0, y0}, {x1, y1}), glm::vec4(rgb, alpha), 0.0f);
    return true;
}

void UiDrawList::Flush() {
    if (!_backdrop) return;
    const Backdrop backdrop = *_backdrop;
    _backdrop.reset();
    AddRect(backdrop.rect, backdrop.color, 0.0f);
}

void UiDrawList::StrokeRect(const Rect& rect, glm::vec4 color, float thickness, float rounding) {
    Flush();
    const Rect r = Normalized(rect);
    const glm::vec2 a = ToImGui({r.x, r.y + r.height});
    const glm::vec2 b = ToImGui({r.x + r.width, r.y});
    _list.AddRect(ImVec2(a.x, a.y), ImVec2(b.x, b.y), Color(color), rounding, 0, thickness);
}

void UiDrawList::FillEllipse(const Rect& bounds, glm::vec4 color) {
    const std::vector<glm::vec2> points = EllipsePoints(bounds);
    FillConvex(points, color);
}

void UiDrawList::StrokeEllipse(const Rect& bounds, glm::vec4 color, float thickness) {
    const std::vector<glm::vec2> points = EllipsePoints(bounds);
    Polyline(points, color, thickness, true);
}

void UiDrawList::FillConvex(std::span<const glm::vec2> points, glm::vec4 color) {
    Flush();
    if (points.size() < 3) return;
    std::vector<ImVec2> converted;
    converted.reserve(points.size());
    for (glm::vec2 p : points) {
        const glm::vec2 q = ToImGui(p);
        converted.emplace_back(q.x, q.y);
    }
    _list.AddConvexPolyFilled(converted.data(), static_cast<int>(converted.size()), Color(color));
}

void UiDrawList::FillFan(glm::vec2 center, std::span<const glm::vec2> rim, glm::vec4 color, bool closed) {
    Flush();
    if (rim.size() < 2) return;
    const ImU32 c = Color(color);
    const glm::vec2 o = ToImGui(center);
    const std::size_t edges = closed ? rim.size() : rim.size() - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        const glm::vec2 a = ToImGui(rim[i]);
        const glm::vec2 b = ToImGui(rim[(i + 1) % rim.size()]);
        _list.AddTriangleFilled(ImVec2(o.x, o.y), ImVec2(a.x, a.y), ImVec2(b.x, b.y), c);
    }
}

void UiDrawList::Polyline(std::span<const glm::vec2> points, glm::vec4 color, float thickness, bool closed) {
    Flush();
    if (points.size() < 2) return;
    std::vector<ImVec2> converted;
    converted.reserve(points.size());
    for (glm::vec2 p : points) {
        const glm::vec2 q = ToImGui(p);
        converted.emplace_back(q.x, q.y);
    }
    _list.AddPolyline(converted.data(), static_cast<int>(converted.size()), Color(color),
                      closed ? ImDrawFlags_Closed : ImDrawFlags_None, thickness);
}

void UiDrawList::Line(glm::vec2 from, glm::vec2 to, glm::vec4 color, float thickness) {
    Flush();
    const glm::vec2 a = ToImGui(from);
    const glm::vec2 b = ToImGui(to);
    _list.AddLine(ImVec2(a.x, a.y), ImVec2(b.x, b.y), Color(color), thickness);
}

void UiDrawList::Text(std::string_view text, const Rect& box, const TextStyle& style) {
    Flush();
    // Count glyphs first: the stats say what the font could show, visible or not.
    for (const char* s = text.data(); s < text.data() + text.size();) {
        unsigned int c = 0;
        s += std::max(1, ImTextCharFromUtf8(&c, s, text.data() + text.size()));
        if (c == '\n' || c == '\r') continue;
        const bool found = c <= IM_UNICODE_CODEPOINT_MAX && _font.FindGlyphNoFallback(static_cast<ImWchar>(c));
        ++(found ? _stats.glyphs : _stats.missingGlyphs);
    }
    const Rect r = Normalized(box);
    float size = style.pixelSize;
    if (text.empty() || size <= 0.0f) {
        _stats.texts.push_back({std::string(text), r, size, style.color});
        return;
    }
    const float wrapWidth = style.wrap ? std::max(r.width, 1.0f) : 0.0f;
    std::vector<TextLine> lines = LayoutLines(_font, size, text, wrapWidth);
    // Best fit: shrink until the block fits; wrapping changes with the size, so a few rounds.
    for (int round = 0; style.bestFit && round < 6; ++round) {
        const glm::vec2 block = BlockSize(lines, size);
        const float fit = std::min({1.0f, block.x > 0.0f ? r.width / block.x : 1.0f, r.height / block.y});
        if (fit >= 0.999f) break;
        size = std::max(1.0f, size * fit);
        lines = LayoutLines(_font, size, text, wrapWidth);
    }
    _stats.texts.push_back({std::string(text), r, size, style.color, BlockSize(lines, size)});

    const int column = static_cast<int>(style.alignment) % 3;
    const int row = static_cast<int>(style.alignment) / 3;
    const float blockHeight = size * static_cast<float>(lines.size());
    const float top = r.y + r.height - (r.height - blockHeight) * 0.5f * static_cast<float>(row);
    const auto drawPass = [&](glm::vec2 offset, ImU32 color) {
        float lineTop = top;
        for (const TextLine& line : lines) {
            const float x = r.x + (r.width - line.width) * 0.5f * static_cast<float>(column);
            const glm::vec2 p = ToImGui(glm::vec2(x, lineTop) + offset);
            if (line.end > line.begin)
                _list.AddText(&_font, size, ImVec2(std::round(p.x), std::round(p.y)), color, line.begin, line.end);
            lineTop -= size;
        }
    };
    const ImU32 outline = Color(style.outlineColor);
    if (style.outlineWidth > 0.0f && (outline & IM_COL32_A_MASK) != 0 && _outlines) {
        // In painting order: the renderer puts the outlines of texts that do not overlap into one
        // draw (see UiBatcher).
        _list.AddCallback(BeginOutlines, nullptr);
        float lineTop = top;
        for (const TextLine& line : lines) {
            const float x = r.x + (r.width - line.width) * 0.5f * static_cast<float>(column);
            if (line.end > line.begin)
                AddOutlinedLine(line.begin, line.end, size, ToImGui({x, lineTop}), style.outlineWidth, outline);
            lineTop -= size;
        }
        _list.AddCallback(EndOutlines, nullptr);
        drawPass(glm::vec2(0.0f), Color(style.color));
        return;
    }
    if (style.outlineWidth > 0.0f && style.outlineColor.w > 0.0f) {
        const float w = style.outlineWidth;
        for (glm::vec2 d : {glm::vec2(-w, 0), glm::vec2(w, 0), glm::vec2(0, -w), glm::vec2(0, w), glm::vec2(-w, -w),
                            glm::vec2(w, w), glm::vec2(-w, w), glm::vec2(w, -w)})
            drawPass(d, outline);
    }
    drawPass(glm::vec2(0.0f), Color(style.color));
}

// The outline is the text drawn eight times in the outline colour, moved `width` pixels to each
// side and corner (each copy placed on whole pixels like the text itself). The copies share one
// colour, so their blends add up to one blend of 1 - the product of (1 - each copy's alpha).
// Each glyph is drawn once instead, as a quad grown to hold all eight copies, whose fragments
// sample the atlas where each copy would put them: an eighth of the triangles, with the same
// pixels up to the rounding of the eight blends.
void UiDrawList::AddOutlinedLine(const char* begin, const char* end, float size, glm::vec2 at, float width,
                                 unsigned color) {
    // Where the copies land, as the eight-copy drawing rounds them.
    const auto round = [](glm::vec2 p) { return glm::vec2(std::round(p.x), std::round(p.y)); };
    const glm::vec2 base = round(at);
    const glm::vec2 low = round(at - width) - base;
    const glm::vec2 high = round(at + width) - base;
    // Lay the glyphs out once, clipped as loosely as the furthest copy needs.
    if (!_scratch) _scratch = std::make_unique<ImDrawList>(_list._Data);
    ImDrawList& scratch = *_scratch;
    scratch._ResetForNewFrame();
    scratch.PushTextureID(_list._CmdHeader.TextureId);
    const ImVec4 clip = _list._CmdHeader.ClipRect;
    const float margin = std::max(-std::min(low.x, low.y), std::max(high.x, high.y)) + 1.0f;
    scratch.PushClipRect(ImVec2(clip.x - margin, clip.y - margin), ImVec2(clip.z + margin, clip.w + margin));
    scratch.AddText(&_font, size, ImVec2(base.x, base.y), color, begin, end);

    const int glyphs = scratch.VtxBuffer.Size / 4;
    if (glyphs == 0) return;
    const auto first = static_cast<std::size_t>(_list.VtxBuffer.Size);
    _list.PrimReserve(6 * glyphs, 4 * glyphs);
    _outlines->resize(first + 4 * static_cast<std::size_t>(glyphs));
    UiOutlineVertex* extra = _outlines->data() + first;
    int drawn = 0;
    for (int g = 0; g < glyphs; ++g) {
        // A glyph quad: top left, top right, bottom right, bottom left.
        const ImDrawVert* q = &scratch.VtxBuffer[4 * g];
        const glm::vec2 p0(q[0].pos.x, q[0].pos.y), p1(q[2].pos.x, q[2].pos.y);
        const glm::vec2 t0(q[0].uv.x, q[0].uv.y), t1(q[2].uv.x, q[2].uv.y);
        if (p1.x <= p0.x || p1.y <= p0.y) continue;
        const glm::vec2 perPixel = (t1 - t0) / (p1 - p0);
        const glm::vec2 a = p0 + low, b = p1 + high;
        const glm::vec2 s0 = t0 + low * perPixel, s1 = t1 + high * perPixel;
        const auto i = static_cast<ImDrawIdx>(_list._VtxCurrentIdx);
        for (const int corner : {0, 1, 2, 0, 2, 3}) _list.PrimWriteIdx(static_cast<ImDrawIdx>(i + corner));
        _list.PrimWriteVtx(ImVec2(a.x, a.y), ImVec2(s0.x, s0.y), q[0].col);
        _list.PrimWriteVtx(ImVec2(b.x, a.y), ImVec2(s1.x, s0.y), q[1].col);
        _list.PrimWriteVtx(ImVec2(b.x, b.y), ImVec2(s1.x, s1.y), q[2].col);
        _list.PrimWriteVtx(ImVec2(a.x, b.y), ImVec2(s0.x, s1.y), q[3].col);
        const UiOutlineVertex corner{glm::vec4(t0, t1), glm::vec4(low.x * perPixel.x, high.x * perPixel.x,
                                                                  low.y * perPixel.y, high.y * perPixel.y)};
        for (int k = 0; k < 4; ++k) *extra++ = corner;
        ++drawn;
    }
    // Give back what empty glyphs did not use.
    _list.PrimUnreserve(6 * (glyphs - drawn), 4 * (glyphs - drawn));
    _outlines->resize(first + 4 * static_cast<std::size_t>(drawn));
}

void UiDrawList::PushClip(const Rect& rect) {
    Flush();
    const Rect r = Normalized(rect);
    const glm::vec2 a = ToImGui({r.x, r.y + r.height});
    const glm::vec2 b = ToImGui({r.x + r.width, r.y});
    _list.PushClipRect(ImVec2(a.x, a.y), ImVec2(b.x, b.y), true);
    ++_clipDepth;
}

void UiDrawList::PopClip() {
    Flush();
    _list.PopClipRect();
    --_clipDepth;
}

}  // namespace engine
