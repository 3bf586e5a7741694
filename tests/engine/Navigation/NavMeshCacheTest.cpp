/*
 * Bakes surfaces with a cache folder in place and checks that the result is correct whether an
 * entry is present, damaged or made for other collider positions. The cache directory is a global
 * setting: SetUp points it at an emptied folder and TearDown clears it again, so other tests are
 * unaffected.
 */
#include <filesystem>
#include <fstream>

#include "engine/Platform/CachePath.h"
#include "engine/Navigation/Recast/RecastNavWorld.h"
#include "tests/engine/Navigation/NavigationFixture.h"
#include "tests/support/TestTempPath.h"

namespace engine::test {
namespace {

// A navigation test whose bakes go through a cache folder of its own.
class NavMeshCacheTest : public NavigationTest {
protected:
    std::filesystem::path folder = TestTempPath("korvell-navcache-");

    void SetUp() override {
        // Entries left by an interrupted run would otherwise be found by this one.
        std::filesystem::remove_all(folder);
        CachePath::SetDirectory(folder);
    }
    void TearDown() override {
        CachePath::SetDirectory({});
        std::filesystem::remove_all(folder);
    }

    // Gives an empty path if there is no file, and the last one visited if there are several. The
    // folder must exist, since the iterator throws otherwise.
    std::filesystem::path OnlyEntry() const {
        std::filesystem::path found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) found = entry.path();
        return found;
    }
};

TEST_F(NavMeshCacheTest, AStoredBakeGivesTheSameSurfaceAsAFreshOne) {
    CreateFloor();
    CreateBox("Wall", {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 10.0f});
    ASSERT_TRUE(surface.Bake());
    const int fresh = surface.World()->PolygonCount();
    ASSERT_FALSE(OnlyEntry().empty());

    // The colliders have not changed since the first bake, so the entry just stored fits this one.
    ASSERT_TRUE(surface.Bake());
    EXPECT_EQ(surface.World()->PolygonCount(), fresh);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({3.0f, 1.0f, -2.0f}, hit, 2.0f));
}

TEST_F(NavMeshCacheTest, ADamagedEntryIsBakedAgain) {
    CreateFloor();
    ASSERT_TRUE(surface.Bake());
    const int fresh = surface.World()->PolygonCount();
    const std::filesystem::path entry = OnlyEntry();
    // Half the file keeps a plausible beginning but lacks its end, so damage has to be noticed
    // beyond the first bytes.
    std::filesystem::resize_file(entry, std::filesystem::file_size(entry) / 2);

    ASSERT_TRUE(surface.Bake());
    EXPECT_EQ(surface.World()->PolygonCount(), fresh);
    EXPECT_GT(std::filesystem::file_size(entry), 0u);
}

TEST_F(NavMeshCacheTest, MovedCollidersBakeANewSurface) {
    BoxCollider& floor = CreateFloor({10.0f, 10.0f});
    ASSERT_TRUE(surface.Bake());
    floor.transform().SetPosition({40.0f, -0.5f, 0.0f});
    ASSERT_TRUE(surface.Bake());

    NavMeshHit hit;
    // The old place must be empty and the new one walkable; a surface taken from the first bake
    // would fail both checks.
    EXPECT_FALSE(NavMesh::SamplePosition({0.0f, 1.0f, 0.0f}, hit, 2.0f));
    EXPECT_TRUE(NavMesh::SamplePosition({40.0f, 1.0f, 0.0f}, hit, 2.0f));
}

TEST_F(NavMeshCacheTest, WithoutACacheFolderNothingIsWritten) {
    CachePath::SetDirectory({});
    CreateFloor();
    ASSERT_TRUE(surface.Bake());
    // SetUp removed the folder, so its absence shows that the bake did not create it.
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace engine::test
