#include <gtest/gtest.h>

#include "engine/Ads/AdsSystem.h"
#include "engine/Core/SceneApi.h"
#include "engine/Core/Time.h"
#include "tests/support/InputInjector.h"
#include "engine/Input/InputSystem.h"
#include "engine/Platform/Screen.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/Infrastructure/AdController.h"
#include "src/player/ThirdPersonController.h"
#include "src/Training/TrainingZoneTrigger.h"
#include "tests/core/GameFixture.h"

namespace {

// The real Gameplay scene with an interstitial over it: while it shows the game takes no input
// and its time stands still; after 2 s its close control gives the game back.
class AdvertisementTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadGameplay();
        Step(5);
        Ads().Advance(5.0f);  // both kinds load
        Step();
    }

    engine::AdsSystem& Ads() { return *Engine().GetSystem<engine::AdsSystem>(); }
    engine::InputInjector Input() { return engine::InputInjector(*Engine().GetSystem<engine::InputSystem>()); }
    glm::vec3 CharacterPosition() { return GameManager::Instance().thirdPersonController->transform().Position(); }

    // A click of the primary button at a screen fraction, a frame down and a frame up.
    void ClickAt(glm::vec2 fraction) {
        Input().MoveMouseTo(fraction * glm::vec2(engine::Screen::Width(), engine::Screen::Height()));
        Input().PressMouse();
        Step();
        Input().ReleaseMouse();
        Step();
    }

    // The interstitial opens, and its shown event reaches the game.
    void ShowInterstitial() {
        EntryPoint::Instance->AdController().ShowInterstitial();
        Step();
        Ads().Advance(0.0f);
        ASSERT_TRUE(Ads().IsShowing());
    }
};

TEST_F(AdvertisementTest, AnInterstitialStopsTheWalkingCharacterAndGameTime) {
    Input().PressKey(engine::Key::W);
    Step(20);
    const glm::vec3 walking = CharacterPosition();
    ShowInterstitial();
    Step();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const glm::vec3 stopped = CharacterPosition();
    Step(30);
    EXPECT_NEAR(glm::distance(CharacterPosition(), stopped), 0.0f, 1e-4f) << "walked from " << walking.z;
    Input().ReleaseKey(engine::Key::W);
    Step();
}

TEST_F(AdvertisementTest, ClicksUnderAnAdvertisementDoNotTrain) {
    GameManager& gm = GameManager::Instance();
    for (auto* zone : engine::CurrentScene().FindObjectsOfType<TrainingZoneTrigger>())
        if (zone->transform().Parent()->gameObject().name == "TrainingBag1")
            gm.thirdPersonController->transform().SetPosition(zone->transform().Position() + glm::vec3(1.5f, 0.0f, 0.0f));
    Step(5);
    ClickAt({0.5f, 0.5f});
    ASSERT_EQ(gm.impactForce, 1) << "the machine trains before the advertisement";
    ShowInterstitial();
    for (int i = 0; i < 5; ++i) ClickAt({0.5f, 0.5f});
    EXPECT_EQ(gm.impactForce, 1);
}

TEST_F(AdvertisementTest, TheCloseControlWorksAfterTwoSecondsAndGivesTimeBack) {
    ShowInterstitial();
    const glm::vec2 close = Ads().Overlay()->closeControl.Center();
    ClickAt(close);
    EXPECT_TRUE(Ads().IsShowing()) << "not before 2 s";
    Ads().Advance(2.0f);
    ClickAt(close);
    EXPECT_FALSE(Ads().IsShowing());
    Ads().Advance(0.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // What was held under the advertisement counts again once pressed again.
    const glm::vec3 before = CharacterPosition();
    Input().PressKey(engine::Key::W);
    Step(20);
    EXPECT_GT(glm::distance(CharacterPosition(), before), 0.5f);
}

}  // namespace
