/*
 * Checks which world is shown at start-up and what travelling changes: the shown world, the
 * player's position, the pause state and the saved data. Each test first starts the scene through
 * StartWith, optionally with saved values, and then travels through the game manager, a world or a
 * portal. Refused travel must leave the current world as it was.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"
#include "tests/world/WorldFixture.h"

namespace {

// Writes down when a world root is switched on or off.
class ShownProbe : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    void OnEnable() override {
        // The log pointer is set only after AddComponent returns, so a call during the adding
        // finds null and writes nothing.
        if (log) log->push_back("show " + gameObject().name);
    }
    void OnDisable() override {
        if (log) log->push_back("hide " + gameObject().name);
    }
};

class TravelTest : public WorldFixture {
protected:
    // Outlives the scene, whose teardown switches the worlds off.
    std::vector<std::string> _shownLog;
};

TEST_F(TravelTest, TheSceneHasFiveWorldsNamedByIndexWithOnlyTheFirstShown) {
    StartWith({});
    ASSERT_EQ(Gm().world.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(WorldAt(i).gameObject().name, "World" + std::to_string(i));
    EXPECT_EQ(WorldsShown(), "10000");
    EXPECT_FALSE(WorldAt(0).panelWorld->ActiveSelf()) << "the world shown at start-up welcomes no one";
}

// The string has one digit per world from index 0, so 00010 means that only world 3 is shown.
TEST_F(TravelTest, ASavedWorldIsShownInsteadOfTheFirstWithoutAWelcome) {
    StartWith({.world = 3});
    EXPECT_EQ(WorldsShown(), "00010");
    EXPECT_FALSE(WorldAt(3).panelWorld->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(TravelTest, TravelHidesEveryWorldThenOpensTheTargetWithItsWelcome) {
    StartWith({.world = 1});
    std::vector<std::string>& log = _shownLog;
    // Probes go on every world, so an unexpected switch of a third world would also reach the log.
    for (const auto& world : Gm().world) world->gameObject().AddComponent<ShownProbe>().log = &log;
    // Drops whatever adding the probes wrote, leaving only the switches made by the travel.
    log.clear();
    // Moves the player off first, so that the later position check cannot pass merely because the
    // player never left the spawn point.
    Gm().thirdPersonController->transform().SetPosition({20.0f, 0.1f, 20.0f});

    Gm().Travel(2);
    // The exact list fixes the order, old world off before new world on, and shows that worlds
    // already hidden get no second switch.
    EXPECT_EQ(log, (std::vector<std::string>{"hide World1", "show World2"}));
    EXPECT_EQ(WorldsShown(), "00100");
    EXPECT_EQ(PlayerPosition(), Gm().playerSpawn->Position());
    EXPECT_TRUE(WorldAt(2).panelWorld->ActiveSelf());
    // The welcome holds the game: time stands still and the controller is paused until the panel
    // is closed.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Gm().thirdPersonController->pause);
    // The new index must already be in the stored data when Travel returns, as no frame is stepped
    // in between.
    EXPECT_NE(Stored().find(R"("indexCurrentWorld":2)"), std::string::npos);
    EXPECT_EQ(TeleportsPlaying(), 1);
}

TEST_F(TravelTest, ClosingTheWelcomeLetsThePlayerGoOn) {
    StartWith({});
    Gm().Travel(1);
    // Closing has to undo both halves of the hold, the time scale and the controller's pause flag.
    WorldAt(1).ClosePanelWorld();
    EXPECT_FALSE(WorldAt(1).panelWorld->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Gm().thirdPersonController->pause);
}

struct OutsideCase {
    const char* name;
    std::int32_t index;
};

class TravelOutsideTest : public WorldFixture, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(TravelOutsideTest, TravelToAWorldThatDoesNotExistIsRefused) {
    StartWith({});
    engine::LogCapture log;
    Gm().Travel(GetParam().index);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "There is no world " + std::to_string(GetParam().index) + " to travel to."));
    // A refusal must come before any side effect: world 0 stays shown and current, and the game is
    // not paused for a welcome.
    EXPECT_EQ(WorldsShown(), "10000");
    EXPECT_EQ(Gm().indexCurrentWorld, 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Gm().thirdPersonController->pause);
}

// Valid indices run from 0 to 4, so 5 and -1 are the nearest values outside on either side. The
// names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Indices, TravelOutsideTest,
                         ::testing::Values(OutsideCase{"PastTheLast", 5}, OutsideCase{"Negative", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TravelTest, APortalLeadingOutsideTheWorldsDoesNotTravel) {
    StartWith({.bosses = "[0]"});
    Portal& portal = PortalIn(0);
    // With five worlds, 7 is out of range, so the bad index comes from the portal's own field
    // here.
    portal.indexWorld = 7;
    portal.TryTraining();
    EXPECT_EQ(WorldsShown(), "10000");
    EXPECT_EQ(Gm().indexCurrentWorld, 0);
}

TEST_F(TravelTest, WorldTravelCallsTheGameManagersTravel) {
    StartWith({});
    WorldAt(0).Travel(4);
    EXPECT_EQ(WorldsShown(), "00001");
    EXPECT_EQ(Gm().indexCurrentWorld, 4);
}

}  // namespace
