// One frame of the real Gameplay scene, headless, with every machine, zone and enemy live.
#include <ctime>
#include <filesystem>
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

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

// The Gameplay frame as a fraction of a frame of 10,000 updating components, both timed in
// turn in the same run (CPU time), so the machine's speed drifting cancels out.
static void BM_GameplayFrameRatio(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine reference;
    for (int i = 0; i < 10000; ++i) reference.scene().CreateObject("Counter").AddComponent<Counter>();
    reference.Step(1.0f / 60.0f);
    const auto gameplay = StartHeadlessGameplay(30);
    engine::Engine& engine = *gameplay;

    constexpr int kFrames = 50;
    double game = 0.0, base = 0.0;
    for (auto _ : state) {
        double t = CpuSeconds();
        for (int i = 0; i < kFrames; ++i) engine.Step(1.0f / 60.0f);
        game += CpuSeconds() - t;
        t = CpuSeconds();
        for (int i = 0; i < kFrames; ++i) reference.Step(1.0f / 60.0f);
        base += CpuSeconds() - t;
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["gameplay_us"] = game / frames * 1e6;
    state.counters["reference_us"] = base / frames * 1e6;
    state.counters["ratio"] = base > 0.0 ? game / base : 0.0;
}
BENCHMARK(BM_GameplayFrameRatio)->Unit(benchmark::kMillisecond);
