/*
 * Keeps one state per pressed pointer and turns its presses, moves and releases into handler
 * calls. Press finds the objects to notify and stores them, Move sends drag events to the stored
 * drag object, and Release sends the closing events and forgets the pointer. A pointer without a
 * stored state is ignored by Move and Release, so Press has to come first. Calls go through
 * Execute, which looks up the object's live handlers at that moment.
 */
#include "engine/UI/PointerEventRouter.h"

#include <vector>

#include <glm/geometric.hpp>

#include "engine/Core/ErrorPolicy.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/UI/CanvasWalker.h"
#include "engine/UI/PointerHandlers.h"

namespace engine {

namespace {

// The live components of an object that implement a handler.
template <class Handler>
std::vector<Handler*> HandlersOn(const GameObject& object) {
    std::vector<Handler*> handlers;
    for (const auto& component : object.Components())
        if (auto* handler = dynamic_cast<Handler*>(component.get()); handler && component->IsLive())
            handlers.push_back(handler);
    return handlers;
}

// The object itself or its nearest ancestor with a live handler, or nullptr.
template <class Handler>
GameObject* FindHandlerObject(GameObject* object) {
    // The search starts at the object itself; a null start skips the loop and gives nullptr.
    for (GameObject* o = object; o; o = o->transform().Parent() ? &o->transform().Parent()->gameObject() : nullptr)
        if (!HandlersOn<Handler>(*o).empty()) return o;
    return nullptr;
}

// Calls `call` on each live handler of the object; a handler switched off by an earlier one
// is skipped.
template <class Handler, class Call>
void Execute(GameObject* object, Call call) {
    if (!object) return;
    // The handler interfaces do not derive from Component, so a cross-cast is needed to ask
    // whether the owner is still live.
    for (Handler* handler : HandlersOn<Handler>(*object))
        if (auto* component = dynamic_cast<Component*>(handler); component->IsLive())
            ErrorPolicy::Call(component, ErrorPolicy::Step::Pointer, [&] { call(*handler); });
}

}  // namespace

GameObject* PointerEventRouter::PressedObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : it->second.pressed.Get();
}

void PointerEventRouter::Press(Scene& scene, int pointerId, glm::vec2 position) {
    // The old press ends as cancelled, so its object gets up and perhaps end of drag, but no
    // click, before the new state is filled in.
    if (IsPressed(pointerId)) Release(scene, pointerId, position, true);
    PointerState& state = _pointers[pointerId];
    state.data = PointerEventData{pointerId, position, glm::vec2(0.0f), position, false};

    GameObject* hit = CanvasWalker::RaycastTopmost(scene, position);
    // The whole parent chain is searched for a down handler before any click handler is
    // considered.
    GameObject* pressed = FindHandlerObject<IPointerDownHandler>(hit);
    if (pressed)
        Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(state.data); });
    else
        pressed = FindHandlerObject<IPointerClickHandler>(hit);
    state.pressed = pressed;
    // Looked up from the hit object, not from the pressed one, so a button inside a scrolling
    // parent can be pressed while the parent gets the drag.
    state.dragged = FindHandlerObject<IDragHandler>(hit);
}

void PointerEventRouter::Move(Scene&, int pointerId, glm::vec2 position) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return;
    PointerState& state = it->second;
    if (position == state.data.position) return;
    // The delta needs the old position, so it is taken before the position is overwritten.
    state.data.delta = position - state.data.position;
    state.data.position = position;
    GameObject* dragged = state.dragged.Get();
    if (!dragged) return;

    if (!state.data.dragging) {
        const std::vector<IDragHandler*> handlers = HandlersOn<IDragHandler>(*dragged);
        // The first live drag handler decides for the whole object.
        const bool threshold = handlers.empty() || handlers.front()->UsesDragThreshold();
        // Distance is measured straight from the press position. With a threshold of 10, a move of
        // (6, 7) is about 9.2 and waits, while (6, 8) is exactly 10 and begins the drag.
        if (threshold && glm::distance(position, state.data.pressPosition) < dragThreshold) return;
        state.data.dragging = true;
        Execute<IBeginDragHandler>(dragged, [&](IBeginDragHandler& h) { h.OnBeginDrag(state.data); });
        // A drag taken over by another object (a scrolling parent) ends the press.
        if (state.pressed.Get() != dragged) {
            Execute<IPointerUpHandler>(state.pressed.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(state.data); });
            state.pressed = nullptr;
            state.eligibleForClick = false;
        }
    }
    Execute<IDragHandler>(dragged, [&](IDragHandler& h) { h.OnDrag(state.data); });
}

void PointerEventRouter::Release(Scene& scene, int pointerId, glm::vec2 position, bool cancelled) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return;
    // Delivers the last motion first, which may itself begin a drag.
    Move(scene, pointerId, position);
    // Handlers may press again from inside; work on a copy and forget the pointer first.
    PointerState state = it->second;
    _pointers.erase(it);
    state.data.delta = glm::vec2(0.0f);

    GameObject* pressed = state.pressed.Get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(state.data); });
    if (!cancelled && pressed && state.eligibleForClick) {
        // A fresh raycast at the release position decides the click. A drag handled by the pressed
        // object itself leaves the click possible.
        GameObject* clickTarget = FindHandlerObject<IPointerClickHandler>(CanvasWalker::RaycastTopmost(scene, position));
        if (clickTarget == pressed)
            Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(state.data); });
    }
    if (state.data.dragging)
        Execute<IEndDragHandler>(state.dragged.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(state.data); });
}

}  // namespace engine
