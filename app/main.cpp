// The game's executable: command line, storage, and the main loop.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include <CLI/CLI.hpp>

#include "engine/Ads/AdsSettingsJson.h"
#include "engine/Core/Engine.h"
#include "engine/Log/Log.h"
#include "engine/Platform/Cursor.h"
#include "engine/Platform/Platform.h"
#include "engine/Platform/SdlRuntime.h"
#include "engine/Platform/Window.h"
#include "engine/Storage/Preferences.h"
#include "scenes/GameplayScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SceneData.h"
#include "scenes/Scenes.h"
#include "scenes/Systems.h"

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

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
    if (options.adsLoadDelay >= 0.0f) ads.loadDelaySeconds = options.adsLoadDelay;
    if (options.adsShowSeconds >= 0.0f) ads.showSeconds = options.adsShowSeconds;
    if (options.adsRewardedClosable >= 0) ads.rewardedClosableEarly = options.adsRewardedClosable != 0;
}

int Run(const Options& options) {
    engine::Platform::SetMobile(options.mobile);
    if (!options.sceneDataDir.empty()) SceneData::SetDirectory(options.sceneDataDir);

    const std::filesystem::path dataDir =
        options.dataDir.empty() ? engine::Preferences::DefaultDirectory("korvell")
                               : std::filesystem::path(options.dataDir);

    // The window outlives the engine: the renderer frees its GL objects on the way out.
    std::unique_ptr<engine::SdlRuntime> platform;
    std::unique_ptr<engine::Window> window;
    if (!options.headless) {
        platform = std::make_unique<engine::SdlRuntime>();
        window = engine::Window::Open(engine::WindowSettings{});
    }

    {
        engine::Engine engine;
        engine.wallClock().SetOffset(options.clockOffset);
        engine.SetPreferences(std::make_unique<engine::Preferences>(dataDir / "preferences.sqlite"));
        SystemsSettings systems;
        systems.window = window.get();
        systems.adjustAds = [&options](engine::AdsSettings& ads) { AdjustAds(options, ads); };
        AddSystems(engine, systems);
        RegisterScenes(engine);
        engine.LoadSceneNow(options.scene);

        if (options.headless) {
            // Headless frames advance by a fixed step so runs repeat exactly.
            constexpr float Step = 1.0f / 60.0f;
            for (long frame = 0; !g_stop && !engine.QuitRequested() && (options.frames < 0 || frame < options.frames);
                 ++frame) {
                engine.Step(Step);
                if (options.frames < 0) std::this_thread::sleep_for(std::chrono::microseconds(16667));
            }
        } else {
            using Clock = std::chrono::steady_clock;
            auto last = Clock::now();
            for (long frame = 0; !g_stop && !engine.QuitRequested() && (options.frames < 0 || frame < options.frames);
                 ++frame) {
                const auto now = Clock::now();
                engine.Step(std::chrono::duration<float>(now - last).count());
                last = now;
            }
        }
        engine::Cursor::SetBackend(nullptr);
    }
    window.reset();
    platform.reset();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Korvell: train your force, fight for cups, travel five worlds."};
    Options options;
    app.add_flag("--headless", options.headless, "Run without a window, sound or input devices");
    app.add_option("--frames", options.frames, "Stop after this many frames (default: run until closed)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", options.dataDir,
                   "Folder of the saved game (default: $XDG_DATA_HOME/korvell or ~/.local/share/korvell)");
    app.add_option("--scene-data", options.sceneDataDir, "Folder of the scene data (default: the game's data/)");
    app.add_flag("--mobile", options.mobile, "Behave as a phone: on-screen controls, the mouse acts as a finger");
    app.add_option("--ads-fill", options.adsFill,
                   "Advertisement fill: always, never, or a rate 0..1 (default: data/ads.json)");
    app.add_option("--ads-load-delay", options.adsLoadDelay, "Seconds an advertisement takes to load")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--ads-show-seconds", options.adsShowSeconds, "Seconds an advertisement stays on screen")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--ads-rewarded-closable", options.adsRewardedClosable,
                   "1: a rewarded advertisement can be closed early (earning nothing), 0: it cannot")
        ->check(CLI::Range(0, 1));
    app.add_option("--clock-offset", options.clockOffset,
                   "Seconds to move the game's wall clock, e.g. 86400 for a day later (daily reward)");
    app.add_option("--scene", options.scene, "Scene to start in: Gameplay (default) or Menu")
        ->check(CLI::IsMember({std::string(GameplayScene::Name), std::string(MenuScene::Name)}));
    CLI11_PARSE(app, argc, argv);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvell: %s\n", e.what());
        return 1;
    }
}
