/*
 * Writes text, empty and large files into a temporary folder and checks that FileBytes::Read
 * returns their exact bytes, and that it fails for a missing file and for a folder.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Platform/FileBytes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(FileBytesTest, ReadsWholeFilesAndRefusesWhatIsNoFile) {
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path folder = fs::path(::testing::TempDir()) / ("korvell-filebytes-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "folder");
    std::string large(3 * 1024 * 1024 + 17, '\0');
    // The pattern repeats every 251 bytes, which does not line up with power-of-two blocks, so a
    // misplaced block shows.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 31 % 251);
    const struct {
        const char* name;
        std::string content;
    } files[] = {{"text.json", "{\"a\": [1, 2]}\n"}, {"empty.json", ""}, {"large.bin", large}};
    for (const auto& f : files) std::ofstream(folder / f.name, std::ios::binary) << f.content;

    for (const auto& f : files) {
        // Old content must be replaced, even by an empty file.
        std::string bytes = "left over";
        EXPECT_TRUE(FileBytes::Read(folder / f.name, bytes)) << f.name;
        EXPECT_EQ(bytes, f.content) << f.name;
    }
    for (const fs::path& none : {folder / "missing.json", folder / "folder"}) {
        std::string bytes;
        EXPECT_FALSE(FileBytes::Read(none, bytes)) << none;
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
