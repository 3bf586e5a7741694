// Peak memory of the game over 600 rendered frames on the offscreen GL driver.
//
// The figure is the high-water mark of the resident set (VmHWM) read by the game's own process,
// never a child's ru_maxrss: that one also counts the pages of the process that started it. So
// each run is this benchmark program started again (fork and exec, a fresh address space) with
// KORVELL_MEMORY_PIPE set: it then registers only the run below, plays the Gameplay scene for
// 600 frames in a window and writes its figures to the pipe.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Core/Engine.h"
#include "engine/Log/Log.h"
#include "engine/Platform/CachePath.h"
#include "engine/Platform/Cursor.h"
#include "engine/Platform/Sdl/SdlRuntime.h"
#include "engine/Platform/Sdl/Window.h"
#include "engine/Storage/Preferences.h"
#include "scenes/GameplayScene.h"
#include "scenes/Scenes.h"
#include "scenes/Systems.h"

extern char** environ;

namespace {

constexpr const char* kPipeVariable = "KORVELL_MEMORY_PIPE";
constexpr long kFrames = 600;

// A line "<key>: <n> kB" of /proc/self/status, in MB; 0 when missing.
double StatusMegabytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::strtod(line.c_str() + prefix.size(), nullptr) / 1024.0;
    return 0.0;
}

// What one run measured, in MB.
struct MemoryFigures {
    double peak = 0.0;        // VmHWM after the last frame
    double loaded = 0.0;      // resident after the scene is built, before the first frame
    double firstFrame = 0.0;  // resident after the first frame
    double midway = 0.0;      // resident after half the frames
    double last = 0.0;        // resident after the last frame
};

// The run in the started program: the game as app/main.cpp runs it, with a window on the
// offscreen driver, stepped at a fixed 1/60 s.
void MemoryRun(benchmark::State& state) {
    const int pipe = std::atoi(std::getenv(kPipeVariable));
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::CachePath::SetDirectory(engine::CachePath::DefaultDirectory("korvell"));
    MemoryFigures figures;
    for (auto _ : state) {
        engine::SdlRuntime platform;
        std::unique_ptr<engine::Window> window = engine::Window::Open(engine::WindowSettings{.vsync = false});
        {
            engine::Engine engine;
            engine.SetPreferences(std::make_unique<engine::Preferences>(":memory:"));
            SystemsSettings systems;
            systems.window = window.get();
            AddSystems(engine, systems);
            RegisterScenes(engine);
            engine.LoadSceneNow(GameplayScene::Name);
            figures.loaded = StatusMegabytes("VmRSS");
            for (long frame = 1; frame <= kFrames; ++frame) {
                engine.Step(1.0f / 60.0f);
                if (frame == 1) figures.firstFrame = StatusMegabytes("VmRSS");
                if (frame == kFrames / 2) figures.midway = StatusMegabytes("VmRSS");
            }
            figures.last = StatusMegabytes("VmRSS");
            figures.peak = StatusMegabytes("VmHWM");
            engine.NotifyQuit();
            engine::Cursor::SetBackend(nullptr);
        }
    }
    if (::write(pipe, &figures, sizeof figures) != static_cast<ssize_t>(sizeof figures)) state.SkipWithError("pipe");
}

// Starts this program again for one run; false when it fails.
bool RunInFreshProcess(const std::filesystem::path& cache, MemoryFigures& figures) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    std::vector<std::string> env{std::string(kPipeVariable) + "=" + std::to_string(fds[1]),
                                 "XDG_CACHE_HOME=" + cache.string(), "SDL_VIDEODRIVER=offscreen",
                                 "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--benchmark_filter=^MemoryRun/";
    char* argv[] = {self.data(), filter.data(), nullptr};

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    bool ok = pid > 0 && ::read(fds[0], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    ::close(fds[0]);
    int status = 0;
    if (pid > 0) ok = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
    return ok;
}

// A player's second start: the clip and navigation caches are filled by a first run.
void BM_PeakMemoryOver600RenderedFrames(benchmark::State& state) {
    const std::filesystem::path cache =
        std::filesystem::temp_directory_path() / ("korvell-bench-memory-" + std::to_string(::getpid()));
    MemoryFigures figures;
    if (!RunInFreshProcess(cache, figures)) {
        state.SkipWithError("the game's run failed (no offscreen GL 3.3 context?)");
        std::filesystem::remove_all(cache);
        return;
    }
    MemoryFigures sum;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!RunInFreshProcess(cache, figures)) {
            state.SkipWithError("the game's run failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        sum.peak += figures.peak;
        sum.loaded += figures.loaded;
        sum.firstFrame += figures.firstFrame;
        sum.midway += figures.midway;
        sum.last += figures.last;
    }
    std::filesystem::remove_all(cache);
    const double runs = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["peak_MB"] = sum.peak / runs;
    state.counters["loaded_MB"] = sum.loaded / runs;
    state.counters["first_frame_MB"] = sum.firstFrame / runs;
    // Resident growth over the second half of the run: near 0 when nothing piles up.
    state.counters["growth_MB"] = (sum.last - sum.midway) / runs;
}

// The started program runs only its own part; a normal run only the measuring part.
const bool kRegistered = [] {
    if (std::getenv(kPipeVariable))
        benchmark::RegisterBenchmark("MemoryRun", MemoryRun)->Iterations(1);
    else
        benchmark::RegisterBenchmark("BM_PeakMemoryOver600RenderedFrames", BM_PeakMemoryOver600RenderedFrames)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    return true;
}();

}  // namespace
