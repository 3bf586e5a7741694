#pragma once

#include <glm/vec4.hpp>

#include "engine/Core/Event.h"
#include "engine/UI/Selectable.h"

namespace engine {

// An on-off switch: each click flips it while it is live and interactable. onValueChanged
// hears every change of the state, from code or a click; a set to the same state raises nothing.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;  // raised with the new state after each change

    glm::vec4 boxColor{1.0f};                           // the box
    glm::vec4 checkColor{0.2f, 0.2f, 0.2f, 1.0f};       // the check mark shown while on

    bool IsOn() const { return _isOn; }
    // Sets the state (default off) and notifies when it changed.
    void SetIsOn(bool isOn);
    // Sets the state without notifying anyone.
    void SetIsOnWithoutNotify(bool isOn) { _isOn = isOn; }

    void OnPointerClick(const PointerEventData& eventData) override;
    void Draw(UiDrawList& list, const RectFrame& frame, glm::vec4 tint) override;

private:
    bool _isOn = false;
};

}  // namespace engine
