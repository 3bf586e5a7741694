/*
 * Turns pointer callbacks into hook calls: press and release raise one hook with true and false,
 * while a click raises the other, which carries no value.
 */
#include "src/player/UIVirtualButton.h"

void UIVirtualButton::OnPointerDown(const engine::PointerEventData& /*eventData*/) { OutputButtonStateValue(true); }

void UIVirtualButton::OnPointerUp(const engine::PointerEventData& /*eventData*/) { OutputButtonStateValue(false); }

void UIVirtualButton::OnPointerClick(const engine::PointerEventData& /*eventData*/) { OutputButtonClickEvent(); }

void UIVirtualButton::OutputButtonStateValue(bool buttonState) { buttonStateOutputEvent.Raise(buttonState); }

void UIVirtualButton::OutputButtonClickEvent() { buttonClickOutputEvent.Raise(); }
