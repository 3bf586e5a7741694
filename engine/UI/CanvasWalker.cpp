/*
 * Walks the live UI of a scene, canvas by canvas and parent before child, handing each live
 * element to a visitor with its laid-out frame. Canvases come in drawing order, so later visits
 * lie on top, and RaycastTopmost relies on this by keeping the last hit.
 */
#include "engine/UI/CanvasWalker.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiElement.h"

namespace engine {

namespace {

void Visit(GameObject& object, const RectFrame& parentFrame, bool isRoot, const Canvas& canvas,
           const CanvasWalker::Visitor& visitor) {
    // Returning here skips the whole subtree, not just this object.
    if (!object.ActiveInHierarchy()) return;
    RectFrame frame = parentFrame;
    // The root's frame already includes its own RectTransform, so laying it out again would apply
    // that twice. An object without a RectTransform passes its parent's frame on unchanged.
    if (!isRoot)
        if (const RectTransform* rect = object.GetComponent<RectTransform>()) frame = rect->LayoutIn(parentFrame);
    // A visitor may add components or children; walk what was there when the object came up.
    std::vector<UiElement*> elements;
    for (const auto& component : object.Components())
        if (auto* element = dynamic_cast<UiElement*>(component.get()); element && element->IsLive())
            elements.push_back(element);
    // Checked again because an earlier visitor call may have switched this element off.
    for (UiElement* element : elements)
        if (element->IsLive()) visitor(*element, frame, canvas);
    // A copy, so that a visitor changing the child list further down cannot invalidate the loop.
    const std::vector<Transform*> children = object.transform().Children();
    for (Transform* child : children) Visit(child->gameObject(), frame, false, canvas, visitor);
}

}  // namespace

std::vector<Canvas*> CanvasWalker::RootCanvases(const Scene& scene) {
    // From the live list, not a search of the scene: hidden worlds full of objects cost nothing.
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Canvas::Live())
        if (&canvas->gameObject().scene() == &scene && canvas->IsLive() && !canvas->IsDestroyed() &&
            canvas->IsRootCanvas())
            canvases.push_back(canvas);
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Creation numbers differ between canvases, so the order is total and stays the same from
        // one call to the next.
        return a->CreationOrder() < b->CreationOrder();
    });
    return canvases;
}

void CanvasWalker::WalkCanvas(const Canvas& canvas, const Visitor& visitor) {
    if (!canvas.IsLive()) return;
    const RectFrame root = canvas.RootFrame();
    // Covers world canvases that are behind the near plane or faded out: they are neither visited
    // nor hit by raycasts.
    if (!root.visible) return;
    Visit(canvas.gameObject(), root, true, canvas, visitor);
}

void CanvasWalker::Walk(const Scene& scene, const Visitor& visitor) {
    for (const Canvas* canvas : RootCanvases(scene)) WalkCanvas(*canvas, visitor);
}

GameObject* CanvasWalker::RaycastTopmost(const Scene& scene, glm::vec2 screen) {
    GameObject* topmost = nullptr;
    Walk(scene, [&](UiElement& element, const RectFrame& frame, const Canvas&) {
        glm::vec2 local;
        // Each later hit replaces the earlier one. Elements that are not raycast targets let the
        // pointer through to what lies below.
        if (element.raycastTarget && frame.ScreenToLocal(screen, local) && frame.rect.Contains(local))
            topmost = &element.gameObject();
    });
    return topmost;
}

}  // namespace engine
