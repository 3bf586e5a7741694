#pragma once

#include <glm/vec2.hpp>

#include "engine/Core/Component.h"
#include "engine/UI/Rect.h"
#include "engine/UI/RectFrame.h"

namespace engine {

class Canvas;
class GameObject;

// A UI rectangle laid out inside its parent's rectangle. Sizes and positions are canvas units
// (see Canvas). The object's Transform adds only its local x and y scale, about the pivot; its
// position and rotation are not used for layout. An object under a canvas without a
// RectTransform fills its parent's rectangle. Outside any canvas the parent chain ends at the
// whole screen at one unit per pixel (nothing draws such rectangles, but conversions work).
//
// Screen coordinates are pixels with the origin at the bottom left, y up (ScreenCoordinates
// converts from window coordinates).
class RectTransform : public Component {
public:
    // Lower left anchor, a fraction of the parent's rectangle. Default: (0.5, 0.5)
    glm::vec2 anchorMin{0.5f};
    // Upper right anchor, a fraction of the parent's rectangle. Default: (0.5, 0.5)
    glm::vec2 anchorMax{0.5f};
    // The point the rectangle is placed and scaled by, a fraction of its own size. Default: (0.5, 0.5)
    glm::vec2 pivot{0.5f};
    // Pivot offset from the anchor point (the anchors blended by the pivot). Default: (0, 0)
    glm::vec2 anchoredPosition{0.0f};
    // Size minus the span between the anchors; the plain size when both anchors are equal. Default: (100, 100)
    glm::vec2 sizeDelta{100.0f};

    // Anchors to the whole parent with no margins.
    void Stretch();
    // Lower left corner's offset from the lower left anchor.
    glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    // Upper right corner's offset from the upper right anchor.
    glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);

    // Size in canvas units, from the parent's current size.
    glm::vec2 Size() const;
    // Sets sizeDelta so that the size becomes `size` under the current anchors.
    void SetSize(glm::vec2 size);
    // The rectangle in its own local space: the pivot is the origin.
    Rect LocalRect() const;
    // Where the rectangle is on the screen now.
    RectFrame Frame() const;
    // The rectangle in screen pixels.
    Rect ScreenRect() const;
    // The pivot's screen position (pixels).
    glm::vec2 ScreenPosition() const;
    // The canvas this rectangle belongs to: on its object or the nearest ancestor; or nullptr.
    Canvas* GetCanvas() const;

    // This rectangle laid out inside a parent frame.
    RectFrame LayoutIn(const RectFrame& parent) const;
    // The frame of any object: its canvas's, its RectTransform's or its parent's.
    static RectFrame FrameOf(const GameObject& object);

    // Converts a screen point into the rectangle's local space (canvas units, origin at the
    // pivot). False, leaving `local` as it was, when the rectangle is hidden (a world-space
    // canvas behind the camera) or squashed to no size by a zero scale.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec2& local);
    // Whether a screen point lies inside the rectangle: minimum edges inside, maximum edges outside.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen);
};

}  // namespace engine
