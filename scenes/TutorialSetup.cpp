/*
 * Builds the playable tutorial from two data files and hands back its first step. Build creates
 * two canvases, a hidden guide line, and one holder object that carries the five step components,
 * then fills their fields with plain pointers to panels, buttons, goals and each other. Lookups go
 * through FindByPath and FindComponent, which throw when an object is missing, so a layout that
 * does not match the paths here stops the build. The toast is wired last, through subscriptions to
 * the steps' events.
 */
#include "scenes/TutorialSetup.h"

#include <stdexcept>
#include <string>

#include "engine/Core/SceneApi.h"
#include "engine/Render/LineRenderer.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "scenes/FieldTable.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/DailyRewards/TimerReward.h"
#include "src/Shop/BeltSkinShopItem.h"
#include "src/Shop/ShopHUD.h"
#include "src/Tutorial/ControlTutorial.h"
#include "src/Tutorial/FightTutorial.h"
#include "src/Tutorial/PathRenderer.h"
#include "src/Tutorial/RewardTutorial.h"
#include "src/Tutorial/ShopTutorial.h"
#include "src/Tutorial/TrainingTutorial.h"
#include "src/Tutorial/TutorialEvent.h"
#include "src/world/TimerEvent.h"

namespace TutorialSetup {

namespace {

using nlohmann::json;

// Object paths in the layout: the panels that wait for the player on "canvas", the step
// banners on "hints".
constexpr const char* ControlPanel = "ControlPanel";
// The direct children of this object become the pages of the control step, in child order.
constexpr const char* Pages = "ControlPanel/Window/Pages";
constexpr const char* NextButton = "ControlPanel/Window/NextButton";
constexpr const char* TrainingPanel = "TrainingPanel";
constexpr const char* Points = "TrainingPanel/Points";
constexpr const char* FightPanel = "FightPanel";
constexpr const char* ShopPanel = "ShopPanel";
constexpr const char* RewardPanel = "RewardPanel";
constexpr const char* Toast = "Toast";
constexpr const char* CompletePanel = "CompletePanel";
constexpr const char* PlayButton = "CompletePanel/Window/PlayButton";

// tutorial/Tutorial.json.
struct TuningDef {
    std::int64_t requiredForce = 100;
    std::string trainingGoal;
    std::string fightGoal;
    std::string shopGoal;
    std::string rewardGoal;
    float lineWidth = 0.12f;                       // (m)
    glm::vec4 lineColor{1.0f, 0.84f, 0.24f, 0.9f};
    float toastSeconds = 2.0f;                      // (s)
};

// The groups "goals" and "line" exist only in the JSON; their keys land in the same flat
// TuningDef. All four goals must be given, while an absent force, width, color or toast time keeps
// the default from the struct.
const TuningDef& Tuning() {
    static const auto fields = FieldTable<TuningDef>()
                                   .Field("requiredForce", &TuningDef::requiredForce)
                                   .Nested("goals", FieldTable<TuningDef>()
                                                        .Required("training", &TuningDef::trainingGoal)
                                                        .Required("fight", &TuningDef::fightGoal)
                                                        .Required("shop", &TuningDef::shopGoal)
                                                        .Required("reward", &TuningDef::rewardGoal))
                                   .Require("goals")
                                   .Nested("line", FieldTable<TuningDef>()
                                                       .Field("width", &TuningDef::lineWidth)
                                                       .Field("color", &TuningDef::lineColor, Data::Color))
                                   .Field("toastSeconds", &TuningDef::toastSeconds);
    return SceneData::ReadCached(TuningFile, fields);
}

// ui/Tutorial.json.
struct PanelDef {
    json canvas;
    json hints;
};

const PanelDef& Panels() {
    static const auto fields =
        FieldTable<PanelDef>().Required("canvas", &PanelDef::canvas).Required("hints", &PanelDef::hints);
    return SceneData::ReadCached(PanelFile, fields);
}

// Resolves a goal path below the world's root object; FindByPath throws when nothing is there. The
// steps keep the address of the result, so the goal has to outlive them.
engine::Transform& Goal(engine::Transform& world, const std::string& path) {
    engine::GameObject& root = world.gameObject();
    return FindByPath(root, path).transform();
}

// Needs a Step with the members _activeStep and _tutorialPanel. The component keeps only a pointer
// to its panel.
template <class Step>
Step& AddStep(engine::GameObject& holder, TutorialStep step, engine::GameObject& panel) {
    Step& component = holder.AddComponent<Step>();
    component._activeStep = step;
    component._tutorialPanel = &panel;
    return component;
}

// Each page shows the text of the platform the panel opens on.
void BindPlatformTexts(engine::GameObject& panel, ControlTutorial& controls) {
    TutorialEvent& event = panel.AddComponent<TutorialEvent>();
    // Holds the step by reference, and the subscriptions below keep copies of this lambda, so the
    // step must live as long as they can fire. The pages are read when an event fires, not now.
    auto show = [&controls](bool mobile) {
        for (const auto& page : controls._texts) {
            // One child is switched on and the other off. A page that lacks either child throws
            // when the event fires, not while the tutorial is built.
            FindByPath(*page, "Desktop").SetActive(!mobile);
            FindByPath(*page, "Mobile").SetActive(mobile);
        }
    };
    event.OnDesktop.Subscribe([show] { show(false); });
    event.OnMobile.Subscribe([show] { show(true); });
}

// "New goal!" for a moment whenever a step with a goal starts.
void BindToast(engine::GameObject& canvas, float seconds, std::initializer_list<Tutorial*> steps) {
    engine::GameObject& toast = FindByPath(canvas, Toast);
    TimerEvent& hide = canvas.AddComponent<TimerEvent>();
    engine::Ref<engine::GameObject> shown = &toast;
    hide._timerEvent.Subscribe([shown] {
        if (shown) shown->SetActive(false);
    });
    for (Tutorial* step : steps) {
        engine::Ref<TimerEvent> timer = &hide;
        // The callback outlives this function, so it captures copies of the two Refs and the
        // duration instead of references to locals.
        step->OnStep.Subscribe([shown, timer, seconds] {
            if (!shown || !timer) return;
            shown->SetActive(true);
            // With the default of 2.0 the timer is given 2 seconds, and its event runs the hiding
            // callback above.
            timer->InvokeEvent(seconds);
        });
    }
}

}  // namespace

Tutorial& Build(engine::Transform& world, ShopHUD& shops) {
    const TuningDef& tuning = Tuning();
    SceneData::FileScope file(PanelFile);
    engine::GameObject& canvas = Layout::Build(Panels().canvas, nullptr);
    // A canvas of their own, sorted under the HUD, so the banners never cover a panel that
    // waits for the player.
    engine::GameObject& hints = Layout::Build(Panels().hints, nullptr);

    // The guide line, shared by the steps and hidden until one needs it.
    engine::GameObject& guide = engine::CreateGameObject("GuideLine");
    auto& line = guide.AddComponent<engine::LineRenderer>();
    line.width = tuning.lineWidth;
    line.color = tuning.lineColor;
    PathRenderer& path = guide.AddComponent<PathRenderer>();
    path._lineRenderer = &line;
    guide.SetActive(false);

    engine::GameObject& holder = engine::CreateGameObject("Tutorial");
    // The control panel comes from the first canvas because it waits for the player; the other
    // four panels are banners on hints. All five steps are created before any is chained, since
    // each _nextTutorial needs the address of a later step.
    auto& controls = AddStep<ControlTutorial>(holder, TutorialStep::Control, FindByPath(canvas, ControlPanel));
    auto& training = AddStep<TrainingTutorial>(holder, TutorialStep::Training, FindByPath(hints, TrainingPanel));
    auto& fight = AddStep<FightTutorial>(holder, TutorialStep::Fight, FindByPath(hints, FightPanel));
    auto& shop = AddStep<ShopTutorial>(holder, TutorialStep::Shop, FindByPath(hints, ShopPanel));
    auto& reward = AddStep<RewardTutorial>(holder, TutorialStep::Reward, FindByPath(hints, RewardPanel));

    controls._nextTutorial = &training;
    controls._nextButton = &FindComponent<engine::Button>(canvas, NextButton);
    for (engine::Transform* page : FindByPath(canvas, Pages).transform().Children()) controls._texts.push_back(&page->gameObject());
    // A pages object without children passes FindByPath, so the empty case needs its own check.
    if (controls._texts.empty()) throw std::runtime_error(std::string(PanelFile) + ": the controls panel has no pages");
    BindPlatformTexts(FindByPath(canvas, ControlPanel), controls);

    training._requiredForce = tuning.requiredForce;
    training._pointsText = &FindComponent<engine::Text>(hints, Points);
    training._pathRenderer = &path;
    training._target = &Goal(world, tuning.trainingGoal);
    training._nextTutorial = &fight;

    fight._pathRenderer = &path;
    fight._target = &Goal(world, tuning.fightGoal);
    fight._nextTutorial = &shop;

    shop._pathRenderer = &path;
    shop._target = &Goal(world, tuning.shopGoal);
    // The chain ends with this link: the reward step gets no _nextTutorial here.
    shop._nextTutorial = &reward;
    for (BeltSkinShopItem* belt : shops.gameObject().GetComponentsInChildren<BeltSkinShopItem>(true)) shop._belts.push_back(belt);

    reward._pathRenderer = &path;
    reward._target = &Goal(world, tuning.rewardGoal);
    reward._completePanel = &FindByPath(canvas, CompletePanel);
    reward._completeButton = &FindComponent<engine::Button>(canvas, PlayButton);
    // Found by component type rather than by path, so the data may give the chest any name. Null
    // means the world has none, and the build stops.
    reward._timerReward = world.gameObject().GetComponentInChildren<TimerReward>(true);
    if (!reward._timerReward) throw std::runtime_error("tutorial: the world has no reward chest");

    // The control step is left out, as it has pages to read and no goal in the world.
    BindToast(hints, tuning.toastSeconds, {&training, &fight, &shop, &reward});
    return controls;
}

}  // namespace TutorialSetup
