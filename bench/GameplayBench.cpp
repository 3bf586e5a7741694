// One frame of the real Gameplay scene, headless, with every machine, zone and enemy live.
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/HeadlessGameplay.h"
#include "engine/Core/Component.h"

static void BM_GameplayFrameHeadless(benchmark::State& state) {
    const auto engine = StartHeadlessGameplay(30);  // past start-up and the first fades
    for (auto _ : state) engine->Step(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(engine->scene().ObjectCount());
    state.counters["components"] = static_cast<double>(engine->scene().ComponentCount());
}
BENCHMARK(BM_GameplayFrameHeadless)->Unit(benchmark::kMicrosecond);

namespace {

// A per-frame step doing the least a real one could, for the reference frame below.
struct Counter : engine::Component {
    long long ticks = 0;
    void Update() override { ++ticks; }
};

}  // namespace

// The Gameplay frame as a fraction of a frame of 10,000 updating components, both timed in
// turn in the same run (CPU time), so the machine's speed drifting cancels out.
static void BM_GameplayFrameRatio(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine reference;
    for (int i = 0; i < 10000; ++i) reference.scene().CreateObject("Counter").AddComponent<Counter>();
    reference.Step(1.0f / 60.0f);
    const auto gameplay = StartHeadlessGameplay(30);
    const FramesInTurn frames = StepInTurn(state, *gameplay, reference);
    state.counters["gameplay_us"] = frames.subject * 1e6;
    state.counters["reference_us"] = frames.baseline * 1e6;
    state.counters["ratio"] = frames.baseline > 0.0 ? frames.subject / frames.baseline : 0.0;
}
BENCHMARK(BM_GameplayFrameRatio)->UseManualTime()->Unit(benchmark::kMicrosecond);
