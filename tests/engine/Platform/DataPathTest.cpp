/*
 * Checks that the data directory starts at the build's configured folder and that Resolve joins
 * relative names onto whichever directory is set.
 */
#include "engine/Platform/DataPath.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DataPathTest, DefaultsToTheSourceTreesDataFolderAndCanBeMoved) {
    const std::filesystem::path original = DataPath::Directory();
    EXPECT_TRUE(std::filesystem::equivalent(original, KORVELL_DATA_DIR));
    EXPECT_TRUE(std::filesystem::exists(DataPath::Resolve("input/Korvell.inputactions.json")));

    DataPath::SetDirectory("/opt/korvell/data");
    EXPECT_EQ(DataPath::Resolve("input/a.json"), std::filesystem::path("/opt/korvell/data/input/a.json"));
    // The directory is shared by the whole process, so later tests need it put back.
    DataPath::SetDirectory(original);
}

}  // namespace
}  // namespace engine
