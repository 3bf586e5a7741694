/*
 * Builds training machines and the HUD's training controls from layout data and plays them as a
 * user would, by walking, clicking and pressing keys. The machine tests parse an entry, let Layout
 * build it, then move the player in and out of its zone and check the machine, HUD and force held
 * by the game manager. The panel tests add the booster and auto-click controls to the fixture's
 * panel and follow the boost through its ad, its running time and its cooldown. Layout kinds have
 * to be registered before an entry is built, which SetUp does first.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Physics/CharacterController.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "scenes/LayoutBuilders.h"
#include "scenes/Layout.h"
#include "scenes/TrainingSetup.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/Boosters/BoosterCooldownView.h"
#include "src/Boosters/ForceBooster.h"
#include "src/player/ThirdPersonController.h"
#include "src/Training/TrainingMachineSwing.h"
#include "tests/Training/TrainingFixture.h"

namespace training::test {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;

// The layout kinds of the scenes, and a player 10 m east of the origin who can walk into zones.
class TrainingSetupTest : public TrainingTest {
protected:
    void SetUp() override {
        TrainingTest::SetUp();
        RegisterLayoutBuilders();
        RegisterUiLayoutBuilders();
        RegisterTrainingLayoutBuilders();
        player = &Create("Character");
        player->transform().SetPosition({10.0f, 0.0f, 0.0f});
        player->AddComponent<engine::CharacterController>();
        auto& controller = player->AddComponent<ThirdPersonController>();
        // Switched off so that the controller does not move the player between WalkTo calls. The
        // animator is still assigned, because entering a zone sets the weight of its kick layer.
        controller.SetEnabled(false);
        controller._animator = &player->AddComponent<engine::Animator>(
            engine::AnimatorControllerLoader::Load(SceneData::Directory() / "animators/Player.json"));
    }

    // Teleports the player, then runs one frame so that the zone can notice the entry or exit
    // before the test checks anything.
    void WalkTo(glm::vec3 position) {
        player->transform().SetPosition(position);
        Step();
    }

    // Dereferences the lookup unchecked, so the machine component has to sit on the root object
    // that Layout returned, not on a child.
    static TrainingImpactForce& MachineOf(engine::GameObject& root) { return *root.GetComponent<TrainingImpactForce>(); }

    engine::GameObject* player = nullptr;
};

TEST_F(TrainingSetupTest, AMachineFromItsEntryOpensInItsZoneTrainsAndClosesWhenThePlayerLeaves) {
    engine::GameObject& root = Layout::Build(json::parse(R"({"kind": "trainingMachine", "name": "Bag",
        "position": [0, 0, 0], "openTrainingCount": 1234567, "trainingProfitPerClick": 1234567,
        "colors": {"default": [255, 255, 255, 140], "close": [235, 70, 60], "open": [90, 225, 110]}})"),
                                             nullptr);
    TrainingImpactForce& machine = MachineOf(root);
    // Exactly the threshold, which shows that reaching openTrainingCount is enough to open the
    // machine. The same number in the entry is shortened to 1.2M on both labels.
    gameManager->impactForce = 1234567;
    Step();
    EXPECT_EQ(machine.openTrainingCountText->text, "1.2M");
    EXPECT_EQ(machine.trainingProfitPerClickText->text, "+1.2M/");
    EXPECT_EQ(machine.circle->material.color, glm::vec4(255, 255, 255, 140) / 255.0f);
    EXPECT_EQ(machine.circle->mesh, engine::PrimitiveMesh::Ring);
    EXPECT_FALSE(machine.canTraining);

    WalkTo({0.0f, 0.0f, 1.5f});
    EXPECT_TRUE(machine.canTraining);
    EXPECT_TRUE(hud->clickAnimText->ActiveSelf());
    EXPECT_TRUE(trainingPanel->ActiveSelf());
    // The entry's open color has three channels, so alpha becomes 255, while the default color
    // keeps the 140 it gave.
    EXPECT_EQ(machine.circle->material.color, glm::vec4(90, 225, 110, 255) / 255.0f);

    Click();
    // One click adds the entry's profit to the starting force: 1234567 + 1234567 = 2469134.
    EXPECT_EQ(gameManager->impactForce, 2 * 1234567);
    EXPECT_THAT(ShowingNumbers(machine), ElementsAre("1.2M"));
    EXPECT_TRUE(machine.animator->GetCurrentStateInfo(0).IsName("TrainingHit"));
    EXPECT_EQ(HitSounds(), 1);
    Step(2);
    EXPECT_GT(root.GetComponent<TrainingMachineSwing>()->Angle(), 1.0f) << "the bag swings away";

    // Leaving undoes the entry: training stops, both hints go, the ring returns to its default
    // color and the game is saved. The click that follows must therefore leave the force at
    // 2469134.
    WalkTo({10.0f, 0.0f, 0.0f});
    EXPECT_FALSE(machine.canTraining) << "training happens at the machine";
    EXPECT_FALSE(hud->clickAnimText->ActiveSelf());
    EXPECT_FALSE(hud->closeAnimText->ActiveSelf());
    EXPECT_EQ(machine.circle->material.color, glm::vec4(255, 255, 255, 140) / 255.0f);
    EXPECT_TRUE(Prefs().HasKey("GameData"));
    Click();
    EXPECT_EQ(gameManager->impactForce, 2 * 1234567);
}

TEST_F(TrainingSetupTest, AMachineTooStrongForThePlayerShowsTheCloseHintAndTheCloseRing) {
    engine::GameObject& root = Layout::Build(
        json::parse(R"({"kind": "trainingMachine", "model": "dummy", "openTrainingCount": 50})"), nullptr);
    // One below the threshold of 50, the nearest value that must still be refused.
    gameManager->impactForce = 49;
    Step();
    WalkTo({0.0f, 0.0f, 1.5f});
    EXPECT_FALSE(MachineOf(root).canTraining);
    EXPECT_TRUE(hud->closeAnimText->ActiveSelf());
    // This entry names no colors, so the ring is compared with the machine's own closeColor.
    EXPECT_EQ(MachineOf(root).circle->material.color, Channels(MachineOf(root).closeColor));
    Click();
    EXPECT_EQ(gameManager->impactForce, 49);
}

TEST_F(TrainingSetupTest, WithCloseOnExitOffAMachineKeepsCountingClicksAfterThePlayerLeaves) {
    engine::GameObject& root =
        Layout::Build(json::parse(R"({"kind": "trainingMachine", "closeOnExit": false})"), nullptr);
    Step();
    WalkTo({0.0f, 0.0f, 1.5f});
    WalkTo({10.0f, 0.0f, 0.0f});
    EXPECT_TRUE(MachineOf(root).canTraining);
    Click();
    // The entry gives neither threshold nor profit, yet the machine opens and a click made 10 m
    // away brings the force to 1.
    EXPECT_EQ(gameManager->impactForce, 1);
}

TEST_F(TrainingSetupTest, TheFirstWorldTrainsAtRisingThresholdsBesideTheSpawnAwayFromTheFights) {
    const json world = SceneData::Load("worlds/World0.json").at("objects");
    // Points into the world array, which stays alive and unchanged for the whole test, so the
    // pointer remains valid after the loop.
    const json* training = nullptr;
    for (const json& entry : world)
        if (entry.value("name", "") == "Training") training = &entry;
    ASSERT_NE(training, nullptr);
    EXPECT_EQ((*training)["kind"], "group");

    const json& machines = training->at("children");
    ASSERT_GE(machines.size(), 4u);
    // The fallback of -1 makes a missing threshold fail here, so the first machine has to state
    // its 0 explicitly.
    EXPECT_EQ(machines[0].value("openTrainingCount", -1), 0) << "the first machine is free";
    EXPECT_EQ(machines[0].value("trainingProfitPerClick", 1), 1);
    for (std::size_t i = 0; i < machines.size(); ++i) {
        const json& m = machines[i];
        SCOPED_TRACE(m.value("name", ""));
        EXPECT_EQ(m["kind"], "trainingMachine");
        const glm::vec3 at = SceneData::Vec3(m.at("position"));
        EXPECT_LT(at.x, 0.0f);
        EXPECT_GE(at.z, 4.0f);
        EXPECT_LE(at.z, 20.0f);
        // The first machine has no predecessor. From the second on, threshold and profit must both
        // be strictly higher than the machine before, so equal neighbours fail; a profit left out
        // of the previous entry counts as 1.
        if (i == 0) continue;
        EXPECT_GT(m.at("openTrainingCount").get<std::int64_t>(), machines[i - 1].at("openTrainingCount").get<std::int64_t>());
        EXPECT_GT(m.at("trainingProfitPerClick").get<int>(), machines[i - 1].value("trainingProfitPerClick", 1));
    }

    engine::GameObject& group = Layout::Build(*training, nullptr);
    Step();
    // One machine component per child entry, so an entry that built nothing, or built two, would
    // show up in the count.
    EXPECT_EQ(group.GetComponentsInChildren<TrainingImpactForce>().size(), machines.size());
}

// The HUD's training panel with its controls built in, as the HUD template does it.
class TrainingPanelTest : public TrainingSetupTest {
protected:
    void SetUp() override {
        TrainingSetupTest::SetUp();
        // The controls are built while setting up and the panel is opened only afterwards, so the
        // frame below is the first to run with both in place.
        booster = &TrainingSetup::BuildPanel(&trainingPanel->transform());
        adController->Construct();
        trainingPanel->SetActive(true);
        Step();
    }

    engine::GameObject& Find(const std::string& path) { return FindByPath(*trainingPanel, path); }

    ForceBooster* booster = nullptr;
};

TEST_F(TrainingPanelTest, TheBoosterAndTheToggleLiveBesideThePanelSoTheyKeepRunningWhenItCloses) {
    engine::GameObject& holder = booster->gameObject();
    // The booster's holder shares the panel's parent, while its button lies inside the panel.
    // Hiding the panel thus hides the button without switching off the object that counts the
    // time.
    EXPECT_EQ(holder.transform().Parent(), trainingPanel->transform().Parent());
    EXPECT_TRUE(booster->_activateButton->gameObject().transform().IsChildOf(trainingPanel->transform()));
    EXPECT_EQ(booster->_boosterPanel, trainingPanel);
    EXPECT_EQ(booster->_duration, 30);
    EXPECT_EQ(booster->_cooldown, 60);
    EXPECT_FALSE(Find("TrainingControls/Booster/ForceFactorText").GetComponent<engine::Text>()->enabled());
    EXPECT_FALSE(Find("TrainingControls/Booster/Cooldown").ActiveSelf());

    ads.Advance(1.0f);
    booster->_activateButton->onClick.Raise();
    ads.ForceComplete();
    // The boost is expected only once the ad has completed and the ad clock has been advanced,
    // here by zero seconds so that no boost time is used up.
    ads.Advance(0.0f);
    EXPECT_EQ(gameManager->boosterForceFactor, 2);
    EXPECT_TRUE(Find("TrainingControls/Booster/ForceFactorText").GetComponent<engine::Text>()->enabled());
    trainingPanel->SetActive(false);  // the player walks out of the zone
    // The panel stays hidden for the full 30 s of boost and 60 s of cooldown. Were the timers on
    // the panel, the factor would remain 2 and the button would not come back.
    StepSeconds(30.0f);
    EXPECT_EQ(gameManager->boosterForceFactor, 1) << "the boost still ends";
    StepSeconds(60.0f);
    EXPECT_TRUE(booster->_activateButton->gameObject().ActiveSelf());
    EXPECT_FALSE(booster->IsCooldown());
}

// The times below run from the ad's end: 00:30 at 0 s, 00:15 at 15 s, 01:00 at 30 s when the
// cooldown takes over, 00:30 at 60 s, and the button again at 90 s.
TEST_F(TrainingPanelTest, TheCooldownDisplayCountsDownTheBoostThenTheCooldownUntilTheButtonIsBack) {
    engine::GameObject& display = Find("TrainingControls/Booster/Cooldown");
    const engine::Text& time = *Find("TrainingControls/Booster/Cooldown/Time").GetComponent<engine::Text>();
    engine::GameObject& boost = Find("TrainingControls/Booster/Cooldown/BoostCaption");
    engine::GameObject& cooling = Find("TrainingControls/Booster/Cooldown/CooldownCaption");
    ads.Advance(1.0f);
    booster->_activateButton->onClick.Raise();
    ads.ForceComplete();
    ads.Advance(0.0f);
    EXPECT_TRUE(display.ActiveSelf()) << "at once, in place of the hidden button";
    EXPECT_EQ(time.text, "00:30");
    EXPECT_TRUE(boost.ActiveSelf());
    EXPECT_FALSE(cooling.ActiveSelf());
    StepSeconds(15.0f);
    EXPECT_EQ(time.text, "00:15");
    StepSeconds(15.0f);
    EXPECT_EQ(gameManager->boosterForceFactor, 1);
    EXPECT_EQ(time.text, "01:00") << "the boost is over: the cooldown counts from its full length";
    EXPECT_FALSE(boost.ActiveSelf());
    EXPECT_TRUE(cooling.ActiveSelf());
    StepSeconds(30.0f);
    EXPECT_EQ(time.text, "00:30");
    StepSeconds(29.9375f);
    // Of the 60 s cooldown 30 + 29.9375 have passed, leaving 0.0625 s. Showing 00:01 for that
    // means the display rounds up, so it does not read 00:00 while the button is still hidden.
    EXPECT_EQ(time.text, "00:01");
    EXPECT_FALSE(booster->_activateButton->gameObject().ActiveSelf());
    StepSeconds(0.0625f);
    EXPECT_FALSE(display.ActiveSelf());
    EXPECT_TRUE(booster->_activateButton->gameObject().ActiveSelf());
}

TEST_F(TrainingPanelTest, TheAutoClickButtonShowsItsStateAndFWorksOutsideTheZones) {
    engine::Button& toggle = FindComponent<engine::Button>(*trainingPanel, "TrainingControls/AutoClick/Button");
    EXPECT_EQ(toggle.image()->sprite, "hand");
    toggle.onClick.Raise();
    EXPECT_TRUE(TrainingImpactForce::AutoClick);
    EXPECT_EQ(toggle.image()->sprite, "check");
    // With the panel hidden the key must still flip the shared AutoClick flag, and the button's
    // icon must follow although nobody can see it.
    trainingPanel->SetActive(false);
    PressKey(engine::Key::F);
    EXPECT_FALSE(TrainingImpactForce::AutoClick);
    EXPECT_EQ(toggle.image()->sprite, "hand");
}

}  // namespace
}  // namespace training::test
