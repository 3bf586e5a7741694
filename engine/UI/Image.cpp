/*
 * Draws an image into its element's screen rectangle, whole or as a filled part. Image::Draw
 * squares the rectangle on request, records the picture in the frame's statistics, then takes one
 * of three paths: the whole picture, a sector built by DrawRadial, or the whole picture under a
 * clip for straight fills.
 */
#include "engine/UI/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <glm/glm.hpp>

#include "engine/UI/ProceduralPicture.h"
#include "engine/UI/ImGui/UiDrawList.h"
#include "engine/UI/UiFrameStats.h"

namespace engine {

namespace {

Rect CenteredSquare(const Rect& r) {
    // Absolute sizes keep the side positive for negative extents; a 200 by 100 rectangle at (0, 0)
    // gives a 100 square at (50, 0).
    const float side = std::min(std::abs(r.width), std::abs(r.height));
    const glm::vec2 c = r.Center();
    return {c.x - side * 0.5f, c.y - side * 0.5f, side, side};
}

// A sector of the ellipse in the rectangle, from the top, `amount` of a full turn.
void DrawRadial(UiDrawList& list, const Rect& r, float amount, bool clockwise, bool ring, glm::vec4 color) {
    const glm::vec2 center = r.Center();
    const float thickness = std::min(std::abs(r.width), std::abs(r.height)) * 0.5f * ProceduralPicture::RingWidth;
    // A ring's arc runs along the middle of its band.
    const glm::vec2 radius = glm::abs(r.Size()) * 0.5f - glm::vec2(ring ? thickness * 0.5f : 0.0f);
    // A quarter turn gets 16 segments and so 17 rim points; tiny amounts still get 2.
    const int segments = std::max(2, static_cast<int>(std::ceil(64.0f * amount)));
    const float sweep = 2.0f * std::numbers::pi_v<float> * amount * (clockwise ? -1.0f : 1.0f);
    std::vector<glm::vec2> rim;
    for (int i = 0; i <= segments; ++i) {
        const float a = std::numbers::pi_v<float> * 0.5f + sweep * static_cast<float>(i) / static_cast<float>(segments);
        rim.push_back(center + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    if (ring)
        list.Polyline(rim, color, thickness, false);
    else
        list.FillFan(center, rim, color, false);
}

}  // namespace

void Image::Draw(UiDrawList& list, const RectFrame& frame, glm::vec4 tint) {
    Rect r = frame.ScreenRect();
    if (preserveAspect) r = CenteredSquare(r);
    const glm::vec4 c = color * tint;
    // Recorded before the fill is looked at, so an image with fillAmount 0 is listed though it
    // draws nothing.
    list.Stats().pictures.push_back({sprite, r, c});
    if (type == ImageType::Simple || fillAmount >= 1.0f) {
        ProceduralPicture::Draw(list, sprite, r, c);
        return;
    }
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        DrawRadial(list, r, amount, fillClockwise, sprite == "ring", c);
        return;
    }
    Rect shown = r;
    if (fillMethod == FillMethod::Horizontal)
        shown.width *= amount;
    else
        shown.height *= amount;
    // Clipping, not scaling, keeps the picture's proportions: 0.25 of a 200 pixel width shows its
    // left 50 pixels.
    list.PushClip(shown);
    ProceduralPicture::Draw(list, sprite, r, c);
    list.PopClip();
}

}  // namespace engine
