#include "scenes/HudPrefab.h"

#include <map>
#include <stdexcept>
#include <string>

#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "scenes/FightSetup.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "scenes/TrainingSetup.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/Boosters/ForceBooster.h"
#include "src/Fight/FightPanel.h"
#include "src/player/FixedJoystick.h"
#include "src/player/MobileDisableAutoSwitchControls.h"
#include "src/player/MobileRotationTouchZone.h"
#include "src/player/UIVirtualButton.h"
#include "src/player/VirtualButtonsContainer.h"
#include "src/UI/HUD.h"
#include "src/UI/SettingsView.h"
#include "src/UI/UiSlider.h"

namespace HudPrefab {

namespace {

using nlohmann::json;

// Object paths in the layout.
constexpr const char* CurrencyPanel = "CurrencyPanel";
constexpr const char* ForceText = "CurrencyPanel/ForceBadge/ForceText";
constexpr const char* CupText = "CurrencyPanel/CupBadge/CupText";
constexpr const char* TrainingPanel = "TrainingPanel";
constexpr const char* ClickHint = "clickAnimText";
constexpr const char* CloseHint = "closeAnimText";
constexpr const char* Controls = "OnScreenControls";
constexpr const char* LookZone = "OnScreenControls/LookZone";
constexpr const char* JoystickBase = "OnScreenControls/Joystick";
constexpr const char* JoystickBackground = "OnScreenControls/Joystick/Background";
constexpr const char* JoystickHandle = "OnScreenControls/Joystick/Background/Handle";
constexpr const char* JumpButton = "OnScreenControls/JumpButton";
constexpr const char* PauseButton = "OnScreenControls/PauseButton";
constexpr const char* PausePanel = "PausePanel";
constexpr const char* SettingsPanel = "PausePanel/Window/SettingsPanel";
constexpr const char* MusicSlider = "PausePanel/Window/SettingsPanel/MusicRow/Slider";
constexpr const char* SoundsSlider = "PausePanel/Window/SettingsPanel/SoundsRow/Slider";
constexpr const char* SensitivitySlider = "PausePanel/Window/SettingsPanel/SensitivityRow/Slider";
constexpr const char* ContinueButton = "PausePanel/Window/ContinueButton";

AxisOptions ParseAxisOptions(const std::string& name) {
    static const std::map<std::string, AxisOptions> Options = {
        {"both", AxisOptions::Both}, {"horizontal", AxisOptions::Horizontal}, {"vertical", AxisOptions::Vertical}};
    auto it = Options.find(name);
    if (it == Options.end()) throw std::runtime_error(std::string(File) + ": unknown joystick axes \"" + name + "\"");
    return it->second;
}

UiSlider& WrapSlider(engine::GameObject& root, const char* path) {
    UiSlider& slider = FindByPath(root, path).AddComponent<UiSlider>();
    slider._slider = &FindComponent<engine::Slider>(root, path);
    return slider;
}

SettingsView& BuildSettings(engine::GameObject& root) {
    SettingsView& view = FindByPath(root, SettingsPanel).AddComponent<SettingsView>();
    view._music = &WrapSlider(root, MusicSlider);
    view._sounds = &WrapSlider(root, SoundsSlider);
    view._sensitivity = &WrapSlider(root, SensitivitySlider);
    return view;
}

VirtualButtonsContainer& BuildControls(engine::GameObject& root, const json& tuning) {
    engine::GameObject& controls = FindByPath(root, Controls);
    auto& container = controls.AddComponent<VirtualButtonsContainer>();
    // Only shown on mobile, so the input keeps switching schemes freely elsewhere.
    controls.AddComponent<MobileDisableAutoSwitchControls>();

    const json stick = tuning.value("joystick", json::object());
    Joystick& joystick = FindByPath(root, JoystickBase).AddComponent<FixedJoystick>();
    joystick.handleRange = stick.value("handleRange", joystick.handleRange);
    joystick.deadZone = stick.value("deadZone", joystick.deadZone);
    joystick.axisOptions = ParseAxisOptions(stick.value("axisOptions", std::string("both")));
    joystick.snapX = stick.value("snapX", joystick.snapX);
    joystick.snapY = stick.value("snapY", joystick.snapY);
    joystick.background = &FindComponent<engine::RectTransform>(root, JoystickBackground);
    joystick.handle = &FindComponent<engine::RectTransform>(root, JoystickHandle);

    const json look = tuning.value("lookZone", json::object());
    auto& zone = FindByPath(root, LookZone).AddComponent<MobileRotationTouchZone>();
    zone.containerRect = &FindComponent<engine::RectTransform>(root, LookZone);
    zone.invertXOutputValue = look.value("invertX", zone.invertXOutputValue);
    zone.invertYOutputValue = look.value("invertY", zone.invertYOutputValue);

    container.jumpButton = &FindByPath(root, JumpButton).AddComponent<UIVirtualButton>();
    container.pauseButton = &FindByPath(root, PauseButton).AddComponent<UIVirtualButton>();
    container.joystick = &joystick;
    container.touchZone = &zone;
    return container;
}

HUD& Build(const json& layout, engine::Transform* parent) {
    engine::GameObject& root = Layout::Build(layout, parent);
    HUD& hud = root.AddComponent<HUD>();
    hud._continueButton = &FindByPath(root, ContinueButton).AddComponent<UIVirtualButton>();
    hud._pausePanel = &FindByPath(root, PausePanel);
    hud._settingsView = &BuildSettings(root);
    hud._virtualButtons = &BuildControls(root, layout.value("hud", json::object()));
    hud._trainingPanel = &FindByPath(root, TrainingPanel);
    // The fights and the training fill their containers with their own templates.
    hud.fightPanel = &FightSetup::BuildPanel(&root.transform());
    hud._currencyPanel = &FindByPath(root, CurrencyPanel);
    hud._impactForceText = &FindComponent<engine::Text>(root, ForceText);
    hud._cupCounterText = &FindComponent<engine::Text>(root, CupText);
    hud._forceBooster = &TrainingSetup::BuildPanel(&hud._trainingPanel->transform());
    hud.clickAnimText = &FindByPath(root, ClickHint);
    hud.closeAnimText = &FindByPath(root, CloseHint);
    return hud;
}

}  // namespace

engine::Prefab<HUD> Make() {
    const json layout = SceneData::Load(File);
    return engine::Prefab<HUD>([layout](engine::Transform* parent) -> HUD& { return Build(layout, parent); });
}

}  // namespace HudPrefab
