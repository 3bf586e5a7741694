/*
 * Checks that the lock on a folder is exclusive: while its holder lives, a second take yields null
 * with HeldElsewhere, another folder can still be taken, and the first becomes available once the
 * holder is destroyed.
 */
#include "engine/Storage/InstanceLock.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestTempPath.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Called afresh for each use, so the test relies on getting the same path every time.
fs::path Folder() {
    return TestTempPath("korvell-lock-");
}

TEST(InstanceLockTest, OneHolderPerFolderUntilItLetsGo) {
    fs::remove_all(Folder());
    InstanceLock::Result first{};
    auto held = InstanceLock::Take(Folder() / "save", first);
    EXPECT_EQ(first, InstanceLock::Result::Taken);
    ASSERT_NE(held, nullptr);

    InstanceLock::Result second{};
    EXPECT_EQ(InstanceLock::Take(Folder() / "save", second), nullptr);
    EXPECT_EQ(second, InstanceLock::Result::HeldElsewhere);
    InstanceLock::Result other{};
    EXPECT_NE(InstanceLock::Take(Folder() / "other", other), nullptr);

    // Destroying the held object is what gives the lock up.
    held.reset();
    InstanceLock::Result again{};
    EXPECT_NE(InstanceLock::Take(Folder() / "save", again), nullptr);
    EXPECT_EQ(again, InstanceLock::Result::Taken);
    fs::remove_all(Folder());
}

}  // namespace
}  // namespace engine
