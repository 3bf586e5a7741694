/*
 * Turns pointer positions into a stick value. Each drag step divides the pointer's offset from the
 * background's centre by the radius, drops unreported axes, applies the dead zone and the length
 * limit, then moves the handle and raises the event. A release sets value and handle to zero and
 * reports that. Start has to run before the first drag, since it finds the canvas whose scale
 * OnDrag needs.
 */
#include "src/player/Joystick.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Log/Log.h"

namespace {

// Degrees between two vectors; 0 when either is too short to have a direction.
float AngleBetween(glm::vec2 a, glm::vec2 b) {
    const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can carry the quotient just past 1, where acos would give NaN.
    const float cosine = glm::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

// Gives -1 for 0 as well, so SnapFloat returns a zero value before it gets here.
float Sign(float value) { return value > 0.0f ? 1.0f : -1.0f; }

}  // namespace

void Joystick::Construct(engine::Callback<glm::vec2> inputEvent) { joystickOutputEvent.Subscribe(std::move(inputEvent)); }

float Joystick::Horizontal() const { return snapX ? SnapFloat(input.x, ::AxisOptions::Horizontal) : input.x; }

float Joystick::Vertical() const { return snapY ? SnapFloat(input.y, ::AxisOptions::Vertical) : input.y; }

void Joystick::SetHandleRange(float value) { handleRange = std::abs(value); }

void Joystick::SetDeadZone(float value) { deadZone = std::abs(value); }

void Joystick::Start() {
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    baseRect = gameObject().GetComponent<engine::RectTransform>();
    canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (!canvas) engine::Log::Error("The Joystick is not placed inside a canvas");

    background->pivot = glm::vec2(0.5f);
    handle->anchorMin = glm::vec2(0.5f);
    handle->anchorMax = glm::vec2(0.5f);
    handle->pivot = glm::vec2(0.5f);
    handle->anchoredPosition = glm::vec2(0.0f);
}

void Joystick::OnPointerDown(const engine::PointerEventData& eventData) { OnDrag(eventData); }

void Joystick::OnDrag(const engine::PointerEventData& eventData) {
    // Without a canvas there is no scale to measure the drag by.
    if (!canvas) return;
    cam = nullptr;
    if (canvas->renderMode == engine::RenderMode::ScreenSpaceCamera) cam = canvas->worldCamera;

    const glm::vec2 centre = background->ScreenPosition();
    const glm::vec2 radius = background->Size() / 2.0f;
    // With a radius of 50 units and a scale factor of 2, a pointer 50 pixels right of the centre
    // gives 50 / (50 * 2) = 0.5.
    input = (eventData.position - centre) / (radius * canvas->ScaleFactor());
    // Runs before the length is taken, so movement along an unreported axis cannot lift the value
    // over the dead zone.
    FormatInput();
    const float magnitude = glm::length(input);
    const glm::vec2 normalised = magnitude > 1e-5f ? input / magnitude : glm::vec2(0.0f);
    HandleInput(magnitude, normalised, radius, cam.Get());
    // handleRange changes only how far the handle travels, not the reported value.
    handle->anchoredPosition = input * radius * handleRange;
    OutputPointerEventValue(input);
}

void Joystick::HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 /*radius*/, engine::Camera* /*cam*/) {
    if (magnitude > deadZone) {
        // Lengths between deadZone and 1 pass unscaled: with deadZone 0.2 the value steps from 0
        // to just over 0.2.
        if (magnitude > 1.0f) input = normalised;
    } else {
        input = glm::vec2(0.0f);
    }
}

void Joystick::FormatInput() {
    if (axisOptions == ::AxisOptions::Horizontal)
        input = {input.x, 0.0f};
    else if (axisOptions == ::AxisOptions::Vertical)
        input = {0.0f, input.y};
}

float Joystick::SnapFloat(float value, ::AxisOptions snapAxis) const {
    if (value == 0.0f) return value;
    if (axisOptions != ::AxisOptions::Both) return Sign(value);

    // Measured from straight up, 0 to 180 degrees, alike for left and right. Each axis reads 0
    // within 22.5 degrees of the other one, so with both snaps on an input 10 degrees right of up
    // gives (0, 1) and one at 45 degrees gives (1, 1).
    const float angle = AngleBetween(input, {0.0f, 1.0f});
    switch (snapAxis) {
    case ::AxisOptions::Horizontal: return angle < 22.5f || angle > 157.5f ? 0.0f : Sign(value);
    case ::AxisOptions::Vertical: return angle > 67.5f && angle < 112.5f ? 0.0f : Sign(value);
    default: return value;
    }
}

void Joystick::OnPointerUp(const engine::PointerEventData& /*eventData*/) {
    input = glm::vec2(0.0f);
    handle->anchoredPosition = glm::vec2(0.0f);
    OutputPointerEventValue(glm::vec2(0.0f));
}

void Joystick::ResetJoystick() { OnPointerUp(engine::PointerEventData{}); }

void Joystick::OutputPointerEventValue(glm::vec2 pointerPosition) { joystickOutputEvent.Raise(pointerPosition); }

glm::vec2 Joystick::ScreenPointToAnchoredPosition(glm::vec2 screenPosition) const {
    glm::vec2 local{0.0f};
    if (!engine::RectTransform::ScreenPointToLocalPointInRectangle(*baseRect, screenPosition, local))
        return glm::vec2(0.0f);
    const glm::vec2 size = baseRect->Size();
    // Shifts the origin from baseRect's pivot to the background's anchor: with size 200, pivot 0.5
    // and anchorMax 0, a local x of 0 becomes 100.
    return local - background->anchorMax * size + baseRect->pivot * size;
}
