// One frame of the real Gameplay scene, headless, with every machine, zone and enemy live.
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/Core/Engine.h"
#include "engine/Log/Log.h"
#include "engine/Storage/Preferences.h"
#include "scenes/GameplayScene.h"
#include "scenes/Scenes.h"
#include "scenes/Systems.h"

static void BM_GameplayFrameHeadless(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine engine;
    engine.SetPreferences(std::make_unique<engine::Preferences>(":memory:"));
    AddSystems(engine, SystemsSettings::Headless());
    RegisterScenes(engine);
    engine.LoadSceneNow(GameplayScene::Name);
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60.0f);  // past start-up and the first fades
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(engine.scene().ObjectCount());
    state.counters["components"] = static_cast<double>(engine.scene().ComponentCount());
}
BENCHMARK(BM_GameplayFrameHeadless)->Unit(benchmark::kMicrosecond);
