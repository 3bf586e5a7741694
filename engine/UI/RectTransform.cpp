/*
 * Resolves a rectangle's place on the screen by walking up the hierarchy: each frame is laid out
 * inside its parent's, until a root canvas supplies its own frame or the chain ends at the whole
 * screen. No result is stored, so the size, position and hit-test queries repeat the walk on each
 * call and follow changes to anchors, scale or ancestors at once.
 */
#include "engine/UI/RectTransform.h"

#include "engine/Core/GameObject.h"
#include "engine/Platform/Screen.h"
#include "engine/UI/Canvas.h"

namespace engine {

namespace {

// The whole screen at one unit per pixel: the parent of rectangles outside any canvas.
RectFrame ScreenFrame() {
    RectFrame frame;
    frame.rect = {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    return frame;
}

RectFrame ParentFrame(const GameObject& object) {
    const Transform* parent = object.transform().Parent();
    return parent ? RectTransform::FrameOf(parent->gameObject()) : ScreenFrame();
}

}  // namespace

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

// Moves the lower left corner and leaves the upper right one still. With pivot 0.5, sizeDelta 100
// and anchoredPosition 0, an offset of -30 gives change 20, sizeDelta 80 and anchoredPosition 10,
// so OffsetMax stays 50.
void RectTransform::SetOffsetMin(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMin();
    sizeDelta -= change;
    anchoredPosition += change * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    // Growth moves the pivot by its own fraction of the change, which keeps OffsetMin fixed.
    const glm::vec2 change = offset - OffsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

RectFrame RectTransform::LayoutIn(const RectFrame& parent) const {
    const glm::vec2 parentSize = parent.rect.Size();
    // In a parent 800 wide, anchors 0 and 1 with sizeDelta -20 give 780; equal anchors leave just
    // sizeDelta.
    const glm::vec2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
    const glm::vec2 anchorPoint = parent.rect.Min() + (anchorMin + (anchorMax - anchorMin) * pivot) * parentSize;
    const glm::vec3 scale = transform().LocalScale();
    RectFrame frame;
    frame.origin = parent.LocalToScreen(anchorPoint + anchoredPosition);
    // Scales multiply down the chain, while the size above stays in unscaled local units.
    frame.scale = parent.scale * glm::vec2(scale.x, scale.y);
    frame.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    frame.visible = parent.visible;
    frame.alpha = parent.alpha;
    return frame;
}

RectFrame RectTransform::FrameOf(const GameObject& object) {
    // A root canvas ends the recursion here, before its own RectTransform or parent is looked at.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) return canvas->RootFrame();
    const RectFrame parent = ParentFrame(object);
    if (const RectTransform* own = object.GetComponent<RectTransform>()) return own->LayoutIn(parent);
    return parent;
}

glm::vec2 RectTransform::Size() const { return Frame().rect.Size(); }

void RectTransform::SetSize(glm::vec2 size) {
    const glm::vec2 parentSize = ParentFrame(gameObject()).rect.Size();
    // Inverts the size formula in LayoutIn, so the result holds for the parent's present size
    // only.
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

Rect RectTransform::LocalRect() const { return Frame().rect; }

RectFrame RectTransform::Frame() const { return FrameOf(gameObject()); }

Rect RectTransform::ScreenRect() const { return Frame().ScreenRect(); }

glm::vec2 RectTransform::ScreenPosition() const { return Frame().origin; }

Canvas* RectTransform::GetCanvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec2& local) {
    return rect.Frame().ScreenToLocal(screen, local);
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen) {
    const RectFrame frame = rect.Frame();
    glm::vec2 local;
    // Testing in local units keeps mirrored rectangles hittable, since a negative scale would give
    // ScreenRect a negative size that Contains rejects.
    return frame.ScreenToLocal(screen, local) && frame.rect.Contains(local);
}

}  // namespace engine
