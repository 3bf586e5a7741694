/*
 * Puts a force booster in the training panel and drives it with simulated frames and a simulated
 * advertisement service. A press of the button or of E sends a request; its outcome arrives only
 * when the service is advanced, and a reward starts the boost, which game time then turns into a
 * cooldown. A test that wants a reward loads the advertisement before the press, because with
 * nothing loaded the request fails to show. The last tests follow the start and stop hooks to the
 * component that relays them, and check the hooks of an object that is switched on and off.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "src/Boosters/BoosterEnable.h"
#include "src/Boosters/BoosterEvent.h"
#include "src/Boosters/ForceBooster.h"
#include "tests/Training/TrainingFixture.h"

namespace training::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A force booster of 4 s with a 2 s cooldown, its button and factor label in the training
// panel, on an object of its own that stays active. The advertisement service has started;
// the mediation counts every rewarded request, shown or not.
class ForceBoosterTest : public TrainingTest {
protected:
    // The booster gets its button, panel and label before the single Step at the end, so its first
    // frame already finds everything connected.
    void SetUp() override {
        TrainingTest::SetUp();
        trainingPanel->SetActive(true);
        engine::GameObject& button = Create("BoosterButton", trainingPanel);
        button.AddComponent<engine::Image>();
        factorText = &Create("ForceFactorText", trainingPanel).AddComponent<engine::Text>();
        // The label starts switched off, as the ready state expects; a boost is what turns it on.
        factorText->SetEnabled(false);

        booster = &Create("TrainingBoosters").AddComponent<ForceBooster>();
        booster->_duration = 4;
        booster->_cooldown = 2;
        booster->_activateButton = &button.AddComponent<engine::Button>();
        booster->_boosterPanel = trainingPanel;
        booster->_forceFactorText = factorText;

        adController->Construct();
        engine::AdManager& manager = *ads.Managers().at(0);
        manager.rewarded.OnShown.Subscribe([this] { ++requests; });
        manager.rewarded.OnFailedToShow.Subscribe([this](const engine::AdError&) { ++requests; });
        Step();
    }

    // Lets the rewarded advertisement load (1 s of real time).
    void LoadAd() { ads.Advance(1.0f); }
    // Delivers what the mediation queued: the request's outcome.
    void Deliver() { ads.Advance(0.0f); }
    // The advertisement on screen is watched to its end.
    void WatchAd() {
        // Ending the advertisement only queues its outcome, so without the delivery that follows
        // the booster would not yet have its reward.
        ads.ForceComplete();
        Deliver();
    }
    // The click event is raised directly, with no pointer involved, so a press reaches the
    // booster's listeners wherever the button lies on the screen.
    void PressButton() { booster->_activateButton->onClick.Raise(); }
    // Reads the button's own flag, so hiding a parent does not make the button count as hidden
    // here.
    bool ButtonShown() const { return booster->_activateButton->gameObject().ActiveSelf(); }

    ForceBooster* booster = nullptr;
    engine::Text* factorText = nullptr;
    int requests = 0;
};

// Requests are held back for one second. The press at 0 s counts, the press and the key at 0.5 s
// are both dropped, and the press at 1 s counts again, which makes two. The button and the key
// share the same guard.
TEST_F(ForceBoosterTest, TwoPressesWithinASecondOfGameTimeSendOneRequest) {
    // Nothing loaded: each request fails to show and nothing covers the screen.
    PressButton();
    StepSeconds(0.5f);
    PressButton();
    PressKey(engine::Key::E);
    Deliver();
    EXPECT_EQ(requests, 1);
    StepSeconds(0.5f);  // past a second after the first request
    PressButton();
    Deliver();
    EXPECT_EQ(requests, 2);
}

// The guard runs on game time. With the time scale at 0, three seconds of frames take nothing off
// it, so the second press is still dropped and CanTap stays false.
TEST_F(ForceBoosterTest, TheRequestGuardStandsStillWhileTimeDoes) {
    PressButton();
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(3.0f);
    PressButton();
    Deliver();
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(booster->CanTap());
}

// One row for each combination of the two flags, with the number of requests a single press of E
// should send.
struct PanelCase {
    const char* name;
    bool panelOwnFlag;
    bool parentActive;
    int requests;
};

class ForceBoosterKeyTest : public ForceBoosterTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(ForceBoosterKeyTest, EAsksOnlyWhileTheBoosterPanelsOwnFlagIsOn) {
    engine::GameObject& hudObject = hud->gameObject();
    trainingPanel->SetActive(GetParam().panelOwnFlag);
    hudObject.SetActive(GetParam().parentActive);
    PressKey(engine::Key::E);
    Deliver();
    EXPECT_EQ(requests, GetParam().requests);
    // The parent is switched on again so that the teardown does not run with it hidden.
    hudObject.SetActive(true);
}

INSTANTIATE_TEST_SUITE_P(Panels, ForceBoosterKeyTest,
                         ::testing::Values(PanelCase{"PanelShown", true, true, 1},
                                           PanelCase{"PanelHidden", false, true, 0},
                                           // Only the panel's own flag counts, not its parent's.
                                           PanelCase{"PanelOnUnderAHiddenParent", true, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Counted from the reward, the two later keys fall at 1.5 s, within the 4 s boost, and at 4.5 s,
// within the cooldown that runs from 4 s to 6 s. Both come after the one-second guard has dropped,
// so only the boost and the cooldown can be what turns them away.
TEST_F(ForceBoosterTest, ECountsNothingDuringTheBoostAndTheCooldown) {
    LoadAd();
    PressKey(engine::Key::E);
    WatchAd();
    // Checked at this point because a first request that failed and a later one that got through
    // would also end with a count of one.
    ASSERT_EQ(requests, 1);
    StepSeconds(1.5f);  // past the guard, inside the boost
    PressKey(engine::Key::E);
    StepSeconds(3.0f);  // inside the cooldown
    PressKey(engine::Key::E);
    Deliver();
    EXPECT_EQ(requests, 1);
}

// The booster's states, sampled at the end of each phase: a request, a reward that arrives
// in the guard's second, the boost (4 s) and the cooldown (2 s).
TEST_F(ForceBoosterTest, MovesThroughReadyRequestedBoostingCoolingAndBackToReady) {
    // The rows show that the two flags are independent: canTap follows only the request guard,
    // while isCooldown covers the boost as well as the cooldown and hides the button. During a
    // boost canTap can be true although a press would send nothing.
    struct Row {
        const char* state;
        bool canTap;
        bool isCooldown;
        bool buttonShown;
        int factor;
        bool label;
    };
    const auto expect = [&](const Row& row) {
        // Puts the state's name into each failure message, since the same five checks run for
        // every phase.
        SCOPED_TRACE(row.state);
        EXPECT_EQ(booster->CanTap(), row.canTap);
        EXPECT_EQ(booster->IsCooldown(), row.isCooldown);
        EXPECT_EQ(ButtonShown(), row.buttonShown);
        EXPECT_EQ(gameManager->boosterForceFactor, row.factor);
        EXPECT_EQ(factorText->enabled(), row.label);
    };
    expect({"ready", true, false, true, 1, false});
    LoadAd();
    PressButton();
    expect({"requested", false, false, true, 1, false});
    StepSeconds(0.5f);
    WatchAd();
    expect({"boosting, guard still up", false, true, false, 2, true});
    StepSeconds(0.5f);
    expect({"boosting, guard down", true, true, false, 2, true});
    StepSeconds(3.5f);  // 4 s after the reward
    expect({"cooling", true, true, false, 1, false});
    // 1.9375 and 0.0625 are 31/16 and 1/16, which floats hold exactly. The two steps therefore add
    // up to 2 s without rounding and test the end of the cooldown from just before and right on
    // it.
    StepSeconds(1.9375f);
    expect({"still cooling", true, true, false, 1, false});
    StepSeconds(0.0625f);  // 2 s after the boost
    expect({"ready again", true, false, true, 1, false});
    // One sound for the whole cycle: the start of the boost plays it, and neither its end nor the
    // end of the cooldown adds another.
    EXPECT_EQ(BoosterSounds(), 1);
}

// Closing early gives no reward, so no boost and no cooldown begin. Only the guard is left to run
// out, and after its second the booster can be used again with the factor still at 1.
TEST_F(ForceBoosterTest, ARequestThatNeverPaysOffLeavesTheBoosterReadyAfterASecond) {
    LoadAd();
    PressButton();
    ads.ForceClose();  // closed early: no reward
    Deliver();
    StepSeconds(1.0f);
    EXPECT_TRUE(booster->CanTap());
    EXPECT_FALSE(booster->IsCooldown());
    EXPECT_EQ(gameManager->boosterForceFactor, 1);
    EXPECT_TRUE(ButtonShown());
}

// The boost uses 2 s, the pause passes 10 s of frames that take nothing, and 2 s remain. The
// factor is still 2 after 1.9375 s more and drops to 1 with the last 0.0625 s.
TEST_F(ForceBoosterTest, APauseDuringABoostFreezesWhatIsLeftOfIt) {
    LoadAd();
    PressButton();
    WatchAd();
    StepSeconds(2.0f);
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(10.0f);
    EXPECT_EQ(gameManager->boosterForceFactor, 2);
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(1.9375f);
    EXPECT_EQ(gameManager->boosterForceFactor, 2);
    StepSeconds(0.0625f);
    EXPECT_EQ(gameManager->boosterForceFactor, 1);
}

// The machine is added with 5, so a hit at factor 2 brings 10. The click takes the force to 10,
// and one automatic hit within 0.375 s takes it to 20.
TEST_F(ForceBoosterTest, ABoostDoublesEveryTrainingHitAutoClickHitsIncluded) {
    AddMachine("Machine", 0, 5);
    LoadAd();
    PressButton();
    WatchAd();
    Click();
    EXPECT_EQ(gameManager->impactForce, 10);
    TrainingImpactForce::AutoClick = true;
    StepSeconds(0.375f);
    EXPECT_EQ(gameManager->impactForce, 20);
}

TEST_F(ForceBoosterTest, ACompletedAdvertisementRunsTheStepsInTheirOrderUpToThePlayersHook) {
    std::vector<std::string> order;
    // Each note records the factor, label, sound count and button at the moment its hook runs, so
    // the list proves what had already changed by then as well as the order of the calls.
    const auto note = [&](const std::string& what) {
        order.push_back(what + " factor=" + std::to_string(gameManager->boosterForceFactor) +
                        " label=" + (factorText->enabled() ? "on" : "off") +
                        " sound=" + std::to_string(BoosterSounds()) + " button=" + (ButtonShown() ? "shown" : "hidden"));
    };
    booster->OnBoosterStart.Subscribe([&] { note("booster start"); });
    booster->OnBoosterStop.Subscribe([&] { note("booster stop"); });
    auto& relay = Create("Player").AddComponent<BoosterEvent>();
    relay.OnBoosterStart.Subscribe([&] { note("player start"); });
    relay.OnBoosterStop.Subscribe([&] { note("player stop"); });
    // The relay is connected after the test's own listeners, and in both pairs the booster's note
    // comes before the player's.
    relay.Construct(*booster);

    LoadAd();
    PressButton();
    WatchAd();
    StepSeconds(4.0f);
    // At the stop the factor and the label are already back to normal, but the button is still
    // hidden because the cooldown is only beginning.
    EXPECT_THAT(order, ElementsAre("booster start factor=2 label=on sound=1 button=hidden",
                                   "player start factor=2 label=on sound=1 button=hidden",
                                   "booster stop factor=1 label=off sound=1 button=hidden",
                                   "player stop factor=1 label=off sound=1 button=hidden"));
}

// The booster outlives the relay here. If the relay left its listeners behind, the next boost
// would call into a destroyed component. The Step gives the scene a frame to carry out the
// destruction before the hooks are counted.
TEST_F(ForceBoosterTest, ARelayDestroyedBeforeTheBoosterStopsListening) {
    auto& relay = Create("Player").AddComponent<BoosterEvent>();
    relay.Construct(*booster);
    ASSERT_EQ(booster->OnBoosterStart.Count(), 1u);
    engine.scene().Destroy(relay.gameObject());
    Step();
    EXPECT_TRUE(booster->OnBoosterStart.Empty());
    EXPECT_TRUE(booster->OnBoosterStop.Empty());
}

// The component is added while its object is off and the listeners are attached before it is
// switched on, so the first enabling is recorded too.
TEST_F(TrainingTest, BoosterEnableRaisesItsHooksWhenItsObjectIsSwitchedOnAndOff) {
    std::vector<std::string> raised;
    engine::GameObject& object = Create("Banner");
    object.SetActive(false);
    auto& enable = object.AddComponent<BoosterEnable>();
    enable.EnabledEvent.Subscribe([&] { raised.push_back("enabled"); });
    enable.DisabledEvent.Subscribe([&] { raised.push_back("disabled"); });
    object.SetActive(true);
    object.SetActive(false);
    enable.SetEnabled(false);  // already not live: nothing more
    EXPECT_THAT(raised, ElementsAre("enabled", "disabled"));
}

}  // namespace
}  // namespace training::test
