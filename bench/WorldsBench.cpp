// The Gameplay frame with the first 1 to 5 worlds built (world 0 shown), timed in turn with world
// 0 alone: a hidden world's objects are neither updated, drawn nor simulated, so what each added
// world costs the frame stays near nothing.
#include <memory>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "bench/HeadlessGameplay.h"
#include "scenes/WorldSetup.h"

namespace {

// Cuts the copy's world list after its first `count` worlds.
void KeepWorlds(const DataCopy& copy, int count) {
    nlohmann::json worlds = copy.Read(WorldSetup::WorldsFile);
    nlohmann::json& list = worlds["worlds"];
    list.erase(list.begin() + count, list.end());
    copy.Write(WorldSetup::WorldsFile, worlds);
}

void BM_GameplayFrameWorlds(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const EditedInTurn run = StepEditedInTurn(state, count, 1, 30, KeepWorlds);
    const FramesInTurn& frames = run.frames;
    state.counters["objects"] = static_cast<double>(run.objects);
    state.counters["world0_alone_us"] = frames.baseline * 1e6;
    // What each world beyond the first adds to the frame.
    state.counters["us_per_added_world"] = count > 1 ? (frames.subject - frames.baseline) / (count - 1) * 1e6 : 0.0;
}

}  // namespace

BENCHMARK(BM_GameplayFrameWorlds)->DenseRange(1, 5)->Iterations(60)->UseManualTime()->Unit(benchmark::kMicrosecond);
