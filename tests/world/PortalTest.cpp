/*
 * Starts the game from chosen saved progress and checks when world portals are locked, open or
 * travelled through, and how the final portal offers a new game. A portal's state is read from its
 * label, shown while locked, and from its ring colour, which changes on an attempt. Portals learn
 * of beaten bosses and new games through events on the game manager, which outlives them, so
 * subscription counts are checked across destruction and scene reload. Because a portal must have
 * started before it hears these events, tests that begin in a later world take two steps first.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/world/WorldFixture.h"

namespace {

class PortalTest : public WorldFixture {};

TEST_F(PortalTest, ALockedPortalShowsTheHintAndTheCloseColourEveryTime) {
    StartWith({});
    Portal& portal = PortalIn(0);
    EXPECT_TRUE(LabelShown(portal));
    EXPECT_EQ(Ring(portal), Float(portal.defaultColor));
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Switched on again for each attempt, so that the second one also has to hide it and show
        // the close hint.
        Gm().hud->clickAnimText->SetActive(true);
        portal.TryTraining();
        // One digit per world, 1 for shown: still only world 0.
        EXPECT_EQ(WorldsShown(), "10000");
        EXPECT_FALSE(Gm().hud->clickAnimText->ActiveSelf());
        EXPECT_TRUE(Gm().hud->closeAnimText->ActiveSelf());
        EXPECT_EQ(Ring(portal), Float(portal.closeColor));
    }
    // The close colour stays on the ring until this call puts the default back.
    portal.ReturnDefaultColor();
    EXPECT_EQ(Ring(portal), Float(portal.defaultColor));
}

TEST_F(PortalTest, APortalWhoseBossFellInAnEarlierRunIsOpenAndTravelsAtOnce) {
    // The saved list holds boss numbers; 0 is the boss that portal 0 waits for, so it starts out
    // open and leads to world 1.
    StartWith({.bosses = "[0]"});
    Portal& portal = PortalIn(0);
    EXPECT_FALSE(LabelShown(portal));
    portal.TryTraining();
    EXPECT_EQ(WorldsShown(), "01000");
    EXPECT_EQ(Gm().indexCurrentWorld, 1);
    EXPECT_TRUE(WorldAt(1).panelWorld->ActiveSelf());
    EXPECT_EQ(Ring(portal), Float(portal.openColor));
    EXPECT_FALSE(Gm().hud->closeAnimText->ActiveSelf()) << "an open attempt leaves the hints alone";
}

TEST_F(PortalTest, BeatingABossOpensOnlyThePortalsThatWaitForIt) {
    StartWith({.world = 1});
    Step(2);  // world 1's portal starts
    Portal& second = PortalIn(1);
    Portal& first = PortalIn(0);
    ASSERT_TRUE(LabelShown(second));
    // Portal 1 waits for the second boss, so beating the third must leave its label up.
    Gm().CompleteBoss(BossType::Third);
    EXPECT_TRUE(LabelShown(second));
    Gm().CompleteBoss(BossType::Second);
    EXPECT_FALSE(LabelShown(second));
    EXPECT_TRUE(LabelShown(first)) << "world 0's portal has not started: it is hidden";
}

TEST_F(PortalTest, ABossRecordedTwiceIsAnnouncedOnce) {
    StartWith({});
    Portal& portal = PortalIn(0);
    int announced = 0;
    Gm().OnBossCompleted.Subscribe([&](BossType) { ++announced; });
    Gm().CompleteBoss(BossType::First);
    // The label is put back by hand: if the repeated boss were announced again, the portal would
    // hide it.
    portal.label->gameObject().SetActive(true);
    Gm().CompleteBoss(BossType::First);
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(LabelShown(portal)) << "the portals hear nothing the second time";
}

TEST_F(PortalTest, ANewGameLocksEveryPortalAgainAndKeepsTheRings) {
    StartWith({.world = 4, .bosses = "[0,1,2,3,4]"});
    FinalPortal& final = GateIn<FinalPortal>(4);
    Step(2);
    EXPECT_FALSE(LabelShown(final));
    final.TryTraining();
    // The new game locks the portal, so its label returns, but the ring keeps the open colour from
    // the attempt just made.
    final.newGameButton->onClick.Raise();
    EXPECT_TRUE(LabelShown(final));
    EXPECT_EQ(Ring(final), Float(final.openColor));
}

// A portal kept its subscriptions on the lasting GameManager after it was gone.
TEST_F(PortalTest, APortalThatIsDestroyedDropsItsSubscriptions) {
    StartWith({});
    // Counts are compared with a starting value because other objects may subscribe too; one
    // portal accounts for exactly one subscription on each event.
    const std::size_t bosses = Gm().OnBossCompleted.Count();
    const std::size_t newGames = Gm().OnNewGame.Count();
    engine::Destroy(PortalIn(0).gameObject());
    Step();
    EXPECT_EQ(Gm().OnBossCompleted.Count(), bosses - 1);
    EXPECT_EQ(Gm().OnNewGame.Count(), newGames - 1);
}

TEST_F(PortalTest, ReloadingTheSceneLeavesOnlyTheNewPortalsSubscribed) {
    StartWith({});
    const std::size_t bosses = Gm().OnBossCompleted.Count();
    LoadGameplay();
    Step(3);
    // The old portals must have left and the new ones joined, which gives the same number as
    // before the reload. A portal that stayed behind would raise it.
    EXPECT_EQ(Gm().OnBossCompleted.Count(), bosses);
    Gm().CompleteBoss(BossType::First);
    // The portal is looked up again, since a reference from before the reload would point to a
    // destroyed object.
    EXPECT_FALSE(LabelShown(PortalIn(0)));
}

TEST_F(PortalTest, TheFinalPortalOffersANewGameOnceItsBossIsBeaten) {
    StartWith({.world = 4});
    Step(2);
    FinalPortal& final = GateIn<FinalPortal>(4);
    final.TryTraining();
    EXPECT_FALSE(final.newGamePanel->ActiveSelf());
    EXPECT_EQ(Ring(final), Float(final.closeColor));
    EXPECT_TRUE(Gm().hud->closeAnimText->ActiveSelf());

    Gm().CompleteBoss(BossType::Fifth);
    EXPECT_FALSE(LabelShown(final));
    final.TryTraining();
    EXPECT_TRUE(final.newGamePanel->ActiveSelf());
    // The open panel stops game time, while the controller's own pause flag stays unset.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Gm().thirdPersonController->pause);
    EXPECT_EQ(Ring(final), Float(final.openColor));
}

TEST_F(PortalTest, TheFinalPortalsCloseButtonOnlyResumes) {
    StartWith({.cups = 50, .world = 4, .bosses = "[4]"});
    Step(2);
    FinalPortal& final = GateIn<FinalPortal>(4);
    final.TryTraining();
    // Closing gives back game time and nothing more: the world stays the last one and the 50 cups
    // are kept.
    final.closeButton->onClick.Raise();
    EXPECT_FALSE(final.newGamePanel->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(WorldsShown(), "00001");
    EXPECT_EQ(Gm().cupCounter, 50);
}

TEST_F(PortalTest, TheFinalPortalsNewGameButtonResumesAndStartsOver) {
    StartWith({.cups = 50, .world = 4, .bosses = "[4]"});
    Step(2);
    FinalPortal& final = GateIn<FinalPortal>(4);
    final.TryTraining();
    // Unlike closing, this also clears progress: cups go from 50 to 0, the boss list empties,
    // world 0 is shown and the player stands at the spawn point.
    final.newGameButton->onClick.Raise();
    EXPECT_FALSE(final.newGamePanel->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(WorldsShown(), "10000");
    EXPECT_EQ(Gm().cupCounter, 0);
    EXPECT_TRUE(Gm().completedBosses.empty());
    EXPECT_EQ(PlayerPosition(), Gm().playerSpawn->Position());
}

}  // namespace
