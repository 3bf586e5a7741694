// A Gameplay frame with all five worlds built (one shown) against a frame with world 0 alone:
// a hidden world's objects are neither updated, drawn nor simulated, so the two stay close.
#include <filesystem>
#include <fstream>
#include <memory>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "bench/HeadlessGameplay.h"
#include "scenes/SceneData.h"
#include "scenes/WorldSetup.h"

namespace {

// A copy of the data folder whose world list stops after world 0.
std::filesystem::path OneWorldData(const std::filesystem::path& data) {
    const std::filesystem::path copy = std::filesystem::temp_directory_path() / "korvell-bench-one-world";
    std::filesystem::remove_all(copy);
    std::filesystem::copy(data, copy, std::filesystem::copy_options::recursive);
    nlohmann::json worlds = nlohmann::json::parse(std::ifstream(data / WorldSetup::WorldsFile));
    worlds["worlds"] = nlohmann::json::array({worlds["worlds"].at(0)});
    std::ofstream(copy / WorldSetup::WorldsFile) << worlds.dump();
    return copy;
}

void RunFrames(benchmark::State& state) {
    const auto engine = StartHeadlessGameplay(30);
    for (auto _ : state) engine->Step(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(engine->scene().ObjectCount());
}

void BM_GameplayFrameFiveWorldsOneShown(benchmark::State& state) { RunFrames(state); }

void BM_GameplayFrameWorld0Alone(benchmark::State& state) {
    const std::filesystem::path data = SceneData::Directory();
    SceneData::SetDirectory(OneWorldData(data));
    RunFrames(state);
    SceneData::SetDirectory(data);
}

}  // namespace

BENCHMARK(BM_GameplayFrameWorld0Alone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameplayFrameFiveWorldsOneShown)->Unit(benchmark::kMicrosecond);
