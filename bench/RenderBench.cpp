// Cost of drawing one frame of a small world: a ground plane, 200 boxes and spheres, a sun
// and a camera, at 1280 x 720 in an offscreen GL context.
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/Core/Engine.h"
#include "engine/Platform/Sdl/Window.h"
#include "engine/Render/Camera.h"
#include "engine/Render/DrawList.h"
#include "engine/Render/Light.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/RenderSystem.h"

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

}  // namespace
