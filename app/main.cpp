// The game's executable: command line, storage, and the main loop.
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "engine/Ads/AdsSettingsJson.h"
#include "engine/Audio/SdlMixer/MixerDevice.h"
#include "engine/Core/Engine.h"
#include "engine/Core/MainLoop.h"
#include "engine/Log/Log.h"
#include "engine/Platform/CachePath.h"
#include "engine/Platform/Cursor.h"
#include "engine/Platform/Platform.h"
#include "engine/Platform/Sdl/SdlRuntime.h"
#include "engine/Platform/Sdl/Window.h"
#include "engine/Storage/InstanceLock.h"
#include "engine/Storage/Preferences.h"
#include "engine/UI/ImGui/UiRenderer.h"
#include "scenes/AudioSetup.h"
#include "scenes/GameplayScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SceneData.h"
#include "scenes/Scenes.h"
#include "scenes/Systems.h"

namespace {

// Set by the signal handler and polled by the main loop through the pointer in loop.stop. Nothing
// sets it back to false, so a signal that arrives while the game is still loading is not lost.
std::atomic<bool> g_stop{false};

// A handler may interrupt any instruction, so it does no more than store to the atomic. Freeing
// memory or saving here could deadlock or corrupt state; that work is left to the normal way out
// of Run.
void OnSignal(int) { g_stop = true; }

// Defaults double as "not given": an empty string or a negative number leaves the setting to
// whoever normally decides it. The validators below refuse negatives for those numeric options, so
// a typed value can't be mistaken for a default.
struct Options {
    bool headless = false;
    long frames = -1;
    std::string dataDir;
    std::string sceneDataDir;
    bool mobile = false;
    std::string adsFill;
    float adsLoadDelay = -1.0f;
    float adsShowSeconds = -1.0f;
    int adsRewardedClosable = -1;
    long long clockOffset = 0;
    std::string scene = GameplayScene::Name;
};

// The command line's changes to the advertisement stand-in.
void AdjustAds(const Options& options, engine::AdsSettings& ads) {
    if (!options.adsFill.empty()) engine::AdsSettingsJson::ApplyFill(options.adsFill, ads);
    // Zero counts as given: --ads-load-delay 0 replaces the configured delay, while the default of
    // -1 keeps it.
    if (options.adsLoadDelay >= 0.0f) ads.loadDelaySeconds = options.adsLoadDelay;
    if (options.adsShowSeconds >= 0.0f) ads.showSeconds = options.adsShowSeconds;
    // Three states in one int: -1 keeps the configured value, 0 turns early closing off, 1 turns
    // it on.
    if (options.adsRewardedClosable >= 0) ads.rewardedClosableEarly = options.adsRewardedClosable != 0;
}

// Returns 0 after a normal end and 2 when the data folder is taken; exceptions pass through to
// main, which turns them into 1. The order of the locals matters, as they are destroyed in
// reverse, also when an exception unwinds.
int Run(const Options& options) {
    engine::Platform::SetMobile(options.mobile);
    // Must come before PrefetchAll, whose workers would otherwise start on the default folder.
    if (!options.sceneDataDir.empty()) SceneData::SetDirectory(options.sceneDataDir);
    engine::CachePath::SetDirectory(engine::CachePath::DefaultDirectory("korvell"));

    const std::filesystem::path dataDir =
        options.dataDir.empty() ? engine::Preferences::DefaultDirectory("korvell")
                               : std::filesystem::path(options.dataDir);

    // One game per data folder: a second one would overwrite the first one's saves.
    engine::InstanceLock::Result lockResult{};
    // Taken before the preferences are opened and held until Run returns. The engine, which owns
    // the preferences, lives in an inner scope, so it is gone before the lock is.
    const auto lock = engine::InstanceLock::Take(dataDir, lockResult);
    // Only this result refuses to start; with any other the game carries on.
    if (lockResult == engine::InstanceLock::Result::HeldElsewhere) {
        std::fprintf(stderr,
                     "korvell: %s: another Korvell is already running on this data folder; close it first, or "
                     "give another --data-dir\n",
                     dataDir.c_str());
        return 2;
    }

    // The window outlives the engine: the renderer frees its GL objects on the way out.
    std::unique_ptr<engine::SdlRuntime> platform;
    // Declared after the platform so that unwinding destroys the window first, the same order as
    // the explicit resets at the end. Both stay null in a headless run.
    std::unique_ptr<engine::Window> window;
    if (!options.headless) {
        // The scene's data, its sounds and the UI's font are made on workers while the window and
        // its driver load, and the mixer's libraries while the engine is set up.
        SceneData::PrefetchAll();
        AudioSetup::PrepareInBackground();
        engine::UiRenderer::PrepareFontInBackground();
        platform = std::make_unique<engine::SdlRuntime>();
        window = engine::Window::Open(engine::WindowSettings{});
        engine::MixerDevice::LoadInBackground();
    }

    {
        // The inner scope ends the engine's life before window.reset() below.
        engine::Engine engine;
        // Set before the systems and the scene exist, so whatever they read from this clock at
        // start-up is already shifted.
        engine.wallClock().SetOffset(options.clockOffset);
        std::unique_ptr<engine::Preferences> storage =
            engine::Preferences::OpenOrKeepInMemory(dataDir / "preferences.sqlite");
        // Storage that can't be written is reported but doesn't stop the game. This has to be
        // asked before the move below, which leaves the pointer null.
        if (!storage->Writable())
            std::fprintf(stderr, "korvell: %s: progress cannot be saved (%s); the game runs on and tries again\n",
                         dataDir.c_str(), storage->Problem().c_str());
        engine.SetPreferences(std::move(storage));
        SystemsSettings systems;
        systems.window = window.get();
        // Captures the options by reference, which holds because they belong to main and outlive
        // the engine.
        systems.adjustAds = [&options](engine::AdsSettings& ads) { AdjustAds(options, ads); };
        AddSystems(engine, systems);
        RegisterScenes(engine);
        // Looks the scene up by name, so the scenes must be registered first. The command line
        // accepts only the two known names.
        engine.LoadSceneNow(options.scene);

        engine::MainLoopSettings loop;
        loop.frames = options.frames;
        // Headless frames advance by a fixed step so runs repeat exactly.
        loop.fixedStep = options.headless;
        loop.stop = &g_stop;
        engine::RunMainLoop(engine, loop);
        engine::Cursor::SetBackend(nullptr);
    }
    window.reset();
    platform.reset();
    return 0;
}

// Short messages for numbers on the command line: "not a number", "must not be negative".
CLI::Validator WholeNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            long value = 0;
            // Parsing stops at the first character that doesn't fit, so "12x" leaves end short of
            // the text's end. An empty returned string means the value is accepted.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // For "1.5" the integer parse stops at the point, but the second parse as a double
            // takes all of it, giving "is not a whole number"; "abc" fails both.
            if (end != text.data() + text.size() || text.empty()) {
                double number = 0.0;
                const auto [numberEnd, numberError] = std::from_chars(text.data(), text.data() + text.size(), number);
                const bool isNumber = !text.empty() && numberEnd == text.data() + text.size() && numberError == std::errc();
                return text + (isNumber ? " is not a whole number" : " is not a number");
            }
            // An overlong run of digits is still consumed to its end, so it passes the check above
            // and is caught here.
            if (error == std::errc::result_out_of_range) return text + " is too large";
            if (value < 0) return text + " must not be negative";
            return {};
        },
        "N >= 0");
}

CLI::Validator Seconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            float value = 0.0f;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The value differs from itself only when it is NaN, which from_chars accepts as the
            // text "nan".
            if (end != text.data() + text.size() || text.empty() || error != std::errc() || value != value)
                return text + " is not a number";
            if (value < 0.0f) return text + " must not be negative";
            return {};
        },
        "seconds >= 0");
}

// What the README documents: always, never, or a fill rate from 0 to 1.
CLI::Validator AdFill() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text == "always" || text == "never") return {};
            float rate = 0.0f;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rate);
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused too.
            if (text.empty() || end != text.data() + text.size() || error != std::errc() || !(rate >= 0.0f && rate <= 1.0f))
                return text + " is not always, never or a rate from 0 to 1";
            return {};
        },
        "always|never|0..1");
}

CLI::Validator ZeroOrOne() {
    // Compares the text itself, so "01" and "true" are refused.
    return CLI::Validator(
        [](std::string& text) -> std::string { return text == "0" || text == "1" ? std::string() : text + " is not 0 or 1"; },
        "0|1");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Korvell: train your force, fight for cups, travel five worlds."};
    Options options;
    app.add_flag("--headless", options.headless, "Run without a window, sound or input devices");
    app.add_option("--frames", options.frames, "Stop after this many frames (default: run until closed)")
        ->check(WholeNumber());
    app.add_option("--data-dir", options.dataDir,
                   "Folder of the saved game (default: $XDG_DATA_HOME/korvell or ~/.local/share/korvell)");
    app.add_option("--scene-data", options.sceneDataDir, "Folder of the scene data (default: the game's data/)");
    app.add_flag("--mobile", options.mobile, "Behave as a phone: on-screen controls, the mouse acts as a finger");
    app.add_option("--ads-fill", options.adsFill,
                   "Advertisement fill: always, never, or a rate 0..1 (default: data/ads.json)")
        ->check(AdFill());
    app.add_option("--ads-load-delay", options.adsLoadDelay, "Seconds an advertisement takes to load")
        ->check(Seconds());
    app.add_option("--ads-show-seconds", options.adsShowSeconds, "Seconds an advertisement stays on screen")
        ->check(Seconds());
    app.add_option("--ads-rewarded-closable", options.adsRewardedClosable,
                   "1: a rewarded advertisement can be closed early (earning nothing), 0: it cannot")
        ->check(ZeroOrOne());
    // Has no validator, so a negative offset is accepted and moves the clock back.
    app.add_option("--clock-offset", options.clockOffset,
                   "Seconds to move the game's wall clock, e.g. 86400 for a day later (daily reward)");
    app.add_option("--scene", options.scene, "Scene to start in: Gameplay (default) or Menu")
        ->check(CLI::IsMember({std::string(GameplayScene::Name), std::string(MenuScene::Name)}));
    // On a parse error or --help this macro prints the message and returns from main, so nothing
    // below runs.
    CLI11_PARSE(app, argc, argv);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // By the time the message is printed, unwinding has already destroyed Run's engine, window and
    // lock.
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvell: %s\n", e.what());
        return 1;
    }
}
