/*
 * Links the three sliders to the saved settings in both directions. Construct fills them from the
 * record and routes their changes to the audio service or OnSens, while Apply copies their values
 * back and saves.
 */
#include "src/UI/SettingsView.h"

#include "src/core/EntryPoint.h"
#include "src/Infrastructure/AudioPooler.h"
#include "src/UI/UiSlider.h"

namespace {

// Look sensitivity range: touch deltas are large, so mobile gets the finer, lower range.
constexpr float MobileSensitivityMin = 0.1f;
constexpr float MobileSensitivityMax = 3.0f;
constexpr float DesktopSensitivityMin = 0.2f;
constexpr float DesktopSensitivityMax = 5.0f;

}  // namespace

void SettingsView::Construct() {
    EntryPoint& root = *EntryPoint::Instance;
    const Settings& settings = root.Progress()->settings;
    AudioPooler& audio = root.AudioPooler();

    // The listener is bound before the value is set, so a saved volume that differs from the
    // slider's own reaches the audio service right away.
    _music->Construct(engine::Callback<float>::Bind(&audio, &AudioPooler::ChangeMusicVolume), settings.music);
    _sounds->Construct(engine::Callback<float>::Bind(&audio, &AudioPooler::ChangeSoundsVolume), settings.sounds);
    const bool mobile = root.IsMobile();
    _sensitivity->Construct(engine::Callback<float>::Bind(this, &SettingsView::ChangeSensitivity), settings.sensitivity,
                            mobile ? MobileSensitivityMin : DesktopSensitivityMin,
                            mobile ? MobileSensitivityMax : DesktopSensitivityMax);
}

void SettingsView::ChangeSensitivity(float value) { OnSens.Raise(value); }

void SettingsView::OnDisable() { Apply(); }

void SettingsView::OnDestroy() { Apply(); }

// Stores whatever the sliders hold, so Construct must have filled them first; otherwise their
// scene values would replace the saved settings.
void SettingsView::Apply() {
    EntryPoint& root = *EntryPoint::Instance;
    Settings& settings = root.Progress()->settings;
    settings.music = _music->Value();
    settings.sounds = _sounds->Value();
    settings.sensitivity = _sensitivity->Value();
    settings.language = root.LocalizationService()._current;
    // The record is changed in place, then handed to SaveLoad before the write.
    root.SaveLoad().SetProgress(root.Progress());
    root.SaveLoad().SaveProgress();
}
