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

UiDrawList::UiDrawList(ImDrawList& list, ImFont& font, float screenHeight, UiFrameStats& stats)
    : _list(list), _font(font), _screenHeight(screenHeight), _stats(stats) {}

void UiDrawList::FillRect(const Rect& rect, glm::vec4 color, float rounding) {
    const Rect r = Normalized(rect);
    const glm::vec2 a = ToImGui({r.x, r.y + r.height});
    const glm::vec2 b = ToImGui({r.x + r.width, r.y});
    _list.AddRectFilled(ImVec2(a.x, a.y), ImVec2(b.x, b.y), Color(color), rounding);
}

void UiDrawList::StrokeRect(const Rect& rect, glm::vec4 color, float thickness, float rounding) {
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
    const glm::vec2 a = ToImGui(from);
    const glm::vec2 b = ToImGui(to);
    _list.AddLine(ImVec2(a.x, a.y), ImVec2(b.x, b.y), Color(color), thickness);
}

void UiDrawList::Text(std::string_view text, const Rect& box, const TextStyle& style) {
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
    if (style.outlineWidth > 0.0f && style.outlineColor.w > 0.0f) {
        const float w = style.outlineWidth;
        const ImU32 outline = Color(style.outlineColor);
        for (glm::vec2 d : {glm::vec2(-w, 0), glm::vec2(w, 0), glm::vec2(0, -w), glm::vec2(0, w), glm::vec2(-w, -w),
                            glm::vec2(w, w), glm::vec2(-w, w), glm::vec2(w, -w)})
            drawPass(d, outline);
    }
    drawPass(glm::vec2(0.0f), Color(style.color));
}

void UiDrawList::PushClip(const Rect& rect) {
    const Rect r = Normalized(rect);
    const glm::vec2 a = ToImGui({r.x, r.y + r.height});
    const glm::vec2 b = ToImGui({r.x + r.width, r.y});
    _list.PushClipRect(ImVec2(a.x, a.y), ImVec2(b.x, b.y), true);
}

void UiDrawList::PopClip() { _list.PopClipRect(); }

}  // namespace engine
