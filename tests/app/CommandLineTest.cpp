/*
 * Runs the built game as a child process and checks its exit code, its printed text and the files
 * it leaves. RunKorvell builds a shell command and collects both output streams. The fixture gives
 * each test an empty folder, with "save" for the game's data and, where a test needs it, "data"
 * for an altered copy of the scene data. Runs have a small frame limit so that they end by
 * themselves, and tests that need a window use an offscreen video driver and skip where that does
 * not work.
 */
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Storage/InstanceLock.h"
#include "engine/Storage/Preferences.h"
#include "tests/support/TestTempPath.h"

// The game's program as a player starts it: what it says and how it ends.
namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 when the command could not be started or did not exit normally, a value that no
    // real exit code has.
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// `environment`: variables set for the game alone ("NAME=value ...").
Outcome RunKorvell(const std::string& arguments, const std::string& environment = "") {
    // The shell splits `arguments` at spaces, so callers pass several options in one string.
    // Sending standard error into standard output is what lets the tests find error messages,
    // since popen reads standard output only.
    const std::string command =
        (environment.empty() ? "" : "env " + environment + " ") + KORVELL_EXECUTABLE + " " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) outcome.output += buffer.data();
    // pclose waits for the command and returns a wait status, not the exit code; the macros take
    // the code out of it. On Linux an exit with 1 arrives here as 256.
    const int status = ::pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = engine::TestTempPath("korvell-cli-");
        // Clears the folder before use, so that a save or scene data left under the same name
        // cannot influence the test. Removing a folder that does not exist does nothing.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Without the frame limit the game would have no reason to stop and the caller would wait on
    // it. Runs within one test share the "save" folder, so a later run meets what an earlier one
    // stored.
    std::string Headless(int frames = 5) const {
        return "--headless --frames " + std::to_string(frames) + " --data-dir " + (folder / "save").string();
    }

    // A copy of the shipped scene data with one file replaced.
    std::string SceneDataWith(const std::string& relativePath, const std::string& text) const {
        // The copy fails if its files already exist, so a caller that loops must remove "data"
        // before each call. The temporary stream is closed at the end of its statement, which puts
        // the new text in the file before the game starts. The returned option begins with a space
        // so that it can be appended to other arguments.
        const fs::path data = folder / "data";
        fs::copy(KORVELL_DATA_DIR, data, fs::copy_options::recursive);
        std::ofstream(data / relativePath, std::ios::trunc) << text;
        return " --scene-data " + data.string();
    }

    fs::path folder;
};

TEST_F(CommandLineTest, WrongNumbersAndWordsGetShortMessagesThatSayWhatIsWrong) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--frames -1", "--frames: -1 must not be negative"},
        {"--frames abc", "--frames: abc is not a number"},
        {"--frames 2.5", "--frames: 2.5 is not a whole number"},
        {"--frames 99999999999999999999999", "is too large"},
        {"--ads-fill rate", "--ads-fill: rate is not always, never or a rate from 0 to 1"},
        {"--ads-fill 1.5", "--ads-fill: 1.5 is not always, never or a rate from 0 to 1"},
        {"--ads-load-delay soon", "--ads-load-delay: soon is not a number"},
        {"--ads-show-seconds -3", "--ads-show-seconds: -3 must not be negative"},
        {"--ads-rewarded-closable yes", "--ads-rewarded-closable: yes is not 0 or 1"},
    };
    for (const auto& c : cases) {
        // No data folder is named here, because these runs have to end at their arguments.
        const Outcome outcome = RunKorvell(std::string("--headless ") + c.arguments);
        EXPECT_NE(outcome.exitCode, 0) << c.arguments;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
        // The limit keeps the answer to a short message, with no long usage text around it.
        EXPECT_LT(outcome.output.size(), 200u) << outcome.output;
    }
}

TEST_F(CommandLineTest, TheDocumentedAdvertisementFillsAreAccepted) {
    // Covers both words, both ends of the range from 0 to 1 and a value between them; 1.5 is
    // refused in the test above.
    for (const char* fill : {"always", "never", "0", "0.5", "1"}) {
        const Outcome outcome = RunKorvell(Headless(2) + " --ads-fill " + fill);
        EXPECT_EQ(outcome.exitCode, 0) << fill << ": " << outcome.output;
    }
}

// An error in scene data while the scene is built names the file and ends the program, without
// starting the services of the half-built scene.
TEST_F(CommandLineTest, AnErrorInSceneDataNamesTheFileAndExitsWithOne) {
    // Two of the texts have a key with a letter missing, which must be refused and not silently
    // ignored. The third holds 1e400, which is correct JSON grammar but too large for a double.
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"animators/Player.json", R"({"name":"Player","paramters":[],"layers":[]})"},
        {"input/Korvell.inputactions.json", R"({"name":"Korvell","maps":[],"scale":1e400})"},
        {"scenes/Gameplay.json", R"({"gameManager":{"cupCountr":5}})"},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder / "data");
        const Outcome outcome = RunKorvell(Headless(2) + SceneDataWith(c.file, c.text));
        EXPECT_EQ(outcome.exitCode, 1) << c.file << ": " << outcome.output;
        // Takes the text from the last "korvell: " on, or the whole output if there is none, in
        // which case the check below fails and prints it.
        const std::string last = outcome.output.substr(outcome.output.rfind("korvell: ") == std::string::npos
                                                           ? 0
                                                           : outcome.output.rfind("korvell: "));
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the text begins with the prefix.
        EXPECT_EQ(last.rfind("korvell: ", 0), 0u) << outcome.output;
        EXPECT_NE(last.find(fs::path(c.file).filename().string()), std::string::npos) << outcome.output;
        // This is the name of the exception thrown when an empty std::function is called; seeing
        // it would mean that parts of the half-built scene had been run.
        EXPECT_EQ(outcome.output.find("bad_function_call"), std::string::npos) << outcome.output;
    }
}

// The last line the game printed: its error, when it stopped on one.
std::string LastMessage(const std::string& output) {
    // Gives an empty string when no message was printed. If the message has no line end, the
    // length becomes very large and substr simply stops at the end of the text.
    const std::size_t at = output.rfind("korvell: ");
    return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
}

TEST_F(CommandLineTest, AnErrorInSceneDataIsReportedTheSameWithAWindowAsWithout) {
    // These SDL drivers need neither a display nor a sound device, so the windowed path can run on
    // a machine without them.
    const std::string offscreen = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
    // Tries one frame with the unchanged data first. Otherwise a machine that cannot open the
    // window would fail below as if the scene data were to blame.
    if (RunKorvell("--frames 1 --data-dir " + (folder / "save").string(), offscreen).exitCode != 0)
        GTEST_SKIP() << "no offscreen window here";
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"ui/Hud.json", R"({"kind": "canvas", )"},                   // not JSON
        {"sounds.json", R"({"music": {"changeMusicSpeed": 0}})"},   // JSON, wrong content
        {"scenes/Gameplay.json", R"({"gameManager":{"cupCountr":5}})"},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder / "data");
        const std::string data = SceneDataWith(c.file, c.text);
        const Outcome headless = RunKorvell(Headless(2) + data);
        // Removes what the headless run may have stored, so the windowed run does not start from
        // it.
        fs::remove_all(folder / "save");
        const Outcome windowed = RunKorvell("--frames 2 --data-dir " + (folder / "save").string() + data, offscreen);
        EXPECT_EQ(headless.exitCode, 1) << c.file << ": " << headless.output;
        EXPECT_EQ(windowed.exitCode, 1) << c.file << ": " << windowed.output;
        // Also proves that the headless message is not empty; two empty messages would pass the
        // comparison below.
        EXPECT_NE(LastMessage(headless.output).find(fs::path(c.file).filename().string()), std::string::npos)
            << headless.output;
        // Only the last messages are compared, as the two kinds of run may print different lines
        // before them.
        EXPECT_EQ(LastMessage(windowed.output), LastMessage(headless.output)) << c.file;
    }
}

TEST_F(CommandLineTest, AHeadlessRunLoadsNoWindowSoundOrInputLibrary) {
    // The loader names every library it maps.
    const Outcome outcome = RunKorvell(Headless(1), "LD_DEBUG=files");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    // A control: if even the C library is not listed, the loader's report is missing and the
    // absence of the other names would prove nothing.
    ASSERT_NE(outcome.output.find("file=libc.so.6"), std::string::npos) << "the loader said nothing";
    // The names stop before the version number, so a library is found whatever version follows.
    for (const char* library : {"libSDL2-2.0.so", "libSDL2_mixer", "libX11.so"})
        EXPECT_EQ(outcome.output.find(library), std::string::npos) << library << " was loaded";
}

TEST_F(CommandLineTest, ASecondGameOnTheSameDataFolderSaysSoAndExits) {
    engine::InstanceLock::Result result{};
    // The test process plays the first game. The returned lock is kept in a named variable so that
    // it is still held while the child runs.
    const auto first = engine::InstanceLock::Take(folder / "save", result);
    ASSERT_EQ(result, engine::InstanceLock::Result::Taken);

    const Outcome outcome = RunKorvell(Headless(2));

    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_NE(outcome.output.find("already running"), std::string::npos) << outcome.output;
    // The second game has to stop before it opens the store, so not even an empty file may appear.
    EXPECT_FALSE(fs::exists(folder / "save" / "preferences.sqlite"));
}

TEST_F(CommandLineTest, AFolderThatCannotBeWrittenIsReportedAtStartAndTheGameRunsOn) {
    {
        // The inner block closes this store before the game opens the same file.
        engine::Preferences store(folder / "save" / "preferences.sqlite");
        store.SetString("GameData", R"({"cupCounter":12})");
        store.Save();
    }
    // The rollback journal cannot be made: as a read-only folder, also for root.
    fs::create_directory(folder / "save" / "preferences.sqlite-journal");

    const Outcome outcome = RunKorvell(Headless(30));

    // Being unable to save is only reported: the game still plays its 30 frames and ends normally.
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("progress cannot be saved"), std::string::npos) << outcome.output;
    // Removes the obstacle so that the test can open the store itself and see that the earlier
    // value, 12, survived the run.
    fs::remove(folder / "save" / "preferences.sqlite-journal");
    engine::Preferences store(folder / "save" / "preferences.sqlite");
    EXPECT_EQ(store.GetString("GameData"), R"({"cupCounter":12})");
}

// A parent that times the start hears once when the first frame is shown, through the descriptor
// it names; anything else in the variable changes nothing.
TEST_F(CommandLineTest, ANamedDescriptorHearsOnceOfTheFirstShownFrame) {
    // The cache folder is moved into the test's own folder, so the run neither uses nor changes
    // the user's cache.
    const std::string window = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CACHE_HOME=" +
                               (folder / "cache").string() + " ";
    const fs::path notice = folder / "notice.txt";
    // The shell opens the notice file as descriptor 7, so "7" alone is a usable value. "7x" shows
    // that the whole text must be a number, and 99 is a number for which the command opens
    // nothing.
    const struct {
        const char* value;
        bool told;
    } cases[] = {{"7", true}, {"", false}, {"seven", false}, {"-1", false}, {"7x", false}, {"99", false}};
    for (const auto& c : cases) {
        fs::remove(notice);
        const std::string command = window + "KORVELL_FIRST_FRAME_FD=" + c.value + " " + KORVELL_EXECUTABLE +
                                    " --frames 3 --data-dir " + (folder / "save").string() + " 7>" +
                                    notice.string() + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // Only the first case may skip. It runs before the others, so a machine without a context
        // leaves the test there and the remaining cases can demand a normal exit.
        if (c.told && WIFEXITED(status) && WEXITSTATUS(status) != 0) GTEST_SKIP() << "no offscreen GL context here";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.value;
        std::ifstream in(notice);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!c.told) {
            EXPECT_EQ(text, "") << c.value;
            continue;
        }
        // One line: the CPU microseconds used up to the frame.
        ASSERT_FALSE(text.empty());
        // The first line end must be the last character. A second notice from the later frames
        // would put a line end earlier and fail here.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
        EXPECT_GT(std::stoll(text), 0) << text;
    }
}

}  // namespace
