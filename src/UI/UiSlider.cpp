#include "src/UI/UiSlider.h"

void UiSlider::Construct(engine::Callback<float> listener, float currentValue) {
    _slider->onValueChanged.Subscribe(std::move(listener));
    _slider->SetValue(currentValue);
}

void UiSlider::Construct(engine::Callback<float> listener, float currentValue, float minValue, float maxValue) {
    // The value lands in the template's range first; the new ends then clamp it again.
    _slider->onValueChanged.Subscribe(std::move(listener));
    _slider->SetValue(currentValue);
    _slider->SetMinValue(minValue);
    _slider->SetMaxValue(maxValue);
}
