/*
 * Drives a fight zone through its run: set-up from a layout entry, the start that locks the
 * player, the enemy's timed attacks, button presses and the end. Most tests start a fight by
 * calling MovePlayerToFightPoint directly, while the walking test lets the physics trigger do it.
 * Hits reach the zone either through the enemy's attack clip, which needs frames to pass, or
 * through an event raised by hand, which acts at once. The results are read from the shared fight
 * panel, the animators, the sounds and the captured log.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Math/Mathf.h"
#include "tests/Fight/FightFixture.h"

namespace fight_test {
namespace {

using FightLoopTest = FightFixture;

// The difficulty name picks one label by its index, here 4 for "Boss", and the other labels must
// be off. Layout colours run from 0 to 255 and reach the graphics divided by 255, so 255 becomes
// 1.0.
TEST_F(FightLoopTest, TheSetUpWritesTheLabelsAndPlacesTheEnemyTwoMetresBehindTheZone) {
    FightZone& zone = AddZone({{"difficulty", "Boss"}, {"textColor", {255, 0, 0}}, {"defaultColor", {0, 255, 0}}});
    EXPECT_EQ(zone.nameEnemyText->text, "Rookie");
    EXPECT_EQ(zone.cupForFightText->text, "+25");
    for (std::size_t i = 0; i < FightZone::DifficultyCount; ++i)
        EXPECT_EQ(zone.difficultyText[i]->gameObject().ActiveSelf(), i == 4) << "label " << i;
    EXPECT_EQ(zone.difficultyText[4]->color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(zone.circle->color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));

    engine::Transform& enemy = EnemyModel(zone).transform();
    EXPECT_EQ(enemy.Parent(), &zone.transform());
    // The default zone stands at (10, 0, 10) and faces -x, so two metres behind it is (12, 0, 10).
    // The enemy shares the zone's forward direction and so looks across the zone at the player.
    const glm::vec3 expected = zone.transform().Position() - 2.0f * zone.transform().Forward();
    EXPECT_NEAR(glm::distance(enemy.Position(), expected), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(enemy.Forward(), zone.transform().Forward()), 1.0f, 1e-4f);
}

TEST_F(FightLoopTest, AStartFillsBothBarsResetsTheRampAndLocksThePlayerAtTheFightPoint) {
    FightZone& zone = AddZone({{"health", 1500}});
    // The three damage labels show 1%, 50% and 100% of this force: 12,345 as "12.3K", 617,283 as
    // "617.3K" and 1,234,567 as "1.2M".
    gameManager->impactForce = 1'234'567;
    // A leftover ramp step from an earlier fight; the start has to put it back to 1.
    panel->damageMultiplier->damageMultiplier = 40;
    zone.MovePlayerToFightPoint();

    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(panel->enemyHP_bar->healthText->text, "1.5K/1.5K");
    EXPECT_EQ(panel->playerHP_bar->healthText->text, "100/100");
    EXPECT_EQ(panel->damageMultiplier->damageMultiplier, 1);
    EXPECT_EQ(panel->damageMultiplier->damageTextMin->text, "12.3K");
    EXPECT_EQ(panel->damageMultiplier->damageTextHalf->text, "617.3K");
    EXPECT_EQ(panel->damageMultiplier->damageTextMax->text, "1.2M");
    EXPECT_EQ(player->transform().Position(), zone._enter->Position());
    EXPECT_EQ(zone.circle->color, glm::vec4(zone.openColor) / 255.0f);
}

// The first wait ends at frame 32 and the attack shows at 33. By then the second wait has already
// begun with the old 2 s, so it ends at frame 64 and shows at 65, 32 frames later. Only the third
// wait uses the new 1 s, giving 81 - 65 = 16.
TEST_F(FightLoopTest, TheEnemyAttacksOnePeriodAfterTheStartAndEveryPeriodAfter) {
    FightZone& zone = AddZone();
    engine::Animator& enemy = EnemyAnimator(zone);
    zone.MovePlayerToFightPoint();
    // The trigger is set at the end of frame 32 (2 s); the animator takes it the frame after.
    EXPECT_EQ(FramesUntilAttack(enemy, 40), 33);
    zone.timeBetweenAttacks = 1.0f;  // counts from the next wait on
    EXPECT_EQ(FramesUntilAttack(enemy, 40), 32);
    EXPECT_EQ(FramesUntilAttack(enemy, 40), 16);
}

TEST_F(FightLoopTest, TheAttackClipsEventLandsTheHitWithItsSoundAndHurtReaction) {
    FightZone& zone = AddZone();
    int damageHooks = 0;
    // Adds 1 when the bar already reads 80 and 100 when it does not, so a total of exactly 1
    // proves both that the hook ran once and that the damage came before it.
    zone.onDamage.Subscribe([&] { damageHooks += panel->playerHP_bar->hp_value == 80 ? 1 : 100; });
    zone.MovePlayerToFightPoint();
    ASSERT_GT(FramesUntilAttack(EnemyAnimator(zone), 40), 0);
    NewSounds();
    // One second, long enough for the clip's event to pass but short of the next attack, which is
    // triggered 31 frames after the one just seen.
    Frames(16);
    EXPECT_EQ(panel->playerHP_bar->hp_value, 80);
    EXPECT_EQ(panel->playerHP_bar->healthText->text, "80");
    EXPECT_EQ(damageHooks, 1);
    EXPECT_EQ(NewSounds(), std::vector<SoundType>{SoundType::Hit});
}

// The clip keeps playing after the escape and still raises its event, so the zone must have
// stopped listening by then. Health, sound and log are each checked, since a hit would leave a
// trace in all three.
TEST_F(FightLoopTest, EscapingDuringTheEnemysAttackAnimationMakesItsHitDoNothing) {
    FightZone& zone = AddZone();
    engine::LogCapture log;
    zone.MovePlayerToFightPoint();
    ASSERT_GT(FramesUntilAttack(EnemyAnimator(zone), 40), 0);
    PressEscape();
    NewSounds();
    Frames(16);  // the clip's event passes
    EXPECT_EQ(panel->playerHP_bar->hp_value, 100);
    EXPECT_TRUE(NewSounds().empty());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Enemy attacks player!"));
    // No attack follows either.
    EXPECT_EQ(FramesUntilAttack(EnemyAnimator(zone), 80), -1);
}

// The event is raised once before the fight and once during it. No frame runs before the flinch
// trigger is read, so the animator has had no chance to consume it.
TEST_F(FightLoopTest, ThePlayersHitEventMakesTheEnemyFlinchOnlyDuringAFight) {
    FightZone& zone = AddZone();
    playerEvent->InvokeEvent();
    EXPECT_FALSE(EnemyAnimator(zone).GetBool("GetDamage"));
    zone.MovePlayerToFightPoint();
    NewSounds();
    playerEvent->InvokeEvent();
    EXPECT_TRUE(EnemyAnimator(zone).GetBool("GetDamage"));
    EXPECT_EQ(NewSounds(), std::vector<SoundType>{SoundType::Hit});
    EXPECT_EQ(panel->enemyHP_bar->hp_value, 1000);  // damage comes from the button alone
}

// A repeated start must not subscribe the listeners again or refill the bars. With force 1000 the
// ramp deals 10, then 20, so the bar goes 1000, 990, 970; a press heard twice would take off more.
// The second zone's canvas staying on shows that it never began, because a start hides it.
TEST_F(FightLoopTest, ASecondStartWhileAFightRunsIsIgnoredOnThisZoneAndOnAnother) {
    FightZone& first = AddZone();
    FightZone& second = AddZone({{"name", "Other"}, {"position", {10.0, 0.0, 20.0}}, {"health", 5000}});
    gameManager->impactForce = 1000;
    engine::LogCapture log;
    first.MovePlayerToFightPoint();
    PressAttack();  // 10 damage, the ramp moves to step 2
    first.MovePlayerToFightPoint();
    second.MovePlayerToFightPoint();

    EXPECT_EQ(panel->enemyHP_bar->maxHealth, 1000);
    EXPECT_EQ(panel->enemyHP_bar->hp_value, 990);
    EXPECT_TRUE(second.canvasData->ActiveSelf());
    PressAttack();  // heard once: 20 damage
    EXPECT_EQ(panel->enemyHP_bar->hp_value, 970);
    EnemyHits(first);  // heard once: 20 damage
    EXPECT_EQ(panel->playerHP_bar->hp_value, 80);
    int started = 0;
    for (const engine::LogRecord& record : log.Records()) started += record.message == "StartFight";
    EXPECT_EQ(started, 1);

    // Once the fight has ended, any zone starts again.
    PressEscape();
    second.MovePlayerToFightPoint();
    EXPECT_EQ(panel->enemyHP_bar->maxHealth, 5000);
    EXPECT_TRUE(FightZone::IsFightRunning());
}

// Starts the fight through the trigger instead of a direct call. The player first stands four
// metres in front, at (6, 0, 10), where two frames must start nothing. The move of three metres
// along +x then ends one metre from the zone's centre, and the start snaps the player to the fight
// point.
TEST_F(FightLoopTest, WalkingIntoTheTriggerStartsTheFight) {
    FightZone& zone = AddZone();
    engine::CharacterController& capsule = *player->_controller;
    const glm::vec3 outside = zone.transform().Position() + 4.0f * zone.transform().Forward();
    capsule.transform().SetPosition(outside);
    Frames(2);
    ASSERT_FALSE(FightZone::IsFightRunning());
    capsule.Move(-3.0f * zone.transform().Forward());
    Frames(1);
    EXPECT_TRUE(FightZone::IsFightRunning());
    EXPECT_TRUE(player->pause);
    EXPECT_NEAR(glm::distance(player->transform().Position(), zone._enter->Position()), 0.0f, 1e-4f);
}

// The early trigger report must be ignored without blocking a later start, which the direct call
// at the end proves.
TEST_F(FightLoopTest, APlayerInsideAZoneWhenItIsBuiltStartsNoFightBeforeTheZonesSetUp) {
    player->transform().SetPosition({10.0f, 0.0f, 10.0f});
    Frames(1);
    FightZone& zone = AddZone();  // its trigger reports the player in the same frame, before the set-up
    EXPECT_FALSE(FightZone::IsFightRunning());
    zone.MovePlayerToFightPoint();
    EXPECT_TRUE(FightZone::IsFightRunning());
}

// The panel and the player outlive the zone, so a listener left behind would call into a destroyed
// object. Counting subscribers shows this without raising the events.
TEST_F(FightLoopTest, AZoneRemovedDuringItsFightLetsGoOfTheButtonsAndTheHitEvents) {
    FightZone& zone = AddZone();
    zone.MovePlayerToFightPoint();
    EXPECT_EQ(playerEvent->OnHit.Count(), 1u);
    // The counts are read only after another frame, once the removal has been carried out.
    engine::Destroy(zone.gameObject());
    Frames(1);
    EXPECT_FALSE(FightZone::IsFightRunning());
    EXPECT_EQ(panel->buttonAttack->onClick.Count(), 0u);
    EXPECT_EQ(panel->buttonEscape->onClick.Count(), 0u);
    EXPECT_EQ(playerEvent->OnHit.Count(), 0u);
}

// One scripted fight. Hits come first, then presses, then the escape, and the name also serves as
// the zone's name and the failure label.
struct LogCase {
    const char* name;
    int enemyDamage;        // per enemy hit; the player has 100
    int enemyHits;          // raised before the presses
    int presses;            // presses of the attack button (force 250, enemy health 7)
    bool escape;            // press escape at the end
    // The Info messages expected between the start and the end, in exact order.
    std::vector<std::string> lines;
};

TEST_F(FightLoopTest, AFightLogsItsStepsInOrder) {
    // A press or hit logs its own line after its effects, so the ending's messages come before the
    // line of the action that caused it. With force 250 the presses deal 2 and 5, which uses up
    // the 7 health on the second one. Two hits of 60 bring the player from 100 to -20.
    const std::vector<LogCase> cases = {
        {"won by the second press", 10, 1, 2, false,
         {"AddListenerButton", "StartFight", "Enemy attacks player!", "AttackEnemy", "Win", "RemoveListenerButton",
          "Game data saved successfully!", "AttackEnemy"}},
        {"lost at the second hit", 60, 2, 0, false,
         {"AddListenerButton", "StartFight", "Enemy attacks player!", "RemoveListenerButton", "Enemy attacks player!"}},
        {"escaped", 10, 0, 1, true, {"AddListenerButton", "StartFight", "AttackEnemy", "RemoveListenerButton"}},
    };
    gameManager->impactForce = 250;
    double z = 10.0;
    for (const LogCase& c : cases) {
        // Puts the zones at z 20, 30 and 40, so a new one is built well away from the point where
        // the previous fight left the player.
        z += 10.0;
        FightZone& zone =
            AddZone({{"name", c.name}, {"position", {10.0, 0.0, z}}, {"health", 7}, {"damage", c.enemyDamage}});
        // Capturing begins after the zone is built, which keeps set-up messages out of the list.
        // No frame runs until the lines are collected, so the enemy's timer cannot add an attack.
        engine::LogCapture log;
        zone.MovePlayerToFightPoint();
        for (int i = 0; i < c.enemyHits; ++i) EnemyHits(zone);
        for (int i = 0; i < c.presses; ++i) PressAttack();
        if (c.escape) PressEscape();
        std::vector<std::string> lines;
        for (const engine::LogRecord& record : log.Records())
            if (record.level == engine::LogLevel::Info) lines.push_back(record.message);
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_FALSE(FightZone::IsFightRunning()) << c.name;
        engine::Destroy(zone.gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace fight_test
