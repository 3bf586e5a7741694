/*
 * Checks that opening the leaderboard panel stops game time and frees the pointer, and that
 * closing it undoes both. The tests start the game through the HUD fixture, look the panel up in
 * the scene and open or close it through LeaderboardTestAccess. Results are read from the static
 * Time and Cursor state, which the panel shares with the pause panel.
 */
#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "engine/Platform/Cursor.h"
#include "src/Infrastructure/GP_Functionality.h"
#include "src/Infrastructure/Leaderboard.h"
#include "tests/UI/HudFixture.h"

// Opens and closes the panel as a scene binding would; no game code calls either.
class LeaderboardTestAccess {
public:
    static void Open(Leaderboard& board) { board.Open(); }
    static void Close(Leaderboard& board) { board.Close(); }
};

namespace {

class LeaderboardTest : public HudFixture {
protected:
    void TearDown() override {
        // The time scale is static, and a test that stops at a failed ASSERT between Open and
        // Close would leave it at 0 for the tests that follow.
        engine::Time::SetTimeScale(1.0f);
        HudFixture::TearDown();
    }

    Leaderboard& Board() {
        // The argument includes inactive objects; the panel starts hidden and would not be found
        // without it.
        Leaderboard* board = Engine().scene().FindObjectOfType<Leaderboard>(true);
        EXPECT_NE(board, nullptr);
        return *board;
    }
};

TEST_F(LeaderboardTest, TheGameplaySceneHoldsTheHiddenPanelAndTheEmptyComponent) {
    StartGame();
    EXPECT_FALSE(Board().gameObject().ActiveSelf());
    EXPECT_NE(Engine().scene().FindObjectOfType<GP_Functionality>(true), nullptr);
    Board().SendScore();  // sends nothing, changes nothing
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(LeaderboardTest, OpeningFreezesTheGameAndFreesThePointerClosingResumesAndCaptures) {
    StartGame();
    LeaderboardTestAccess::Open(Board());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::None);
    LeaderboardTestAccess::Close(Board());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Locked);
}

// Close does not return to what Open found: it sets the scale to 1 and locks the pointer, though
// the pause panel had asked for neither and stays on screen.
TEST_F(LeaderboardTest, ClosingWhileThePausePanelIsStillOpenResumesAndCapturesAllTheSame) {
    StartGame();
    RequestPause();
    ASSERT_TRUE(PausePanelShown());
    LeaderboardTestAccess::Open(Board());
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    LeaderboardTestAccess::Close(Board());
    EXPECT_TRUE(PausePanelShown());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Locked);
}

TEST_F(LeaderboardTest, OnAPhoneOnlyTheTimeScaleChanges) {
    StartGame(true);
    // Confined differs from both None and Locked, the two states the panel sets on desktop, so it
    // reveals a write in either direction.
    engine::Cursor::SetLockState(engine::CursorLockMode::Confined);
    LeaderboardTestAccess::Open(Board());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Confined);
    LeaderboardTestAccess::Close(Board());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Confined);
}

}  // namespace
