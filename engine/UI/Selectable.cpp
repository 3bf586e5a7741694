/*
 * Tracks the pointers holding the element and derives its tint from them, with the disabled look
 * taking priority over the pressed one.
 */
#include "engine/UI/Selectable.h"

namespace engine {

glm::vec4 Selectable::TintColor() const {
    if (!interactable) return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
    if (IsInteractable()) _pressedBy.insert(eventData.pointerId);
}

// Releases count even when not interactable, so a press cannot outlast its pointer.
void Selectable::OnPointerUp(const PointerEventData& eventData) { _pressedBy.erase(eventData.pointerId); }

void Selectable::OnDisable() { _pressedBy.clear(); }

}  // namespace engine
