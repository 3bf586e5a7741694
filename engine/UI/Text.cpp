/*
 * Converts the label's settings from canvas units to pixels and hands the text to the draw list.
 * At a vertical scale of 2, font size 14 becomes 28 pixels and the outline doubles too.
 */
#include "engine/UI/Text.h"

#include <cmath>

#include "engine/UI/ImGui/UiDrawList.h"

namespace engine {

Text::Text() {
    color = {50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
    raycastTarget = false;
}

void Text::Draw(UiDrawList& list, const RectFrame& frame, glm::vec4 tint) {
    // Text scales with the vertical axis; squashed labels keep their glyph shapes.
    const float pixelsPerUnit = std::abs(frame.scale.y);
    TextStyle style;
    style.pixelSize = fontSize * pixelsPerUnit;
    style.color = color * tint;
    style.alignment = alignment;
    style.wrap = wrap;
    style.bestFit = bestFit;
    // The outline takes only the glyphs' alpha, so it fades with them but keeps its own hue.
    style.outlineColor = outlineColor * glm::vec4(1.0f, 1.0f, 1.0f, style.color.w);
    style.outlineWidth = outlineWidth * pixelsPerUnit;
    list.Text(text, frame.ScreenRect(), style);
}

}  // namespace engine
