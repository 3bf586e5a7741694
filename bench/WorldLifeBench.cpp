// One headless Gameplay frame with every world's bots, animals, dealers and followers live,
// against the same frame with their files left out of the data (goal: with bots within 1.5
// times the cost without); and the frame with 0 to 200 navigating bots in the shown world,
// timed in turn with none there, for what each bot costs.
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "bench/HeadlessGameplay.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWorld0Bots = "worlds/World0/bots.json";

void RunGameplay(benchmark::State& state) {
    const auto engine = StartHeadlessGameplay(120);  // past start-up: bots walking
    for (auto _ : state) engine->Step(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(engine->scene().ObjectCount());
}

void BM_GameplayFrameWithBots(benchmark::State& state) { RunGameplay(state); }

void BM_GameplayFrameWithoutBots(benchmark::State& state) {
    const DataCopy copy("nobots");
    for (const auto& entry : fs::recursive_directory_iterator(copy.path()))
        if (entry.path().filename() == "bots.json") fs::remove(entry.path());
    RunGameplay(state);
}

// World 0's bots replaced by `count` of them, each like one of the shipped ones in turn, standing
// in rows over the bots' end of the world.
void SetWorld0Bots(const DataCopy& copy, int count) {
    nlohmann::json document = copy.Read(kWorld0Bots);
    nlohmann::json kept = nlohmann::json::array();
    nlohmann::json shipped = nlohmann::json::array();
    for (const nlohmann::json& entry : document["objects"])
        (entry.value("kind", "") == "bot" ? shipped : kept).push_back(entry);
    for (int i = 0; i < count; ++i) {
        nlohmann::json bot = shipped.at(static_cast<std::size_t>(i) % shipped.size());
        bot["name"] = "SweepBot" + std::to_string(i);
        bot["position"] = {-19.0 - 1.6 * (i % 10), 0.0, -2.0 + 1.6 * (i / 10)};
        kept.push_back(bot);
    }
    document["objects"] = kept;
    copy.Write(kWorld0Bots, document);
}

void BM_GameplayFrameBots(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const FramesInTurn frames = StepEditedInTurn(state, count, 0, 120, SetWorld0Bots).frames;
    state.counters["no_bots_us"] = frames.baseline * 1e6;
    // What each bot adds to the frame.
    state.counters["us_per_bot"] = count > 0 ? (frames.subject - frames.baseline) / count * 1e6 : 0.0;
}

}  // namespace

BENCHMARK(BM_GameplayFrameWithoutBots)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameplayFrameWithBots)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameplayFrameBots)
    ->Arg(0)->Arg(25)->Arg(50)->Arg(100)->Arg(200)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
