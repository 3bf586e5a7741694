/*
 * Walks the C++ sources of the game layers and reports each line that includes a graphics, UI,
 * physics or navigation library or uses an SDL name. Two regular expressions hold the rule;
 * Violations applies them line by line, and the parameterised test turns each hit into a failure.
 * A second test tries the expressions on sample lines, because a pattern that had stopped matching
 * would otherwise look like a tree without violations.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The library headers only engine backends may include.
const std::regex LibraryInclude(
    R"(^\s*#\s*include\s*[<"](SDL|GL/|GLES|EGL/|imgui|backends/imgui|bullet/|btBullet|Bullet|LinearMath/|Recast|Detour|recastnavigation/))");
// A name of the window library's own.
const std::regex LibraryName(R"(\bSDL_\w+)");

// "file:line: text" for every line of a source file below `layer` that reaches past the engine.
std::vector<std::string> Violations(const std::string& layer) {
    std::vector<std::string> found;
    const fs::path root = fs::path(KORVELL_SOURCE_DIR) / layer;
    // Throws when the folder does not exist, so a renamed layer fails its test instead of passing
    // with no files read.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            // Only the name search ignores comments: "// SDL_Event" passes. Without a "//", find
            // gives npos and substr keeps the whole line.
            const std::string code = line.substr(0, line.find("//"));
            if (std::regex_search(line, LibraryInclude) || std::regex_search(code, LibraryName))
                found.push_back(fs::relative(entry.path(), KORVELL_SOURCE_DIR).string() + ":" +
                                std::to_string(number) + ": " + line);
        }
    }
    return found;
}

class LayerTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LayerTest, TheLayerSeesTheEngineOnlyAndNoLibraryBehindIt) {
    // ADD_FAILURE does not end the test, so one run lists all the violations of a layer.
    for (const std::string& violation : Violations(GetParam()))
        ADD_FAILURE() << violation << "\n  (only engine/<Module>/<Library>/ backends include SDL, OpenGL, ImGui, "
                                      "Bullet or Recast; use the engine's own types)";
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerTest, ::testing::Values("src", "scenes", "app"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(LayerCheckTest, TheCheckSeesALibraryIncludeAndALibraryName) {
    EXPECT_TRUE(std::regex_search("#include <SDL.h>", LibraryInclude));
    EXPECT_TRUE(std::regex_search("  #include <GL/gl.h>", LibraryInclude));
    EXPECT_TRUE(std::regex_search("#include <imgui.h>", LibraryInclude));
    EXPECT_TRUE(std::regex_search("#include <btBulletDynamicsCommon.h>", LibraryInclude));
    EXPECT_TRUE(std::regex_search("#include <recastnavigation/DetourCrowd.h>", LibraryInclude));
    EXPECT_TRUE(std::regex_search("SDL_Event event;", LibraryName));
    EXPECT_FALSE(std::regex_search("#include \"engine/Platform/Window.h\"", LibraryInclude));
    // An underscore is a word character, so \b finds no boundary before the S here.
    EXPECT_FALSE(std::regex_search("KORVELL_SDL_FREE", LibraryName));
}

}  // namespace
