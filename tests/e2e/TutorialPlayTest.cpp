#include <string>

#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "tests/support/InputInjector.h"
#include "engine/Input/InputSystem.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "src/DailyRewards/DailyReward.h"
#include "src/DailyRewards/TimerReward.h"
#include "src/DailyRewards/TimerRewardItem.h"
#include "src/Fight/FightPanel.h"
#include "src/Fight/FightZone.h"
#include "src/Shop/BeltSkinShopItem.h"
#include "src/Training/TrainingZoneTrigger.h"
#include "src/Tutorial/ControlTutorial.h"
#include "src/Tutorial/FightTutorial.h"
#include "src/Tutorial/RewardTutorial.h"
#include "src/Tutorial/ShopTutorial.h"
#include "src/Tutorial/TrainingTutorial.h"
#include "src/UI/HUD.h"
#include "src/core/GameManager.h"
#include "src/player/ThirdPersonController.h"
#include "tests/core/GameFixture.h"

namespace {

// A new player plays the whole tutorial on the real Gameplay scene, headless, with the mouse
// and the keyboard as the only way in: from an empty storage to the tutorial stored as done.
class TutorialPlayTest : public GameFixture {
protected:
    engine::InputInjector Input() { return engine::InputInjector(*Engine().GetSystem<engine::InputSystem>()); }
    engine::Transform& Character() { return GameManager::Instance().thirdPersonController->transform(); }

    template <class T>
    T& Find() {
        return *engine::FindObjectOfType<T>(true);
    }
    engine::GameObject& Named(const std::string& path) {
        engine::Transform* at = engine::CurrentScene().Find("World0") ? &engine::CurrentScene().Find("World0")->transform() : nullptr;
        std::string rest = path;
        while (at && !rest.empty()) {
            const std::size_t slash = rest.find('/');
            at = at->Find(rest.substr(0, slash));
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        }
        EXPECT_NE(at, nullptr) << path;
        return at->gameObject();
    }

    void TeleportTo(glm::vec3 position) {
        Character().SetPosition(position);
        Step(5);
    }
    static glm::vec3 Ground(const engine::Transform& t) { return {t.Position().x, 0.1f, t.Position().z}; }

    // One press and release of the primary button, a frame each.
    void Click() {
        Input().PressMouse();
        Step();
        Input().ReleaseMouse();
        Step();
    }
    // A click on a button, where the player sees it.
    void ClickOn(const engine::Button& button) {
        ASSERT_TRUE(button.gameObject().ActiveInHierarchy()) << button.gameObject().name << " is not shown";
        Input().MoveMouseTo(button.gameObject().GetComponent<engine::RectTransform>()->ScreenRect().Center());
        Step();
        Click();
    }
    // Frames of 1/60 s until `seconds` of real time have passed.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    int StoredStep() {
        const std::string data = Prefs().GetString("GameData");
        const std::size_t at = data.find(R"("tutorialStep":)");
        return at == std::string::npos ? -1 : std::stoi(data.substr(at + 15));
    }
    static bool Shown(const Tutorial& step) { return step._tutorialPanel->ActiveSelf(); }
};

TEST_F(TutorialPlayTest, ANewPlayerPlaysTheWholeTutorialFromAnEmptyStorage) {
    LoadGameplayAsNewPlayer();
    Step();
    GameManager& gm = GameManager::Instance();

    // The daily reward comes first and holds the tutorial back.
    DailyReward& daily = Find<DailyReward>();
    ASSERT_TRUE(daily._rewardPanel->ActiveSelf());
    Seconds(1.0f);
    ClickOn(*daily._claimButton);
    EXPECT_FALSE(daily._rewardPanel->ActiveSelf());
    EXPECT_EQ(gm.cupCounter, 50) << "the first day's cups";

    // The controls: three pages, half a second after the panel went.
    auto& controls = Find<ControlTutorial>();
    Seconds(0.6f);
    ASSERT_TRUE(Shown(controls));
    for (int page = 0; page < 3; ++page) ClickOn(*controls._nextButton);
    EXPECT_FALSE(Shown(controls));
    EXPECT_EQ(StoredStep(), 1);

    // Training at the first machine up to the required force.
    auto& training = Find<TrainingTutorial>();
    ASSERT_TRUE(Shown(training));
    TrainingZoneTrigger* firstZone = nullptr;
    for (auto* zone : engine::CurrentScene().FindObjectsOfType<TrainingZoneTrigger>())
        if (zone->transform().Parent()->gameObject().name == "TrainingBag1") firstZone = zone;
    ASSERT_NE(firstZone, nullptr);
    TeleportTo(Ground(firstZone->transform()) + glm::vec3(1.5f, 0.0f, 0.0f));
    Input().MoveMouseTo({5.0f, 600.0f});
    for (int i = 0; i < 400 && Shown(training); ++i) Click();
    EXPECT_FALSE(Shown(training));
    EXPECT_GE(gm.impactForce, training._requiredForce);
    EXPECT_EQ(StoredStep(), 2);

    // The first fight.
    auto& fight = Find<FightTutorial>();
    ASSERT_TRUE(Shown(fight));
    engine::GameObject& newbie = Named("Fights/Newbie");
    TeleportTo(Ground(*newbie.transform().Find("Trigger")));
    ASSERT_TRUE(FightZone::IsFightRunning());
    const auto* attack = gm.hud->fightPanel->buttonAttack->gameObject().GetComponent<engine::RectTransform>();
    Input().MoveMouseTo(attack->ScreenRect().Center());
    for (int i = 0; i < 600 && FightZone::IsFightRunning(); ++i) Click();
    EXPECT_FALSE(Shown(fight));
    EXPECT_EQ(StoredStep(), 3);
    Seconds(3.0f);  // whatever the win shows on its way out

    // A belt from the belt shop.
    auto& shop = Find<ShopTutorial>();
    ASSERT_TRUE(Shown(shop));
    TeleportTo(Ground(Named("BeltShop").transform()));
    Step(30);
    BeltSkinShopItem* cheapest = nullptr;
    for (auto* belt : engine::CurrentScene().FindObjectsOfType<BeltSkinShopItem>(true))
        if (belt->buyButton && belt->buyButton->gameObject().ActiveInHierarchy() &&
            (!cheapest || belt->beltData.price < cheapest->beltData.price))
            cheapest = belt;
    ASSERT_NE(cheapest, nullptr) << "the belt shop shows its belts";
    ClickOn(*cheapest->buyButton);
    EXPECT_FALSE(Shown(shop));
    EXPECT_EQ(StoredStep(), 4);
    for (auto* button : engine::CurrentScene().FindObjectsOfType<engine::Button>())
        if (button->gameObject().name == "Quit" && button->gameObject().ActiveInHierarchy()) {
            ClickOn(*button);
            break;
        }
    Seconds(3.0f);

    // The chest: its clock is at a minute, so the first reward opens at the next tick.
    auto& reward = Find<RewardTutorial>();
    ASSERT_TRUE(Shown(reward));
    TimerReward& chest = Find<TimerReward>();
    TeleportTo(Ground(chest.transform()) + glm::vec3(0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(chest._rewardPanel->ActiveSelf());
    Seconds(1.2f);
    TimerRewardItem* first = chest._rewardPanel->GetComponentsInChildren<TimerRewardItem>(true).front();
    ClickOn(*first->_rewardButton);
    EXPECT_EQ(StoredStep(), 5);
    ClickOn(*chest._closeButton);
    Seconds(0.6f);
    ASSERT_TRUE(reward._completePanel->ActiveSelf());
    ClickOn(*reward._completeButton);
    EXPECT_FALSE(reward._completePanel->ActiveSelf());

    // A later run opens no tutorial panel.
    NewRun();
    EXPECT_EQ(StoredStep(), 5);
    LoadGameplayAsNewPlayer();
    Seconds(2.0f);
    for (Tutorial* step : engine::CurrentScene().FindObjectsOfType<Tutorial>(true)) EXPECT_FALSE(Shown(*step));
}

TEST_F(TutorialPlayTest, QuittingInTheMiddleOfAStepStartsThatStepAgain) {
    LoadGameplayAsNewPlayer();
    Step();
    ClickOn(*Find<DailyReward>()._claimButton);
    Seconds(0.6f);
    for (int page = 0; page < 3; ++page) ClickOn(*Find<ControlTutorial>()._nextButton);
    ASSERT_TRUE(Shown(Find<TrainingTutorial>()));

    NewRun();
    // The player comes back a minute later: a claim in the same second reads as never claimed.
    AdvanceClock(60);
    LoadGameplayAsNewPlayer();
    Step();
    EXPECT_FALSE(Find<DailyReward>()._rewardPanel->ActiveSelf()) << "claimed today";
    Seconds(0.6f);
    EXPECT_FALSE(Shown(Find<ControlTutorial>()));
    EXPECT_TRUE(Shown(Find<TrainingTutorial>()));
    EXPECT_TRUE(Find<TrainingTutorial>()._pathRenderer->gameObject().ActiveSelf());
}

}  // namespace
