/*
 * Checks what the three endings of a fight do: a win, a loss and an escape. Tests start a fight,
 * bring it to its end with button presses or raised enemy hits, and then compare rewards, sounds,
 * the ad, saving and the state given back to the player. Where order matters, a hook takes a
 * snapshot of the state at the moment it is raised. Few frames pass, so animator triggers can be
 * read before they are consumed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/Fight/BossRecord.h"
#include "tests/Fight/FightFixture.h"

namespace fight_test {
namespace {

using FightOutcomeTest = FightFixture;

// Turns a flag into a word, so a snapshot is one readable string and a mismatch shows which part
// differs.
std::string YesNo(bool value) { return value ? "yes" : "no"; }

// Each hook records what is already true when it runs. Cups are paid while the panel is still up,
// the escape hook follows once the panel is hidden but before the ad, and the win hook sees the ad
// but neither the victory sound nor a save. Both of those must therefore come after it.
TEST_F(FightOutcomeTest, AWinPaysThenEndsTheFightThenRaisesTheWinHookThenPlaysAndSaves) {
    FightZone& zone = AddZone({{"health", 300}});
    gameManager->impactForce = 250;
    std::vector<std::string> order;
    gameManager->OnCupsUpdate.Subscribe([&] { order.push_back("cups, panel " + YesNo(PanelShown())); });
    zone.OnEscape.Subscribe([&] { order.push_back("escape, panel " + YesNo(PanelShown()) + ", ad " + YesNo(AdShowing())); });
    zone.OnWin.Subscribe([&] {
        // Reading the sounds here also empties the list, so the check after the fight sees only
        // what started after this hook.
        const std::vector<SoundType> sounds = NewSounds();
        const bool victory = std::find(sounds.begin(), sounds.end(), SoundType::Victory) != sounds.end();
        order.push_back("win, ad " + YesNo(AdShowing()) + ", victory " + YesNo(victory) + ", saved " + YesNo(Saved()));
    });

    zone.MovePlayerToFightPoint();
    NewSounds();
    PressUntilEnemyAt(0);

    EXPECT_EQ(order, (std::vector<std::string>{"cups, panel yes", "escape, panel no, ad no",
                                               "win, ad yes, victory no, saved no"}));
    EXPECT_EQ(NewSounds(), std::vector<SoundType>{SoundType::Victory});
    ASSERT_TRUE(Saved());
    EXPECT_NE(Prefs().GetString("GameData").find("\"cupCounter\":25"), std::string::npos);
    EXPECT_EQ(gameManager->cupCounter, 25);
    EXPECT_EQ(gameManager->cupCounterText->text, "25");
    EXPECT_EQ(EnemyAnimator(zone).GetBool("Defeat"), true);
    EXPECT_EQ(playerAnimator->GetBool("Victory"), true);
}

// The win condition includes zero. The presses are 1% of 250, cut to 2, and then 2%, which is 5,
// so health goes 7, 5, 0 and the first press must not win.
TEST_F(FightOutcomeTest, APressThatBringsTheEnemyToExactlyZeroWins) {
    FightZone& zone = AddZone({{"health", 7}});
    gameManager->impactForce = 250;  // presses deal 2 and 5
    int wins = 0;
    zone.OnWin.Subscribe([&] { ++wins; });
    zone.MovePlayerToFightPoint();
    PressAttack();
    EXPECT_EQ(wins, 0);
    PressAttack();
    EXPECT_EQ(panel->enemyHP_bar->hp_value, 0);
    EXPECT_EQ(panel->enemyHP_bar->healthText->text, "0");
    EXPECT_EQ(wins, 1);
}

// A loss reports through the escape hook alone: the expected list holds neither "win" nor "lose".
// Health goes 100, 40, -20; the number and its label keep the negative value while the slider
// stops at 0.
TEST_F(FightOutcomeTest, ALossPlaysTheFailSoundBeforeTheEscapeHookAndPaysAndSavesNothing) {
    FightZone& zone = AddZone({{"damage", 60}});
    gameManager->cupCounter = 3;
    std::vector<std::string> hooks;
    zone.OnEscape.Subscribe([&] {
        // Collects everything started since the fight began, hits included, so only the last sound
        // tells whether the fail sound came before the hook.
        const std::vector<SoundType> sounds = NewSounds();
        hooks.push_back(std::string("escape after ") + (sounds.empty() ? "nothing" : sounds.back() == SoundType::Fail ? "fail" : "other"));
    });
    zone.OnWin.Subscribe([&] { hooks.push_back("win"); });
    zone.OnLose.Subscribe([&] { hooks.push_back("lose"); });

    zone.MovePlayerToFightPoint();
    EnemyHits(zone);
    EXPECT_EQ(panel->playerHP_bar->healthText->text, "40");
    EXPECT_TRUE(FightZone::IsFightRunning());
    EnemyHits(zone);

    EXPECT_EQ(panel->playerHP_bar->hp_value, -20);
    EXPECT_EQ(panel->playerHP_bar->healthText->text, "-20");
    EXPECT_EQ(panel->playerHP_bar->sliderHP->Value(), 0.0f);
    EXPECT_EQ(hooks, std::vector<std::string>{"escape after fail"});
    EXPECT_FALSE(FightZone::IsFightRunning());
    EXPECT_EQ(gameManager->cupCounter, 3);
    EXPECT_FALSE(Saved());
    EXPECT_TRUE(EnemyAnimator(zone).GetBool("Victory"));
    EXPECT_FALSE(playerAnimator->GetBool("Victory"));
}

// The counterpart of the exact-zero win: 100 falls to 50 and then to 0, and the fight must end
// there, not only below zero.
TEST_F(FightOutcomeTest, AnEnemyHitThatBringsThePlayerToExactlyZeroLoses) {
    FightZone& zone = AddZone({{"damage", 50}});
    int escapes = 0;
    zone.OnEscape.Subscribe([&] { ++escapes; });
    zone.MovePlayerToFightPoint();
    EnemyHits(zone);
    EXPECT_TRUE(FightZone::IsFightRunning());

    EnemyHits(zone);

    EXPECT_EQ(panel->playerHP_bar->hp_value, 0);
    EXPECT_EQ(panel->playerHP_bar->healthText->text, "0");
    EXPECT_FALSE(FightZone::IsFightRunning());
    EXPECT_EQ(escapes, 1);
    const std::vector<SoundType> sounds = NewSounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), SoundType::Fail);
}

// An escape shares the ad with a win but leaves cups and save data untouched. The presses after it
// show that the buttons were released, since a listener still attached would raise the hook a
// second time.
TEST_F(FightOutcomeTest, TheEscapeButtonEndsTheFightWithNoSoundNoPayAndNoSave) {
    FightZone& zone = AddZone();
    int escapes = 0;
    zone.OnEscape.Subscribe([&] { ++escapes; });
    zone.MovePlayerToFightPoint();
    // Drops the sounds of the start, so the empty list below speaks for the escape alone.
    NewSounds();
    PressEscape();
    EXPECT_EQ(escapes, 1);
    EXPECT_TRUE(NewSounds().empty());
    EXPECT_TRUE(AdShowing());
    EXPECT_EQ(gameManager->cupCounter, 0);
    EXPECT_FALSE(Saved());
    // The buttons no longer reach the zone.
    PressEscape();
    PressAttack();
    EXPECT_EQ(escapes, 1);
}

// Checks the state during the fight first and its reversal afterwards, so a value that never
// changed cannot pass. The position is the exception: the player stays at the fight point and is
// not sent back to where they stood before.
TEST_F(FightOutcomeTest, EveryEndFreesThePlayerWhereTheFightPutThem) {
    FightZone& zone = AddZone();
    zone.MovePlayerToFightPoint();
    const glm::vec3 fightPoint = zone._enter->Position();
    EXPECT_TRUE(player->pause);
    EXPECT_EQ(player->lookTargetObject, &EnemyModel(zone));
    // Layer 1 is the kick layer, which has weight 0 outside a fight.
    EXPECT_EQ(playerAnimator->GetLayerWeight(1), 1.0f);
    EXPECT_FALSE(zone.canvasData->ActiveSelf());
    EXPECT_FALSE(currencyPanel->ActiveSelf());

    PressEscape();
    EXPECT_FALSE(player->pause);
    EXPECT_FALSE(player->lookTargetObject);
    EXPECT_EQ(playerAnimator->GetLayerWeight(1), 0.0f);
    EXPECT_EQ(player->transform().Position(), fightPoint);
    EXPECT_TRUE(zone.canvasData->ActiveSelf());
    EXPECT_TRUE(currencyPanel->ActiveSelf());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(zone.circle->color, glm::vec4(zone.defaultColor) / 255.0f);
}

// The boss is listed and announced on the first win only, while cups are paid twice, 25 + 25 = 50.
// One press ends each fight because a start resets the ramp, and the first step deals 2 against 2
// health.
TEST_F(FightOutcomeTest, ABossWinIsRecordedOnceButEveryWinPaysAndSaves) {
    FightZone& zone = AddZone({{"difficulty", "Boss"}, {"enemy", "Boss"}, {"boss", "Second"}, {"health", 2}});
    gameManager->impactForce = 250;
    int announced = 0;
    gameManager->OnBossCompleted.Subscribe([&](BossType) { ++announced; });
    bool recordedBeforeSave = false;
    // Runs on both wins and overwrites the flag, which is why it is checked inside the loop after
    // the first fight.
    zone.OnWin.Subscribe([&] { recordedBeforeSave = !gameManager->completedBosses.empty() && !Saved(); });

    for (int fight = 0; fight < 2; ++fight) {
        zone.MovePlayerToFightPoint();
        PressAttack();
        ASSERT_FALSE(FightZone::IsFightRunning());
        if (fight == 0) {
            EXPECT_TRUE(recordedBeforeSave);
            Prefs().DeleteKey("GameData");  // so the second save shows
        }
    }
    EXPECT_EQ(gameManager->completedBosses, std::vector<BossType>{BossType::Second});
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(gameManager->cupCounter, 50);
    ASSERT_TRUE(Saved());
    // The boss is stored as its number, so Second appears as 1, and once despite two wins.
    EXPECT_NE(Prefs().GetString("GameData").find("\"completedBosses\":[1]"), std::string::npos);
}

// Zero damage still counts as an attack: the hook is raised for each of the five presses and the
// ramp climbs from 1 to 6, while the bar stays at 1000 and the fight goes on.
TEST_F(FightOutcomeTest, AtForceZeroPressesDealNothingButStillMoveTheRamp) {
    FightZone& zone = AddZone();
    int attacks = 0;
    zone.onAttack.Subscribe([&] { ++attacks; });
    zone.MovePlayerToFightPoint();
    for (int i = 0; i < 5; ++i) PressAttack();
    EXPECT_EQ(panel->enemyHP_bar->hp_value, 1000);
    EXPECT_EQ(panel->damageMultiplier->damageMultiplier, 6);
    EXPECT_EQ(attacks, 5);
    EXPECT_TRUE(FightZone::IsFightRunning());
}

}  // namespace
}  // namespace fight_test
