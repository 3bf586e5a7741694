#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/UI/Slider.h"

// A settings slider: hands its listener every change and shows a starting value.
class UiSlider : public engine::Component {
public:
    // Scene data: the slider it wraps.
    engine::Ref<engine::Slider> _slider;

    // Adds the listener, then sets the value (the listener hears it when it differs).
    void Construct(engine::Callback<float> listener, float currentValue);
    // Adds the listener, then sets the value, then the minimum, then the maximum.
    void Construct(engine::Callback<float> listener, float currentValue, float minValue, float maxValue);
    // The slider's current value.
    float Value() const { return _slider->Value(); }
};
