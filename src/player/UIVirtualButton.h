#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/UI/PointerHandlers.h"

// An on-screen button for the player's input: true while a finger holds it, false on release,
// and a click hook. Its object needs a graphic that catches the pointer.
class UIVirtualButton : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
public:
    engine::Hook<bool> buttonStateOutputEvent;  // true on pointer down, false on pointer up
    engine::Hook<> buttonClickOutputEvent;      // on each click

    void OnPointerDown(const engine::PointerEventData& eventData) final;
    void OnPointerUp(const engine::PointerEventData& eventData) final;
    void OnPointerClick(const engine::PointerEventData& eventData) final;

    // Raises buttonStateOutputEvent with the state.
    void OutputButtonStateValue(bool buttonState);
    // Raises buttonClickOutputEvent, for code and scene bindings.
    void OutputButtonClickEvent();
};
