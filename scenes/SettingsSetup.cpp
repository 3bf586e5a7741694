/*
 * Joins the built settings panel to its view: three sliders are found by path, wrapped in a
 * UiSlider and stored in the SettingsView, so the panel must be fully built first.
 */
#include "scenes/SettingsSetup.h"

#include "engine/UI/Slider.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/UI/SettingsView.h"
#include "src/UI/UiSlider.h"

namespace SettingsSetup {

namespace {

// Slider paths inside the panel.
constexpr const char* MusicSlider = "MusicRow/Slider";
constexpr const char* SoundsSlider = "SoundsRow/Slider";
constexpr const char* SensitivitySlider = "SensitivityRow/Slider";

// The wrapper goes on the object that holds the engine slider, so one path finds both.
UiSlider& WrapSlider(engine::GameObject& panel, const char* path) {
    UiSlider& slider = FindByPath(panel, path).AddComponent<UiSlider>();
    slider._slider = &FindComponent<engine::Slider>(panel, path);
    return slider;
}

}  // namespace

SettingsView& Build(engine::GameObject& panel) {
    SettingsView& view = panel.AddComponent<SettingsView>();
    view._music = &WrapSlider(panel, MusicSlider);
    view._sounds = &WrapSlider(panel, SoundsSlider);
    view._sensitivity = &WrapSlider(panel, SensitivitySlider);
    return view;
}

}  // namespace SettingsSetup
