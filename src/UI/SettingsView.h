#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

class UiSlider;

// The settings panel: music, sound-effect and look-sensitivity sliders over the saved
// settings. Whenever it is switched off or destroyed it stores what the sliders show.
class SettingsView : public engine::Component {
public:
    // Scene data.
    engine::Ref<UiSlider> _music;        // music volume
    engine::Ref<UiSlider> _sounds;       // sound-effect volume
    engine::Ref<UiSlider> _sensitivity;  // look sensitivity

    // Raised with every new sensitivity value.
    engine::Event<float> OnSens;

    // Binds the sliders to the audio and to OnSens and shows the saved settings; once per panel.
    void Construct();
    // Raises OnSens with the value.
    void ChangeSensitivity(float value);

    void OnDisable() override;
    void OnDestroy() override;

private:
    // Copies the sliders and the language into the settings and writes "Progress".
    void Apply();
};
