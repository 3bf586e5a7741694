/*
 * Moves a player and a crate through a trigger zone and records what the zone had already done
 * when its hooks fired. Each hook appends a snapshot of the kick layer, look target, training
 * panel and save state, so comparing the list checks both the number of events and the order of
 * the steps around them. Movement is a teleport followed by one frame, which lets the zone see the
 * crossing.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CharacterController.h"
#include "src/player/ThirdPersonController.h"
#include "src/Training/TrainingZoneTrigger.h"
#include "tests/Training/TrainingFixture.h"

namespace training::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A 4 m zone at the origin, a player standing 10 m away (its controller switched off but for
// the kick layer and look target the zone drives) and a crate further out. Each hook writes
// what the zone had done by then.
class TrainingZoneTriggerTest : public TrainingTest {
protected:
    void SetUp() override {
        TrainingTest::SetUp();
        engine::GameObject& zoneObject = Create("Zone");
        zoneObject.transform().SetPosition({0.0f, 1.0f, 0.0f});
        auto& volume = zoneObject.AddComponent<engine::BoxCollider>();
        volume.SetIsTrigger(true);
        // Centered on the zone object, so it reaches 2 m to each side; the player at x = 10 and
        // the crate at x = -10 both start well outside.
        volume.SetSize(glm::vec3(4.0f));
        zone = &zoneObject.AddComponent<TrainingZoneTrigger>();
        zone->OnEnter.Subscribe([this] { hooks.push_back("OnEnter " + Describe()); });
        zone->OnExit.Subscribe([this] { hooks.push_back("OnExit " + Describe()); });

        player = &Create("Character");
        player->transform().SetPosition({10.0f, 0.0f, 0.0f});
        player->AddComponent<engine::CharacterController>();
        controller = &player->AddComponent<ThirdPersonController>();
        controller->SetEnabled(false);
        controller->_animator = &player->AddComponent<engine::Animator>(
            engine::AnimatorControllerLoader::Load(SceneData::Directory() / "animators/Player.json"));

        crate = &Create("Crate");
        crate->transform().SetPosition({-10.0f, 1.0f, 0.0f});
        crate->AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.5f));

        // A recognizable force, so that a test can look for it in the saved data and tell that the
        // current state was written.
        gameManager->impactForce = 77;
        Step();
    }

    // Kick layer weight, look target and training panel, as a player would see them.
    std::string Describe() {
        // Runs inside the hooks, so it reports the state in the middle of the zone's work. The
        // weight is cut to a whole number, so a layer only partly blended in reads as 0, and a
        // missing look target reads as none.
        const engine::GameObject* target = controller->lookTargetObject.Get();
        return "kick=" + std::to_string(static_cast<int>(controller->_animator->GetLayerWeight(1))) +
               " look=" + (target ? target->name : "none") + " panel=" + (trainingPanel->ActiveSelf() ? "on" : "off") +
               " saved=" + (Prefs().HasKey("GameData") ? "yes" : "no");
    }

    void Move(engine::GameObject& object, glm::vec3 position) {
        object.transform().SetPosition(position);
        Step();
    }

    TrainingZoneTrigger* zone = nullptr;
    engine::GameObject* player = nullptr;
    ThirdPersonController* controller = nullptr;
    engine::GameObject* crate = nullptr;
    std::vector<std::string> hooks;
};

TEST_F(TrainingZoneTriggerTest, ThePlayerWalkingInAndOutRunsTheStepsInOrderAndSavesLast) {
    Move(*player, {0.0f, 0.0f, 0.0f});
    EXPECT_THAT(hooks, ElementsAre("OnEnter kick=1 look=Zone panel=on saved=no"));
    EXPECT_TRUE(controller->_animator->GetCurrentStateInfo(1).IsName("Kick"));

    Move(*player, {10.0f, 0.0f, 0.0f});
    // The exit hook still sees saved=no while the key exists right after the move, so saving comes
    // after OnExit. What a subscriber changes in that hook can therefore still reach the save.
    EXPECT_THAT(hooks, ElementsAre("OnEnter kick=1 look=Zone panel=on saved=no",
                                   "OnExit kick=0 look=none panel=off saved=no"));
    ASSERT_TRUE(Prefs().HasKey("GameData"));
    EXPECT_THAT(Prefs().GetString("GameData"), ::testing::HasSubstr("\"impactForce\":77"));
}

TEST_F(TrainingZoneTriggerTest, BeforeThePlayerHasBeenSeenOtherCollidersChangeNothing) {
    // The zone has not met the player yet, so the crate gives it no one to act for: no hook, no
    // panel and no save.
    Move(*crate, {0.0f, 1.0f, 0.0f});
    Move(*crate, {-10.0f, 1.0f, 0.0f});
    EXPECT_THAT(hooks, IsEmpty());
    EXPECT_FALSE(trainingPanel->ActiveSelf());
    EXPECT_FALSE(Prefs().HasKey("GameData"));

    // The crate's earlier crossing must not use anything up; the player's first entry still runs
    // the full set of steps.
    Move(*player, {0.0f, 0.0f, 0.0f});
    EXPECT_THAT(hooks, ElementsAre("OnEnter kick=1 look=Zone panel=on saved=no"));
}

TEST_F(TrainingZoneTriggerTest, OnceThePlayerIsKnownAnyColliderCrossingTheZoneRunsTheStepsForThePlayer) {
    Move(*player, {0.0f, 0.0f, 0.0f});
    Move(*player, {10.0f, 0.0f, 0.0f});
    // Clears the save and the records of the player's own visit, so that what follows can come
    // only from the crate.
    Prefs().DeleteKey("GameData");
    hooks.clear();

    Move(*crate, {0.0f, 1.0f, 0.0f});
    // The snapshot reads the player's controller: its kick layer and look target change although
    // the player is standing 10 m away.
    EXPECT_THAT(hooks, ElementsAre("OnEnter kick=1 look=Zone panel=on saved=no"));
    Move(*crate, {-10.0f, 1.0f, 0.0f});
    EXPECT_THAT(hooks, ElementsAre("OnEnter kick=1 look=Zone panel=on saved=no",
                                   "OnExit kick=0 look=none panel=off saved=no"));
    EXPECT_TRUE(Prefs().HasKey("GameData"));
}

TEST_F(TrainingZoneTriggerTest, LeavingKeepsTheMachinesTheHintsAndAutoClickAsTheyWere) {
    TrainingImpactForce& machine = AddMachine("Machine", 0, 1, false);
    // Only OnEnter is wired to the machine. Nothing tells it about the exit, so it stays open with
    // its hint and open color after the player has gone.
    zone->OnEnter.Subscribe(&machine, &TrainingImpactForce::TryTraining);
    Move(*player, {0.0f, 0.0f, 0.0f});
    // Set after entering, so that a reset made on leaving would show.
    TrainingImpactForce::AutoClick = true;
    Move(*player, {10.0f, 0.0f, 0.0f});
    EXPECT_TRUE(machine.canTraining);
    EXPECT_TRUE(hud->clickAnimText->ActiveSelf());
    EXPECT_TRUE(TrainingImpactForce::AutoClick);
    EXPECT_EQ(machine.circle->material.color, Channels(machine.openColor));
}

}  // namespace
}  // namespace training::test
