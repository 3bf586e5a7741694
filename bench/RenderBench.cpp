// Cost of drawing one frame at 1280 x 720 in an offscreen GL context: of a small world (a
// ground plane, 200 boxes and spheres, a sun and a camera), and of the real Gameplay scene with
// every world, bot and panel live, beside the same geometry drawn unlit.
//
// The software rasteriser runs threads of its own, so besides the wall time ("Time") and the
// main thread's CPU time ("CPU") the Gameplay figures count the whole process's CPU time.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/Core/Engine.h"
#include "engine/Log/Log.h"
#include "engine/Storage/Preferences.h"
#include "engine/UI/Canvas.h"
#include "engine/Platform/Sdl/Window.h"
#include "engine/Render/Camera.h"
#include "engine/Render/DrawList.h"
#include "engine/Render/Light.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/RenderSystem.h"
#include "scenes/GameplayScene.h"
#include "scenes/Scenes.h"
#include "scenes/Systems.h"
#include "src/DailyRewards/DailyReward.h"
#include "src/Tutorial/ControlTutorial.h"

namespace {

using namespace engine;

// One window for every benchmark here; null (with the reason) when no context can be made.
Window* SharedWindow(std::string& reason) {
    static std::string failure;
    static std::unique_ptr<Window> window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        try {
            return Window::Open({.title = "bench", .width = 1280, .height = 720, .hidden = true, .vsync = false});
        } catch (const std::exception& e) {
            failure = e.what();
            return std::unique_ptr<Window>();
        }
    }();
    reason = failure;
    return window.get();
}

// `count` boxes and spheres in a grid on a ground plane, seen from above and behind.
void BuildWorld(Scene& scene, int count) {
    GameObject& camera = scene.CreateObject("Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0.0f, 12.0f, -20.0f});
    camera.transform().SetEulerAngles({30.0f, 0.0f, 0.0f});
    camera.AddComponent<Camera>();
    scene.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50.0f, -30.0f, 0.0f});

    MeshRenderer& ground = scene.CreateObject("Ground").AddComponent<MeshRenderer>(PrimitiveMesh::Plane);
    ground.transform().SetLocalScale({200.0f, 1.0f, 200.0f});
    ground.castShadow = false;
    ground.receiveShadows = true;

    for (int i = 0; i < count; ++i) {
        const PrimitiveMesh mesh = i % 2 == 0 ? PrimitiveMesh::Box : PrimitiveMesh::Sphere;
        const glm::vec4 color{0.3f + 0.003f * i, 0.5f, 0.8f - 0.003f * i, 1.0f};
        MeshRenderer& shape = scene.CreateObject("Shape").AddComponent<MeshRenderer>(mesh, color);
        shape.transform().SetPosition({-28.0f + 4.0f * (i % 15), 0.5f + (i % 3), 4.0f * (i / 15)});
    }
}

void RenderFrame(benchmark::State& state) {
    std::string reason;
    Window* window = SharedWindow(reason);
    if (!window) {
        state.SkipWithError(("no offscreen GL 3.3 context: " + reason).c_str());
        return;
    }
    Engine engine;
    RenderSystem& render = engine.AddSystem(std::make_unique<RenderSystem>(window));
    render.settings.shadows = state.range(0) != 0;
    render.settings.fog = true;
    BuildWorld(engine.scene(), 200);

    for (auto _ : state) {
        render.OnRender(engine);
        window->WaitForGpu();  // count the GPU's share, not just the queuing
    }
    state.counters["drawCalls"] = static_cast<double>(render.Stats().drawCalls);
    state.counters["triangles"] = static_cast<double>(render.Stats().triangles);
}
BENCHMARK(RenderFrame)->ArgName("shadows")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The CPU side alone: gathering renderers into batches and finding each shadow's ground.
void BuildDrawList(benchmark::State& state) {
    Engine engine;
    BuildWorld(engine.scene(), static_cast<int>(state.range(0)));
    RenderSettings settings;
    DrawList list;
    for (auto _ : state) {
        list.Build(engine.scene(), settings);
        benchmark::DoNotOptimize(list.Instances().data());
    }
}
BENCHMARK(BuildDrawList)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Which panels a Gameplay frame shows.
enum class Panels {
    None,   // every canvas off: the 3D pass alone
    Fresh,  // as a fresh game opens: the daily reward panel over a full-screen dim
    Play,   // as in play: the reward claimed, the controls pages turned; the HUD, the hint, the labels
};

// Claims the daily reward and turns the controls tutorial's pages, as a new player does first.
void CloseStartPanels(Engine& engine) {
    for (DailyReward* reward : engine.scene().FindObjectsOfType<DailyReward>()) reward->Claim();
    engine.Step(1.0f / 60.0f);
    for (ControlTutorial* tutorial : engine.scene().FindObjectsOfType<ControlTutorial>()) {
        // It opens a moment after the reward is claimed.
        for (int i = 0; i < 120 && !tutorial->_tutorialPanel->ActiveInHierarchy(); ++i) engine.Step(1.0f / 60.0f);
        for (int page = 0; page < 10 && tutorial->_tutorialPanel->ActiveInHierarchy(); ++page) {
            tutorial->_nextButton->onClick.Raise();
            engine.Step(1.0f / 60.0f);
        }
    }
    for (int i = 0; i < 300; ++i) engine.Step(1.0f / 60.0f);  // past the first toasts
}

// The real Gameplay scene drawing into the shared window, stepped past start-up and the first
// fades, showing `panels`. Null, with the benchmark skipped, when there is no GL context.
std::unique_ptr<Engine> StartGameplay(benchmark::State& state, Panels panels, Window*& window) {
    std::string reason;
    window = SharedWindow(reason);
    if (!window) {
        state.SkipWithError(("no offscreen GL 3.3 context: " + reason).c_str());
        return nullptr;
    }
    Log::SetConsoleLevel(LogLevel::Error);
    auto engine = std::make_unique<Engine>();
    engine->SetPreferences(std::make_unique<Preferences>(":memory:"));
    SystemsSettings systems = SystemsSettings::Headless();
    systems.window = window;
    AddSystems(*engine, systems);
    RegisterScenes(*engine);
    engine->LoadSceneNow(GameplayScene::Name);
    for (int i = 0; i < 30; ++i) engine->Step(1.0f / 60.0f);
    if (panels == Panels::Play) CloseStartPanels(*engine);
    if (panels == Panels::None) {
        for (Canvas* canvas : engine->scene().FindObjectsOfType<Canvas>()) canvas->SetEnabled(false);
        engine->Step(1.0f / 60.0f);  // the UI frame is built once a frame: build one without them
    }
    return engine;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Wall and process CPU time of frames drawn one way.
struct FrameCost {
    double wall = 0.0;
    double cpu = 0.0;
    int frames = 0;
};

// Draws one whole frame (3D pass, panels, swap) and waits until the GPU has finished it.
void DrawFrame(Engine& engine, RenderSystem& render, Window& window, FrameCost& cost) {
    const double wall = WallSeconds();
    const double cpu = ProcessCpuSeconds();
    render.OnRender(engine);
    window.WaitForGpu();
    cost.wall += WallSeconds() - wall;
    cost.cpu += ProcessCpuSeconds() - cpu;
    ++cost.frames;
}

// One frame of the Gameplay scene, lit as the game shows it (unlit:0) or with every surface
// in its plain colour (unlit:1), with the panels of a fresh game (panels:1), the 3D pass alone
// (panels:0), or the panels of play (panels:2: HUD, tutorial hint, world labels).
void RenderGameplayFrame(benchmark::State& state) {
    Window* window = nullptr;
    const auto engine = StartGameplay(state, static_cast<Panels>(state.range(1)), window);
    if (!engine) return;
    RenderSystem& render = *engine->GetSystem<RenderSystem>();
    render.settings.unlit = state.range(0) != 0;
    FrameCost cost;
    for (auto _ : state) DrawFrame(*engine, render, *window, cost);
    state.counters["processCpuMs"] = cost.cpu / cost.frames * 1e3;
    state.counters["drawCalls"] = static_cast<double>(render.Stats().drawCalls);
    state.counters["triangles"] = static_cast<double>(render.Stats().triangles);
    state.counters["renderers"] = static_cast<double>(render.Stats().renderers);
    state.counters["culled"] = static_cast<double>(render.Stats().culled);
    state.counters["shadowCasters"] = static_cast<double>(render.Stats().shadowCasters);
}
BENCHMARK(RenderGameplayFrame)
    ->ArgNames({"unlit", "panels"})
    ->ArgsProduct({{0, 1}, {1, 0, 2}})
    ->Unit(benchmark::kMillisecond);

// Frames of the game loop as the game runs them: each steps the scene (the UI is laid out anew)
// and draws it, and the driver finishes a frame while the next one is stepped and queued (the
// window keeps one frame in flight). Panels as in RenderGameplayFrame; "processCpuMs" per frame.
void RenderGameplayLoopFrame(benchmark::State& state) {
    Window* window = nullptr;
    const auto engine = StartGameplay(state, static_cast<Panels>(state.range(0)), window);
    if (!engine) return;
    window->WaitForGpu();
    const double cpu = ProcessCpuSeconds();
    for (auto _ : state) engine->Step(1.0f / 60.0f);
    window->WaitForGpu();
    state.counters["processCpuMs"] = (ProcessCpuSeconds() - cpu) / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(RenderGameplayLoopFrame)->ArgName("panels")->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// The lit Gameplay frame against the same geometry drawn unlit, frames taken in turn so the
// machine's speed drifting cancels out: "ratio" is lit wall time over unlit wall time, and
// "cpuRatio" the same for the process's CPU time. Panels as in RenderGameplayFrame.
void RenderGameplayFrameVersusUnlit(benchmark::State& state) {
    Window* window = nullptr;
    const auto engine = StartGameplay(state, static_cast<Panels>(state.range(0)), window);
    if (!engine) return;
    RenderSystem& render = *engine->GetSystem<RenderSystem>();
    FrameCost lit, unlit;
    for (auto _ : state) {
        render.settings.unlit = false;
        DrawFrame(*engine, render, *window, lit);
        render.settings.unlit = true;
        DrawFrame(*engine, render, *window, unlit);
    }
    state.counters["litMs"] = lit.wall / lit.frames * 1e3;
    state.counters["unlitMs"] = unlit.wall / unlit.frames * 1e3;
    state.counters["litCpuMs"] = lit.cpu / lit.frames * 1e3;
    state.counters["unlitCpuMs"] = unlit.cpu / unlit.frames * 1e3;
    state.counters["ratio"] = unlit.wall > 0.0 ? lit.wall / unlit.wall : 0.0;
    state.counters["cpuRatio"] = unlit.cpu > 0.0 ? lit.cpu / unlit.cpu : 0.0;
}
BENCHMARK(RenderGameplayFrameVersusUnlit)->ArgName("panels")->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);


}  // namespace
