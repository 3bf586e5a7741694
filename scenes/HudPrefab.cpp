/*
 * Turns the HUD's layout file into a template and hooks the game's components onto the objects it
 * describes. Make loads the JSON, splits the "hud" entry off as a TuningDef and keeps both in a
 * closure. Building a copy runs Build, which lays out the object tree first, then finds objects in
 * it by path and attaches or fetches their components. BuildControls does the same for the
 * on-screen controls, and the HUD component ends up holding the pointers to all these parts.
 */
#include "scenes/HudPrefab.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "scenes/FieldTable.h"
#include "scenes/FightSetup.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "scenes/SettingsSetup.h"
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

namespace HudPrefab {

namespace {

using nlohmann::json;

// Object paths in the layout.
constexpr const char* CurrencyPanel = "CurrencyPanel";
// A path runs from the HUD's root, without the root's own name, with a slash between parent and
// child. Renaming or moving an object in the layout file therefore means changing its path here
// too.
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
constexpr const char* ContinueButton = "PausePanel/Window/ContinueButton";

// The file's "hud" entry: the tuning of the on-screen controls (see the header).
struct TuningDef {
    // An empty optional means the file gave no value, and the component then keeps its own
    // default.
    std::optional<float> handleRange, deadZone;
    // Not optional, unlike its neighbours: Both is written to the joystick even when the file says
    // nothing about the axes.
    AxisOptions axisOptions = AxisOptions::Both;
    std::optional<bool> snapX, snapY;
    std::optional<bool> invertX, invertY;
};

// Reads the "hud" entry into a TuningDef that starts out at its defaults, so a missing key leaves
// its member as declared above.
TuningDef Tuning(const json& entry) {
    // Built on the first call and reused. The two nested tables follow the shape of the file but
    // write into the same flat TuningDef, so its member names must stay distinct across both
    // groups.
    static const auto fields =
        FieldTable<TuningDef>()
            .Nested("joystick", FieldTable<TuningDef>()
                                    .Field("handleRange", &TuningDef::handleRange)
                                    .Field("deadZone", &TuningDef::deadZone)
                                    .Field("axisOptions", &TuningDef::axisOptions,
                                           Data::Enum<AxisOptions>({{"both", AxisOptions::Both},
                                                                    {"horizontal", AxisOptions::Horizontal},
                                                                    {"vertical", AxisOptions::Vertical}}))
                                    .Field("snapX", &TuningDef::snapX)
                                    .Field("snapY", &TuningDef::snapY))
            .Nested("lookZone", FieldTable<TuningDef>()
                                    .Field("invertX", &TuningDef::invertX)
                                    .Field("invertY", &TuningDef::invertY));
    TuningDef def;
    fields.ReadInto(entry, def, "hud", "hud.");
    return def;
}

// Expects the layout's objects to exist already: it adds the input components to them, applies the
// tuning and returns the container that links the four controls. Build stores that container in
// the HUD.
VirtualButtonsContainer& BuildControls(engine::GameObject& root, const TuningDef& tuning) {
    engine::GameObject& controls = FindByPath(root, Controls);
    auto& container = controls.AddComponent<VirtualButtonsContainer>();
    // Only shown on mobile, so the input keeps switching schemes freely elsewhere.
    controls.AddComponent<MobileDisableAutoSwitchControls>();

    Joystick& joystick = FindByPath(root, JoystickBase).AddComponent<FixedJoystick>();
    // Tested for presence, not for value, so an explicit 0 or false in the file still overrides
    // the component's default.
    if (tuning.handleRange) joystick.handleRange = *tuning.handleRange;
    if (tuning.deadZone) joystick.deadZone = *tuning.deadZone;
    joystick.axisOptions = tuning.axisOptions;
    if (tuning.snapX) joystick.snapX = *tuning.snapX;
    if (tuning.snapY) joystick.snapY = *tuning.snapY;
    joystick.background = &FindComponent<engine::RectTransform>(root, JoystickBackground);
    joystick.handle = &FindComponent<engine::RectTransform>(root, JoystickHandle);

    auto& zone = FindByPath(root, LookZone).AddComponent<MobileRotationTouchZone>();
    // The zone's rectangle is that of the object it sits on, so resizing LookZone in the layout
    // resizes the touch area.
    zone.containerRect = &FindComponent<engine::RectTransform>(root, LookZone);
    if (tuning.invertX) zone.invertXOutputValue = *tuning.invertX;
    if (tuning.invertY) zone.invertYOutputValue = *tuning.invertY;

    container.jumpButton = &FindByPath(root, JumpButton).AddComponent<UIVirtualButton>();
    container.pauseButton = &FindByPath(root, PauseButton).AddComponent<UIVirtualButton>();
    container.joystick = &joystick;
    container.touchZone = &zone;
    return container;
}

// `layout` is the file without its "hud" entry, which `tuning` holds.
HUD& Build(const json& layout, const TuningDef& tuning, engine::Transform* parent) {
    // Make's own scope has ended by the time a copy is built, so the file is made current again
    // for the whole build.
    SceneData::FileScope file(File);
    // The tree has to come first: the lookups below search under this root.
    engine::GameObject& root = Layout::Build(layout, parent);
    HUD& hud = root.AddComponent<HUD>();
    hud._continueButton = &FindByPath(root, ContinueButton).AddComponent<UIVirtualButton>();
    hud._pausePanel = &FindByPath(root, PausePanel);
    hud._settingsView = &SettingsSetup::Build(FindByPath(root, SettingsPanel));
    hud._virtualButtons = &BuildControls(root, tuning);
    // Must be set before the force booster is built below, which takes this panel's transform as
    // its parent.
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
    // A copy of its own rather than a shared one, because the "hud" entry is erased from it below.
    json layout = SceneData::Load(File);
    // Stays at its defaults when the file has no "hud" entry.
    TuningDef tuning;
    if (layout.is_object() && layout.contains("hud")) {
        SceneData::FileScope file(File);
        tuning = Tuning(layout["hud"]);
        // Must follow the reading above. The rest goes to the builder of the layout's kind, for
        // which "hud" is not a layout key.
        layout.erase("hud");
    }
    // Both values are captured by copy, so the template stays usable after Make returns and
    // building a copy does not read this file again.
    return engine::Prefab<HUD>(
        [layout, tuning](engine::Transform* parent) -> HUD& { return Build(layout, tuning, parent); });
}

}  // namespace HudPrefab
