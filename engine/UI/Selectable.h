#pragma once

#include <set>

#include <glm/vec4.hpp>

#include "engine/UI/PointerHandlers.h"
#include "engine/UI/UiElement.h"

namespace engine {

// Base of the interactive elements (button, slider, toggle). Its rectangle catches the pointer
// even without an image. While it is pressed or not interactable, the graphics on its own
// object are drawn multiplied by pressedColor or disabledColor.
class Selectable : public UiElement, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Whether the player can use it; a non-interactable element ignores the pointer but still
    // catches it. Default: true
    bool interactable = true;
    glm::vec4 normalColor{1.0f};                                // tint at rest. Default: white
    glm::vec4 pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};  // tint while held
    glm::vec4 disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 0.5f};  // tint when not interactable

    // Live and interactable.
    bool IsInteractable() const { return interactable && IsLive(); }
    // Whether a pointer that went down on it is still down.
    bool IsPressed() const { return !_pressedBy.empty(); }
    // The tint for the graphics on its object now.
    glm::vec4 TintColor() const;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnDisable() override;

private:
    std::set<int> _pressedBy;  // pointer ids holding it down
};

}  // namespace engine
