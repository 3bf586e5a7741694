/*
 * Checks how CursorLock drives the engine-wide pointer state as panels open and close. Start sets
 * the platform flag before it loads gameplay, then hands back the lock of the running EntryPoint.
 * The tests call it directly and read the outcome from engine::Cursor, which is static, so SetUp
 * frees the pointer before each test.
 */
#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "engine/Platform/Cursor.h"
#include "src/core/EntryPoint.h"
#include "tests/core/GameFixture.h"

namespace {

using engine::CursorLockMode;

class CursorLockTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Cursor::SetLockState(CursorLockMode::None);
    }
    CursorLock& Start(bool mobile) {
        engine::Platform::SetMobile(mobile);
        LoadGameplay();
        return EntryPoint::Instance->Cursor();
    }
};

TEST_F(CursorLockTest, ClosingTheFirstOfTwoPanelsLocksAtOnce) {
    CursorLock& cursor = Start(false);
    cursor.Lock();
    cursor.Unlock();  // first panel
    cursor.Unlock();  // second panel
    EXPECT_EQ(engine::Cursor::LockState(), CursorLockMode::None);
    // The calls are not counted: a single Lock outweighs two Unlocks, even while the second panel
    // is still open.
    cursor.Lock();  // the first closes
    EXPECT_EQ(engine::Cursor::LockState(), CursorLockMode::Locked);
}

TEST_F(CursorLockTest, TryLockOnlyRelocksWhatTheLastUnlockFoundLocked) {
    CursorLock& cursor = Start(false);
    engine::Cursor::SetLockState(CursorLockMode::None);  // start-up locked it for play
    cursor.TryLock();  // before any Unlock: free is remembered
    EXPECT_EQ(engine::Cursor::LockState(), CursorLockMode::None);

    cursor.Lock();
    cursor.Unlock();
    cursor.TryLock();
    EXPECT_EQ(engine::Cursor::LockState(), CursorLockMode::Locked);

    cursor.Unlock();
    // This Unlock finds the pointer already free and overwrites the remembered Locked, so the
    // TryLock below has nothing to restore.
    cursor.Unlock();  // remembers free
    cursor.TryLock();
    EXPECT_EQ(engine::Cursor::LockState(), CursorLockMode::None);
}

TEST_F(CursorLockTest, OnMobileThePointerStateNeverChanges) {
    CursorLock& cursor = Start(true);
    // On desktop Lock gives Locked and Unlock gives None, so a write by either would show against
    // Confined.
    engine::Cursor::SetLockState(CursorLockMode::Confined);
    cursor.Lock();
    cursor.Unlock();
    cursor.TryLock();
    EXPECT_EQ(engine::Cursor::LockState(), CursorLockMode::Confined);
}

TEST_F(CursorLockTest, TheSceneLoaderReplacesTheSceneAtTheEndOfTheFrame) {
    Start(false);
    engine::Ref<engine::GameObject> spawn = engine::CurrentScene().Find("PlayerSpawn");
    ASSERT_TRUE(spawn);
    EntryPoint::Instance->SceneLoader().LoadGameplay();
    // The load is only requested so far, so the old object is alive; after Step the reference
    // tests false, although the new scene has an object of the same name.
    EXPECT_TRUE(spawn);
    Step();
    EXPECT_FALSE(spawn);
    EXPECT_NE(engine::CurrentScene().Find("PlayerSpawn"), nullptr);
}

}  // namespace
