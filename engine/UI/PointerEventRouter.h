#pragma once

#include <map>

#include <glm/vec2.hpp>

#include "engine/Core/Object.h"
#include "engine/UI/PointerEventData.h"

namespace engine {

class GameObject;
class Scene;

// Turns presses, moves and releases of each pointer into UI events, per pointer id, so two
// fingers can hold two elements at once:
// - down goes to the topmost raycast-target element under the pointer, or to its nearest
//   ancestor with a down handler (failing that, with a click handler): the pressed object;
// - drag (begin, drag, end) goes to the nearest object from there up with a drag handler,
//   once the pointer moves past dragThreshold (at once for handlers that skip it);
// - up goes to the pressed object wherever the pointer is, then click when the pointer is over
//   the same object that got the press;
// - every event goes to the live components of the object that implement its handler.
class PointerEventRouter {
public:
    // Distance a pointer moves before a drag begins (pixels). Default: 10
    float dragThreshold = 10.0f;

    // A pointer went down at a screen position; a pointer already down is released first.
    void Press(Scene& scene, int pointerId, glm::vec2 position);
    // A pointer moved; only pressed pointers matter.
    void Move(Scene& scene, int pointerId, glm::vec2 position);
    // A pointer went up; a cancelled one sends up and end of drag but never a click.
    void Release(Scene& scene, int pointerId, glm::vec2 position, bool cancelled = false);

    // Whether the pointer is down as far as the UI knows.
    bool IsPressed(int pointerId) const { return _pointers.contains(pointerId); }
    // The object that got the pointer's press, or nullptr.
    GameObject* PressedObject(int pointerId) const;
    // Forgets every pointer without sending anything (after a scene change).
    void Clear() { _pointers.clear(); }

private:
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> pressed;   // got down, gets up and click
        Ref<GameObject> dragged;   // gets the drag events
        bool eligibleForClick = true;
    };

    std::map<int, PointerState> _pointers;
};

}  // namespace engine
