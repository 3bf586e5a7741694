#pragma once

#include <glm/vec4.hpp>

#include "engine/Core/Event.h"
#include "engine/UI/Selectable.h"

namespace engine {

// Which way a slider's value grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value in a range, set by code or by pressing and dragging along the slider.
// The value stays inside [MinValue, MaxValue] at every moment: a value set outside is clamped,
// and changing either end clamps it again (should the minimum exceed the maximum, values below
// the minimum become the minimum and all others the maximum). With whole numbers on, values
// are rounded to the nearest integer, halves to even, then clamped again. onValueChanged hears
// every change of the stored value, with the new value, from code or the pointer, once per
// change; a set that leaves the value as it was raises nothing.
class Slider : public Selectable, public IDragHandler {
public:
    Event<float> onValueChanged;  // raised with the new value after each change

    SliderDirection direction = SliderDirection::LeftToRight;  // Default: LeftToRight
    glm::vec4 backgroundColor{0.25f, 0.25f, 0.25f, 1.0f};     // the track
    glm::vec4 fillColor{0.35f, 0.75f, 1.0f, 1.0f};           // the track up to the value
    glm::vec4 handleColor{1.0f};                              // the knob at the value
    bool showHandle = true;                                   // draw the knob. Default: true

    float MinValue() const { return _minValue; }
    // Sets the lower end (default 0) and clamps the value into the new range.
    void SetMinValue(float minValue);
    float MaxValue() const { return _maxValue; }
    // Sets the upper end (default 1) and clamps the value into the new range.
    void SetMaxValue(float maxValue);
    bool WholeNumbers() const { return _wholeNumbers; }
    // Turns whole numbers on or off (default off); turning it on rounds the value.
    void SetWholeNumbers(bool wholeNumbers);

    // The stored value. Default: 0
    float Value() const { return _value; }
    // Stores the value, clamped (and rounded), and notifies when it changed; NaN is ignored.
    void SetValue(float value);
    // Stores the value like SetValue without notifying anyone.
    void SetValueWithoutNotify(float value);
    // Position of the value in the range, 0..1; 0 for an empty range.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    // The range's clamp (and rounding) applied to a value.
    float ClampValue(float value) const;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    bool UsesDragThreshold() const override { return false; }
    void Draw(UiDrawList& list, const RectFrame& frame, glm::vec4 tint) override;

private:
    void Set(float value, bool notify);
    void SetFromPointer(glm::vec2 screen);
    bool Horizontal() const;
    bool Reversed() const;

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
};

}  // namespace engine
