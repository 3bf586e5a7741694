// The real Gameplay scene on a headless engine with in-memory storage, for the benchmarks that
// time its frame; edited copies of the data folder; engines timed in turn.
#pragma once

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/Core/Engine.h"
#include "engine/Log/Log.h"
#include "engine/Storage/Preferences.h"
#include "scenes/GameplayScene.h"
#include "scenes/SceneData.h"
#include "scenes/Scenes.h"
#include "scenes/Systems.h"

// Loads the scene from the current data folder and steps `warmupFrames` frames of 1/60 s, past
// start-up, so the timed frames are those of play.
inline std::unique_ptr<engine::Engine> StartHeadlessGameplay(int warmupFrames) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    auto engine = std::make_unique<engine::Engine>();
    engine->SetPreferences(std::make_unique<engine::Preferences>(":memory:"));
    AddSystems(*engine, SystemsSettings::Headless());
    RegisterScenes(*engine);
    engine->LoadSceneNow(GameplayScene::Name);
    for (int i = 0; i < warmupFrames; ++i) engine->Step(1.0f / 60.0f);
    return engine;
}

// A copy of the data folder in use (the shipped one, or another copy) for a benchmark to edit,
// read by the scene while it lives; the folder before it is back and the copy gone when it goes.
class DataCopy {
public:
    explicit DataCopy(const std::string& name)
        : _previous(SceneData::Directory()),
          _path(std::filesystem::temp_directory_path() /
                ("korvell-bench-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(Made()++))) {
        std::filesystem::remove_all(_path);
        std::filesystem::copy(_previous, _path, std::filesystem::copy_options::recursive);
        SceneData::SetDirectory(_path);
    }
    ~DataCopy() {
        SceneData::SetDirectory(_previous);
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    const std::filesystem::path& path() const { return _path; }
    nlohmann::json Read(const std::filesystem::path& file) const { return nlohmann::json::parse(std::ifstream(_path / file)); }
    void Write(const std::filesystem::path& file, const nlohmann::json& document) const {
        std::ofstream(_path / file) << document.dump();
    }

private:
    // Copies made so far: each gets a folder of its own, as scene data is cached by path.
    static int& Made() {
        static int made = 0;
        return made;
    }

    std::filesystem::path _previous;
    std::filesystem::path _path;
};

// The CPU time of this process (s): others' load on the machine does not count.
inline double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU time per frame (s) of two engines stepped in turn, so the machine's speed drifting
// cancels out of their ratio or difference.
struct FramesInTurn {
    double subject = 0.0;
    double baseline = 0.0;
};

// Each iteration steps `subject`, then `baseline`, `frames` frames of 1/60 s each; the
// iteration's manual time is the subject's CPU time for its frames.
inline FramesInTurn StepInTurn(benchmark::State& state, engine::Engine& subject, engine::Engine& baseline,
                               int frames = 50) {
    double subjectTime = 0.0, baselineTime = 0.0;
    for (auto _ : state) {
        double t = CpuSeconds();
        for (int i = 0; i < frames; ++i) subject.Step(1.0f / 60.0f);
        const double spent = CpuSeconds() - t;
        subjectTime += spent;
        state.SetIterationTime(spent);
        t = CpuSeconds();
        for (int i = 0; i < frames; ++i) baseline.Step(1.0f / 60.0f);
        baselineTime += CpuSeconds() - t;
    }
    const double total = static_cast<double>(state.iterations()) * frames;
    return {subjectTime / total, baselineTime / total};
}

// The scene started on a copy of the data edited by `edit(copy, count)`, timed in turn with the
// scene started on a copy of that copy edited by `edit(copy, baselineCount)`.
struct EditedInTurn {
    FramesInTurn frames;
    std::size_t objects = 0;  // in the edited scene
};

template <class Edit>
EditedInTurn StepEditedInTurn(benchmark::State& state, int count, int baselineCount, int warmupFrames, Edit edit) {
    const DataCopy edited("edited");
    edit(edited, count);
    const auto engine = StartHeadlessGameplay(warmupFrames);
    const DataCopy baseline("baseline");
    edit(baseline, baselineCount);
    const auto reference = StartHeadlessGameplay(warmupFrames);
    const FramesInTurn frames = StepInTurn(state, *engine, *reference);
    return {frames, engine->scene().ObjectCount()};
}
