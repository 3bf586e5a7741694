// Cost of one Engine::Step under the loads a busy scene puts on the frame loop.
// Each iteration is one frame, so the reported time is the time per frame.

#include <cstdint>

#include <benchmark/benchmark.h>

#include "engine/Core/Component.h"
#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Scene.h"

namespace {

using namespace engine;

constexpr int kCount = 10000;
constexpr float kFrame = 1.0f / 60.0f;  // s

// A per-frame step that does the least work a real one could: a counter increment.
struct Ticker : Component {
    std::int64_t ticks = 0;
    void Update() override { ++ticks; }
};

Routine Pulse(std::int64_t& pulses) {
    for (;;) {
        co_await WaitForSeconds(0.5f);
        ++pulses;
    }
}

Routine EveryFrame(std::int64_t& frames) {
    for (;;) {
        co_await NextFrame();
        ++frames;
    }
}

// Starts a next-frame loop when it starts; has no per-frame step of its own.
struct FrameLooper : Component {
    std::int64_t frames = 0;
    void Start() override { StartRoutine(EveryFrame(frames)); }
};

void RunFrames(benchmark::State& state, Engine& engine) {
    engine.Step(kFrame);  // start steps out of the way
    for (auto _ : state) engine.Step(kFrame);
    // items/s: components or sequences handled per second.
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_StepWithUpdatingComponents(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < kCount; ++i) engine.scene().CreateObject("Ticker").AddComponent<Ticker>();
    RunFrames(state, engine);
    benchmark::DoNotOptimize(engine.scene().FindObjectOfType<Ticker>()->ticks);
}
BENCHMARK(BM_StepWithUpdatingComponents)->Unit(benchmark::kMicrosecond);

void BM_StepWithTimedSequences(benchmark::State& state) {
    Engine engine;
    Component& owner = engine.scene().CreateObject("Owner").AddComponent<Component>();
    std::int64_t pulses = 0;
    for (int i = 0; i < kCount; ++i) owner.StartRoutine(Pulse(pulses));
    RunFrames(state, engine);
    benchmark::DoNotOptimize(pulses);
}
BENCHMARK(BM_StepWithTimedSequences)->Unit(benchmark::kMicrosecond);

void BM_StepWithNextFrameLoops(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < kCount; ++i) engine.scene().CreateObject("Looper").AddComponent<FrameLooper>();
    RunFrames(state, engine);
    benchmark::DoNotOptimize(engine.scene().FindObjectOfType<FrameLooper>()->frames);
}
BENCHMARK(BM_StepWithNextFrameLoops)->Unit(benchmark::kMicrosecond);

}  // namespace
