// Start-up of the game's own executable, run as a child process.
// - `BM_HeadlessStartAndExit`: `--headless --frames 1`, start to exit. The time reported is the
//   child's CPU time (user + system), which a loaded machine disturbs far less than wall time;
//   wall time is a counter.
// - `BM_StartToFirstRenderedFrame`: on the offscreen driver, from the spawn to the moment the
//   first frame is shown (the child says so through KORVELL_FIRST_FRAME_FD, see
//   engine/Platform/FirstFrameNotice.h). The time reported is that wall time, what a player
//   waits; `cpu_ms` is the child's CPU time up to then (llvmpipe's threads included), and
//   `run_cpu_ms` / `run_wall_ms` are the whole run with its exit, the figures of earlier runs.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

std::filesystem::path GameExecutable() { return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "korvell"; }

struct ChildRun {
    double cpuSeconds = 0.0;   // the whole run
    double wallSeconds = 0.0;  // the whole run
    double firstFrameWallSeconds = -1.0;  // spawn to the first shown frame; -1: the child never said
    double firstFrameCpuSeconds = -1.0;
    bool ok = false;
};

// Reads the child's first-frame line; returns the moment it arrived, or nothing at end of file.
bool ReadFirstFrame(int descriptor, std::chrono::steady_clock::time_point& arrived, double& cpuSeconds) {
    std::string line;
    char buffer[64];
    while (line.find('\n') == std::string::npos) {
        const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    arrived = std::chrono::steady_clock::now();
    cpuSeconds = std::strtod(line.c_str(), nullptr) * 1e-6;
    return true;
}

// Runs the game with `arguments` and the extra environment `variables`; with `firstFrame` the
// child is asked to tell when its first frame is shown.
ChildRun Run(const std::vector<std::string>& arguments, std::vector<std::string> variables, bool firstFrame) {
    int notice[2] = {-1, -1};
    if (firstFrame) {
        if (::pipe2(notice, O_CLOEXEC) != 0) return {};
        ::fcntl(notice[1], F_SETFD, 0);  // only the write end goes to the child
        variables.push_back("KORVELL_FIRST_FRAME_FD=" + std::to_string(notice[1]));
    }
    std::vector<std::string> args{GameExecutable().string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env(variables);
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ChildRun run;
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    if (firstFrame) {
        ::close(notice[1]);  // the child's copy is the last: its exit ends the read
        std::chrono::steady_clock::time_point arrived;
        double cpu = 0.0;
        if (spawned && ReadFirstFrame(notice[0], arrived, cpu)) {
            run.firstFrameWallSeconds = std::chrono::duration<double>(arrived - start).count();
            run.firstFrameCpuSeconds = cpu;
        }
        ::close(notice[0]);
    }
    if (spawned) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

enum class EndPoint { Exit, FirstFrame };

// range(0): 1 keeps the cache folder of earlier runs (a player's second start), 0 starts cold.
void RunStart(benchmark::State& state, std::vector<std::string> arguments, std::vector<std::string> variables,
              EndPoint end) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("korvell-bench-start-" + std::to_string(::getpid()));
    const std::filesystem::path cache = folder / "cache";
    const bool warm = state.range(0) != 0;
    const bool firstFrame = end == EndPoint::FirstFrame;
    variables.push_back("XDG_CACHE_HOME=" + cache.string());
    arguments.push_back("--data-dir");
    arguments.push_back((folder / "save").string());
    if (warm) Run(arguments, variables, false);
    double runWall = 0.0;
    double runCpu = 0.0;
    double firstFrameCpu = 0.0;
    for (auto _ : state) {
        if (!warm) std::filesystem::remove_all(cache);
        std::filesystem::remove_all(folder / "save");
        const ChildRun run = Run(arguments, variables, firstFrame);
        if (!run.ok) {
            state.SkipWithError("the game did not exit cleanly");
            break;
        }
        if (firstFrame && run.firstFrameWallSeconds < 0.0) {
            state.SkipWithError("the game did not tell of its first frame");
            break;
        }
        state.SetIterationTime(firstFrame ? run.firstFrameWallSeconds : run.cpuSeconds);
        runWall += run.wallSeconds;
        runCpu += run.cpuSeconds;
        firstFrameCpu += run.firstFrameCpuSeconds;
    }
    std::filesystem::remove_all(folder);
    const double perRun = 1e3 / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    if (firstFrame) {
        state.counters["cpu_ms"] = benchmark::Counter(firstFrameCpu * perRun);
        state.counters["run_cpu_ms"] = benchmark::Counter(runCpu * perRun);
        state.counters["run_wall_ms"] = benchmark::Counter(runWall * perRun);
    } else {
        state.counters["wall_ms"] = benchmark::Counter(runWall * perRun);
    }
}

void BM_HeadlessStartAndExit(benchmark::State& state) {
    RunStart(state, {"--headless", "--frames", "1"}, {}, EndPoint::Exit);
}
BENCHMARK(BM_HeadlessStartAndExit)->ArgName("warm")->Arg(0)->Arg(1)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

void BM_StartToFirstRenderedFrame(benchmark::State& state) {
    RunStart(state, {"--frames", "1"}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, EndPoint::FirstFrame);
}
BENCHMARK(BM_StartToFirstRenderedFrame)->ArgName("warm")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
