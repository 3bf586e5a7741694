// One headless Gameplay frame with every world's bots, animals, dealers and followers live,
// against the same frame with their files left out of the data. Goal: with bots within 1.5
// times the cost without.
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/HeadlessGameplay.h"
#include "scenes/SceneData.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped data without the worlds' bots.json files.
fs::path DataWithoutBots(const fs::path& shipped) {
    const fs::path copy = fs::temp_directory_path() / ("korvell-bench-nobots-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(shipped, copy, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(copy))
        if (entry.path().filename() == "bots.json") fs::remove(entry.path());
    return copy;
}

void RunGameplay(benchmark::State& state) {
    const auto engine = StartHeadlessGameplay(120);  // past start-up: bots walking
    for (auto _ : state) engine->Step(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(engine->scene().ObjectCount());
}

void BM_GameplayFrameWithBots(benchmark::State& state) { RunGameplay(state); }

void BM_GameplayFrameWithoutBots(benchmark::State& state) {
    const fs::path shipped = SceneData::Directory();
    const fs::path copy = DataWithoutBots(shipped);
    SceneData::SetDirectory(copy);
    RunGameplay(state);
    SceneData::SetDirectory(shipped);
    fs::remove_all(copy);
}

}  // namespace

BENCHMARK(BM_GameplayFrameWithoutBots)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameplayFrameWithBots)->Unit(benchmark::kMicrosecond);
