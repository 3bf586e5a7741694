/*
 * Keeps a number within a range and draws it as a track, fill and knob. Setters, range changes and
 * pointer input all reach Set, the one place that stores the value and raises the event. Pointer
 * positions become a fraction along the slider's axis first, and drawing turns the value back into
 * such a fraction.
 */
#include "engine/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ImGui/UiDrawList.h"

namespace engine {

namespace {

// Ordered like the classic clamp, so a reversed range still gives one answer per value.
float ClampToRange(float value, float lo, float hi) {
    // The order of these tests matters for a reversed range: with lo 10 and hi 0, 5 gives 10 and
    // 20 gives 0. std::clamp is undefined for such a range.
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}

}  // namespace

float Slider::ClampValue(float value) const {
    float v = ClampToRange(value, _minValue, _maxValue);
    // Rounding can leave the range, hence the second clamp: with a maximum of 2.7, 2.7 rounds to 3
    // and returns to 2.7. A fractional end can therefore be the stored value.
    if (_wholeNumbers) v = ClampToRange(std::nearbyint(v), _minValue, _maxValue);
    return v;
}

void Slider::Set(float value, bool notify) {
    // NaN would pass through the clamp and differ from every stored value, itself included.
    if (std::isnan(value)) return;
    const float clamped = ClampValue(value);
    if (clamped == _value) return;
    // Stored before the event is raised, so a listener that reads Value() sees the new number.
    _value = clamped;
    if (notify) onValueChanged.Raise(_value);
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float minValue) {
    if (minValue == _minValue || std::isnan(minValue)) return;
    _minValue = minValue;
    // Setting the current value again applies the new limit: a minimum of 5 lifts 0 to 5 and
    // notifies, while a value still in range raises nothing.
    Set(_value, true);
}

void Slider::SetMaxValue(float maxValue) {
    if (maxValue == _maxValue || std::isnan(maxValue)) return;
    _maxValue = maxValue;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    if (wholeNumbers == _wholeNumbers) return;
    _wholeNumbers = wholeNumbers;
    Set(_value, true);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero below.
    if (_maxValue == _minValue) return 0.0f;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    const float t = std::clamp(normalized, 0.0f, 1.0f);
    SetValue(_minValue + (_maxValue - _minValue) * t);
}

bool Slider::Horizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::SetFromPointer(glm::vec2 screen) {
    const RectFrame frame = RectTransform::FrameOf(gameObject());
    glm::vec2 local;
    if (!frame.ScreenToLocal(screen, local)) return;
    const int axis = Horizontal() ? 0 : 1;
    const float length = frame.rect.Size()[axis];
    if (length == 0.0f) return;
    // The local minimum is -pivot * size, so subtracting it measures from the edge: at length 200
    // and pivot 0.5, local 50 gives (50 + 100) / 200 = 0.75, or 0.25 when reversed. Points beyond
    // the ends are clamped by SetNormalizedValue.
    const float t = (local[axis] - frame.rect.Min()[axis]) / length;
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    // The base records the press for the tint; the value then jumps to the pressed point without
    // waiting for a drag.
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::Draw(UiDrawList& list, const RectFrame& frame, glm::vec4 tint) {
    const Rect r = frame.ScreenRect();
    const int axis = Horizontal() ? 0 : 1;
    const float cross = std::abs(r.Size()[1 - axis]);
    list.FillRect(r, backgroundColor * tint, cross * 0.5f);
    // The fill runs from the start edge to the value; the knob sits on its end.
    const float t = NormalizedValue();
    // Only the end along the slider's axis moves: a track from 100 to 300 at 0.25 fills 100 to
    // 150, or 250 to 300 when reversed.
    glm::vec2 fillMin = r.Min();
    glm::vec2 fillMax = r.Max();
    if (Reversed())
        fillMin[axis] = fillMax[axis] - r.Size()[axis] * t;
    else
        fillMax[axis] = fillMin[axis] + r.Size()[axis] * t;
    if (t > 0.0f) list.FillRect(Rect::FromMinMax(fillMin, fillMax), fillColor * tint, cross * 0.5f);
    if (!showHandle) return;
    glm::vec2 knob = r.Center();
    knob[axis] = Reversed() ? fillMin[axis] : fillMax[axis];
    // The knob is 1.2 times as wide as the track is thick, so it overhangs the sides.
    const glm::vec2 half(cross * 0.6f);
    list.FillEllipse(Rect::FromMinMax(knob - half, knob + half), handleColor * tint);
}

}  // namespace engine
