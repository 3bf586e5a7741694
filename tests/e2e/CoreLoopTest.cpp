#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/MainLoop.h"
#include "engine/Core/SceneApi.h"
#include "tests/support/InputInjector.h"
#include "engine/Input/InputSystem.h"
#include "engine/Platform/Screen.h"
#include "engine/UI/RectTransform.h"
#include "src/Fight/FightPanel.h"
#include "src/Fight/FightZone.h"
#include "src/Fight/HP_bar.h"
#include "src/Training/TrainingZoneTrigger.h"
#include "src/UI/HUD.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/player/ThirdPersonController.h"
#include "tests/core/GameFixture.h"

namespace {

// The real Gameplay scene played headless with injected input: train at the first machine,
// walk into the first fight zone, win it by pressing attack, and find the cups in storage.
class CoreLoopTest : public GameFixture {
protected:
    engine::InputInjector Input() { return engine::InputInjector(*Engine().GetSystem<engine::InputSystem>()); }

    engine::Transform& Character() { return GameManager::Instance().thirdPersonController->transform(); }

    // Puts the character somewhere at once; the capsule follows direct moves.
    void TeleportTo(glm::vec3 position) {
        Character().SetPosition(position);
        Step(5);
    }

    // One press and release of the primary button, a frame each.
    void Click() {
        Input().PressMouse();
        Step();
        Input().ReleaseMouse();
        Step();
    }

    static glm::vec3 Ground(const engine::Transform& t) { return {t.Position().x, 0.1f, t.Position().z}; }

    // The pause key, held for a few frames as a player presses it.
    void PressPause() {
        Input().PressKey(engine::Key::Escape);
        Step(3);
        Input().ReleaseKey(engine::Key::Escape);
        Step(3);
    }

    // Walks into the first fight zone with this force and returns its fight panel.
    FightPanel& StartFirstFight(std::int64_t force) {
        GameManager::Instance().impactForce = force;
        engine::GameObject& trigger = engine::CurrentScene().Find("Newbie")->transform().Find("Trigger")->gameObject();
        TeleportTo(Ground(trigger.transform()));
        return *GameManager::Instance().hud->fightPanel;
    }

    // Presses the panel's attack button on screen, as the player would, until the fight ends.
    void AttackUntilTheFightEnds(FightPanel& panel, int presses = 600) {
        const auto* button = panel.buttonAttack->gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(button, nullptr);
        Input().MoveMouseTo(button->ScreenRect().Center());
        for (int i = 0; i < presses && FightZone::IsFightRunning(); ++i) Click();
    }

    // Clicks at a human rate, about 5.5 a second (a press, then ten frames up), for `seconds` or
    // while `go_on` holds.
    void ClickLikeAPerson(float seconds, const std::function<bool()>& go_on = [] { return true; }) {
        constexpr int kFramesPerClick = 11;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && go_on(); frame += kFramesPerClick) {
            Input().PressMouse();
            Step();
            Input().ReleaseMouse();
            Step(kFramesPerClick - 1);
        }
    }

    // Trains at the first machine for `seconds` at a human rate, then fights the first enemy at
    // that rate, starting a second in as a player who first finds the button; true on a win.
    bool TrainThenFightTheFirstEnemyLikeAPerson(float seconds) {
        EnterFirstTrainingZone();
        Input().MoveMouseTo({5.0f, 600.0f});
        ClickLikeAPerson(seconds);
        trainedForce = GameManager::Instance().impactForce;
        const std::int32_t cups = GameManager::Instance().cupCounter;
        engine::GameObject& trigger = engine::CurrentScene().Find("Newbie")->transform().Find("Trigger")->gameObject();
        TeleportTo(Ground(trigger.transform()));
        EXPECT_TRUE(FightZone::IsFightRunning());
        FightPanel& panel = *GameManager::Instance().hud->fightPanel;
        Step(55);
        const auto* button = panel.buttonAttack->gameObject().GetComponent<engine::RectTransform>();
        Input().MoveMouseTo(button->ScreenRect().Center());
        ClickLikeAPerson(60.0f, [] { return FightZone::IsFightRunning(); });
        EXPECT_FALSE(FightZone::IsFightRunning());
        healthLeft = panel.playerHP_bar->hp_value;
        return GameManager::Instance().cupCounter > cups;
    }
    std::int64_t trainedForce = 0;
    std::int64_t healthLeft = 0;

    // Stands in the first training zone, where the training panel opens.
    void EnterFirstTrainingZone() {
        for (auto* zone : engine::CurrentScene().FindObjectsOfType<TrainingZoneTrigger>())
            if (zone->transform().Parent()->gameObject().name == "TrainingBag1") {
                TeleportTo(Ground(zone->transform()) + glm::vec3(1.5f, 0.0f, 0.0f));
                return;
            }
        FAIL() << "no first training zone";
    }
};

// Leaving the game while still in a training zone keeps what was trained there, however the
// game is left.
TEST_F(CoreLoopTest, ForceTrainedInAZoneIsKeptWhenTheGameIsLeftThere) {
    const struct {
        const char* name;
        std::function<void(engine::Engine&)> leave;
    } cases[] = {
        {"quit", [](engine::Engine& e) { e.NotifyQuit(); }},
        {"end of the frames", [](engine::Engine& e) { engine::RunMainLoop(e, {.frames = 2, .fixedStep = true}); }},
        {"focus lost", [](engine::Engine& e) { e.NotifyFocus(false); }},
        {"sent to the background", [](engine::Engine& e) { e.NotifyPause(true); }},
    };
    for (const auto& c : cases) {
        Store("GameData", "");
        Store("Progress", "");
        NewRun();
        LoadGameplay();
        Step(10);
        EnterFirstTrainingZone();
        for (int i = 0; i < 7; ++i) Click();
        ASSERT_EQ(GameManager::Instance().impactForce, 7) << c.name;
        EntryPoint::Instance->Progress()->settings.music = 0.25f;

        c.leave(Engine());
        NewRun();
        LoadGameplay();

        EXPECT_EQ(GameManager::Instance().impactForce, 7) << c.name;
        EXPECT_EQ(EntryPoint::Instance->Progress()->settings.music, 0.25f) << c.name;
    }
}

TEST_F(CoreLoopTest, TrainThenWinTheFirstFightAndTheCupsAreStored) {
    LoadGameplay();
    Step(10);
    GameManager& gm = GameManager::Instance();
    ASSERT_EQ(gm.impactForce, 0);

    // The first machine opens at force 0 and gives +1 per click.
    TrainingZoneTrigger* firstZone = nullptr;
    for (auto* zone : engine::CurrentScene().FindObjectsOfType<TrainingZoneTrigger>())
        if (zone->transform().Parent()->gameObject().name == "TrainingBag1") firstZone = zone;
    ASSERT_NE(firstZone, nullptr);
    TeleportTo(Ground(firstZone->transform()) + glm::vec3(1.5f, 0.0f, 0.0f));
    ASSERT_TRUE(gm.hud->_trainingPanel->ActiveSelf()) << "standing in the zone opens the training panel";

    for (int i = 0; i < 200; ++i) Click();
    EXPECT_EQ(gm.impactForce, 200);
    EXPECT_EQ(gm.impactForceText->text, "200");

    // Walking off saves; then the first fight zone starts a fight.
    FightZone* newbie = nullptr;
    for (auto* zone : engine::CurrentScene().FindObjectsOfType<FightZone>())
        if (zone->gameObject().name == "Newbie") newbie = zone;
    ASSERT_NE(newbie, nullptr);
    engine::GameObject& trigger = engine::CurrentScene().Find("Newbie")->transform().Find("Trigger")->gameObject();
    TeleportTo(Ground(trigger.transform()));
    EXPECT_NE(Prefs().GetString("GameData").find(R"("impactForce":200)"), std::string::npos);
    ASSERT_TRUE(FightZone::IsFightRunning());
    FightPanel& panel = *gm.hud->fightPanel;
    ASSERT_TRUE(panel.gameObject().ActiveInHierarchy());

    // Press attack on screen, as the player would, until the enemy falls.
    const auto* button = panel.buttonAttack->gameObject().GetComponent<engine::RectTransform>();
    ASSERT_NE(button, nullptr);
    Input().MoveMouseTo(button->ScreenRect().Center());
    for (int i = 0; i < 600 && FightZone::IsFightRunning(); ++i) Click();

    EXPECT_FALSE(FightZone::IsFightRunning());
    EXPECT_EQ(gm.cupCounter, 10);
    EXPECT_EQ(gm.cupCounterText->text, "10");
    NewRun();
    EXPECT_NE(Prefs().GetString("GameData").find(R"("cupCounter":10)"), std::string::npos);
}

// A minute at the first machine clicking like a person is enough for the first enemy at that
// rate, though not by much: the enemy lands a good share of its hits first.
TEST_F(CoreLoopTest, AMinuteOfTrainingAtAHumanClickRateBeatsTheFirstEnemyAtThatRate) {
    LoadGameplay();
    Step(10);
    EXPECT_TRUE(TrainThenFightTheFirstEnemyLikeAPerson(60.0f));
    EXPECT_GE(trainedForce, 300);
    EXPECT_LE(trainedForce, 340);
    EXPECT_GT(healthLeft, 0);
    EXPECT_LE(healthLeft, 60) << "won before the enemy had landed half its hits";
    EXPECT_EQ(GameManager::Instance().cupCounter, 10);
}

// The tuning means something: a third of that training loses the same fight.
TEST_F(CoreLoopTest, ATwentySecondTrainingAtAHumanClickRateLosesTheFirstFight) {
    LoadGameplay();
    Step(10);
    EXPECT_FALSE(TrainThenFightTheFirstEnemyLikeAPerson(20.0f));
    EXPECT_LE(healthLeft, 0);
    EXPECT_EQ(GameManager::Instance().cupCounter, 0);
}

TEST_F(CoreLoopTest, PausingAndContinuingDuringAFightLeavesItsButtonsClickableAndItCanBeWon) {
    LoadGameplay();
    Step(10);
    FightPanel& panel = StartFirstFight(5000);
    ASSERT_TRUE(FightZone::IsFightRunning());
    PressPause();
    ASSERT_TRUE(GameManager::Instance().hud->_pausePanel->ActiveSelf());
    PressPause();
    ASSERT_FALSE(GameManager::Instance().hud->_pausePanel->ActiveSelf());

    AttackUntilTheFightEnds(panel);
    EXPECT_FALSE(FightZone::IsFightRunning());
    EXPECT_EQ(GameManager::Instance().cupCounter, 10);
}

}  // namespace
