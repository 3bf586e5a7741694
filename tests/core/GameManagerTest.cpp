/*
 * Checks how the game's single GameManager counts force, cups and beaten bosses and tells its
 * listeners about changes. The tests take the manager from Instance(), which makes one when none
 * exists, so no gameplay scene is loaded. Tests that read counter text attach two labels through
 * WithLabels first, and the others run without them. Listeners subscribe before the call under
 * test, because they have to be in place when the event is raised.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "src/core/GameManager.h"
#include "tests/core/GameFixture.h"

namespace {

class GameManagerTest : public GameFixture {
protected:
    // A GameManager with both counter labels, as the HUD wires it.
    GameManager& WithLabels() {
        GameManager& gm = GameManager::Instance();
        auto& labels = engine::CreateGameObject("Labels");
        gm.impactForceText = &labels.AddComponent<engine::Text>();
        gm.cupCounterText = &labels.AddComponent<engine::Text>();
        return gm;
    }
};

TEST_F(GameManagerTest, InstanceBeforeAnyExistsMakesABareOne) {
    GameManager& gm = GameManager::Instance();
    EXPECT_EQ(gm.gameObject().name, "GameManager");
    EXPECT_EQ(gm.playerHealth, 100);
    EXPECT_EQ(gm.impactForceMultiplier, 1);
    EXPECT_EQ(gm.boosterForceFactor, 1);
    EXPECT_TRUE(gm.beltsPurchased.empty() && gm.petsPurchased.empty() && gm.skinsPurchased.empty());
    EXPECT_TRUE(gm.completedBosses.empty());
    EXPECT_FALSE(gm.impactForceText || gm.cupCounterText || gm.pet || gm.playerSpawn);
    EXPECT_EQ(&GameManager::Instance(), &gm);
}

TEST_F(GameManagerTest, ASecondCopyRemovesItselfAndTheFirstStays) {
    GameManager& first = GameManager::Instance();
    auto& second = engine::CreateGameObject("Another").AddComponent<GameManager>();
    // The Ref reads as empty once its object is gone, where a plain pointer would dangle. The
    // frame that follows gives the second copy time to remove itself.
    engine::Ref<engine::GameObject> secondObject = &second.gameObject();
    Step();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(&GameManager::Instance(), &first);
}

TEST_F(GameManagerTest, ABossIsRecordedOnceAndAnnouncedOnce) {
    GameManager& gm = GameManager::Instance();
    std::vector<BossType> announced;
    gm.OnBossCompleted.Subscribe([&](BossType b) { announced.push_back(b); });
    gm.CompleteBoss(BossType::Second);
    gm.CompleteBoss(BossType::Second);
    EXPECT_EQ(gm.completedBosses, std::vector<BossType>{BossType::Second});
    EXPECT_EQ(announced, std::vector<BossType>{BossType::Second});
}

TEST_F(GameManagerTest, BossesKeepTheOrderOfTheirFirstWin) {
    GameManager& gm = GameManager::Instance();
    gm.CompleteBoss(BossType::Third);
    gm.CompleteBoss(BossType::First);
    // Third stays ahead of First, so the list is in order of winning and not sorted by enum value.
    EXPECT_EQ(gm.completedBosses, (std::vector<BossType>{BossType::Third, BossType::First}));
}

TEST_F(GameManagerTest, AddForceWritesTheLabelAndRaisesTheNewForce) {
    GameManager& gm = WithLabels();
    gm.impactForce = 3;
    std::vector<std::int64_t> raised;
    gm.OnForceUpdate.Subscribe([&](std::int64_t f) { raised.push_back(f); });
    // 3 - 5 = -2, so force is not held at zero. Then -2 + 1500 = 1498, which the label shortens to
    // 1.5K while the event carries the exact number.
    gm.AddForce(-5);
    EXPECT_EQ(gm.impactForce, -2);
    EXPECT_EQ(gm.impactForceText->text, "-2");
    gm.AddForce(1500);
    EXPECT_EQ(gm.impactForceText->text, "1.5K");
    EXPECT_EQ(raised, (std::vector<std::int64_t>{-2, 1498}));
}

TEST_F(GameManagerTest, AddCupsWithZeroStillRefreshesTheLabel) {
    GameManager& gm = WithLabels();
    gm.cupCounter = 12;
    int raised = 0;
    gm.OnCupsUpdate.Subscribe([&] { ++raised; });
    // Writing the cupCounter field leaves the label alone, so the text 12 comes from this call
    // even though it adds nothing.
    gm.AddCups(0);
    EXPECT_EQ(gm.cupCounterText->text, "12");
    EXPECT_EQ(raised, 1);
}

TEST_F(GameManagerTest, RewardsSaturateInsteadOfWrapping) {
    GameManager& gm = WithLabels();
    // One below the limit plus 10 would overflow 32 bits, so the sum has to stop at the limit. The
    // negative end and the 64-bit force follow the same rule.
    gm.cupCounter = std::numeric_limits<std::int32_t>::max() - 1;
    gm.AddCups(10);
    EXPECT_EQ(gm.cupCounter, std::numeric_limits<std::int32_t>::max());
    gm.cupCounter = std::numeric_limits<std::int32_t>::min() + 1;
    gm.AddCups(-10);
    EXPECT_EQ(gm.cupCounter, std::numeric_limits<std::int32_t>::min());
    gm.impactForce = std::numeric_limits<std::int64_t>::max() - 1;
    gm.AddForce(100);
    EXPECT_EQ(gm.impactForce, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(gm.impactForceText->text, "Too high!");
}

TEST_F(GameManagerTest, CounterRefreshesWithoutLabelsStillRaiseTheirEvents) {
    GameManager& gm = GameManager::Instance();
    int raised = 0;
    gm.OnCupsUpdate.Subscribe([&] { ++raised; });
    gm.OnForceUpdate.Subscribe([&](std::int64_t) { ++raised; });
    // Both labels are null here, so the refresh has to skip the text and still raise one event for
    // each counter.
    gm.LoadVisual();
    EXPECT_EQ(raised, 2);
}

}  // namespace
