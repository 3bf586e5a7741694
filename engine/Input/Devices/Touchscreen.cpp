/*
 * Keeps a fixed array of touch slots, changed by the backend's touch calls and read by bindings as
 * numbered controls. A frame has to start with BeginFrame, which saves the slots for "previous"
 * reads, frees the finished ones and clears per-frame amounts; the touch calls then build up the
 * new frame. A lifted or cancelled touch therefore stays readable until the next BeginFrame.
 */
#include "engine/Input/Devices/Touchscreen.h"

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/Input/InputText.h"

namespace engine {

namespace {

// Control id: slot * 4 + part.
enum TouchPart { PositionPart, DeltaPart, PressPart, TapPart, PartCount };

// Builds 47 names over 40 ids: "primaryTouch/press", "touch0/press" and plain "press" share id 2,
// so they read the same value without extra code in ReadControl.
std::vector<InputControlInfo> BuildControls() {
    using T = InputControlType;
    std::vector<InputControlInfo> controls;
    const auto addParts = [&controls](const std::string& prefix, int slot) {
        const int base = slot * PartCount;
        controls.push_back({prefix + "position", base + PositionPart, T::Vector2, ""});
        controls.push_back({prefix + "delta", base + DeltaPart, T::Vector2, ""});
        controls.push_back({prefix + "press", base + PressPart, T::Button, ""});
        controls.push_back({prefix + "tap", base + TapPart, T::Button, ""});
    };
    for (int slot = 0; slot < Touchscreen::MaxTouches; ++slot) addParts("touch" + std::to_string(slot) + "/", slot);
    addParts("primaryTouch/", 0);
    controls.push_back({"position", PositionPart, T::Vector2, "Point"});
    controls.push_back({"delta", DeltaPart, T::Vector2, ""});
    controls.push_back({"press", PressPart, T::Button, ""});
    return controls;
}

}  // namespace

void Touchscreen::TouchDown(int touchId, glm::vec2 position, double time) {
    if (FindActive(touchId)) return;
    for (Touch& touch : _touches) {
        // A touch that ended this frame still holds its slot, so a finger landing before the next
        // BeginFrame goes to a later free one.
        if (touch.phase != TouchPhase::None) continue;
        touch = Touch{touchId, position, glm::vec2(0.0f), position, time, TouchPhase::Began, false};
        MarkChanged();
        return;
    }
}

void Touchscreen::TouchMove(int touchId, glm::vec2 position) {
    Touch* touch = FindActive(touchId);
    if (!touch || position == touch->position) return;
    touch->delta += position - touch->position;
    touch->position = position;
    // Began outlasts moves within the same frame; otherwise a finger that lands and slides at once
    // would never be seen as new.
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
    MarkChanged();
}

void Touchscreen::TouchUp(int touchId, glm::vec2 position, double time) {
    Touch* touch = FindActive(touchId);
    if (!touch) return;
    touch->delta += position - touch->position;
    touch->position = position;
    touch->phase = TouchPhase::Ended;
    // Only the lift point is compared with the start: down at 10.00 s and up at 10.15 s, 3 pixels
    // away, is a tap under the defaults.
    touch->tap = time - touch->startTime <= tapTime && glm::distance(position, touch->startPosition) <= tapRadius;
    MarkChanged();
}

void Touchscreen::TouchCancel(int touchId) {
    Touch* touch = FindActive(touchId);
    if (!touch) return;
    touch->phase = TouchPhase::Canceled;
    MarkChanged();
}

void Touchscreen::ReleaseAll() {
    for (const Touch& touch : _touches)
        if (touch.IsInProgress()) TouchCancel(touch.touchId);
}

int Touchscreen::TouchCount() const {
    int count = 0;
    for (const Touch& touch : _touches) count += touch.IsInProgress() ? 1 : 0;
    return count;
}

bool Touchscreen::MatchesLayout(std::string_view layout) const {
    return InputDevice::MatchesLayout(layout) || InputText::EqualsIgnoreCase(layout, "Pointer");
}

std::span<const InputControlInfo> Touchscreen::Controls() const {
    static const std::vector<InputControlInfo> controls = BuildControls();
    return controls;
}

glm::vec2 Touchscreen::ReadControl(int id, bool previous) const {
    if (id < 0 || id >= MaxTouches * PartCount) return glm::vec2(0.0f);
    // Undoes the id layout: 14 / 4 is slot 3 and 14 % 4 is 2, its press.
    const Touch& touch = (previous ? _previous : _touches)[static_cast<std::size_t>(id / PartCount)];
    switch (id % PartCount) {
        case PositionPart: return touch.position;
        case DeltaPart: return touch.delta;
        case PressPart: return glm::vec2(touch.IsInProgress() ? 1.0f : 0.0f, 0.0f);
        case TapPart: return glm::vec2(touch.tap ? 1.0f : 0.0f, 0.0f);
        default: return glm::vec2(0.0f);
    }
}

void Touchscreen::BeginFrame() {
    InputDevice::BeginFrame();
    // Must come before the loop, which wipes the phases and taps that "previous" reads need.
    _previous = _touches;
    for (Touch& touch : _touches) {
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            touch = Touch{};
            continue;
        }
        if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved) touch.phase = TouchPhase::Stationary;
        touch.delta = glm::vec2(0.0f);
        touch.tap = false;
    }
}

Touch* Touchscreen::FindActive(int touchId) {
    // Requires a touch in progress because a finished one keeps its id until BeginFrame.
    for (Touch& touch : _touches)
        if (touch.IsInProgress() && touch.touchId == touchId) return &touch;
    return nullptr;
}

}  // namespace engine
