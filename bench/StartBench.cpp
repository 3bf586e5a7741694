// Start-up of the game's own executable, run as a child process: a headless start and exit
// (`--headless --frames 1`) and a start to the first rendered frame on the offscreen driver.
// The time reported is the child's CPU time (user + system), which a loaded machine disturbs
// far less than wall time; wall time is a counter.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

std::filesystem::path GameExecutable() { return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "korvell"; }

struct ChildRun {
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;
    bool ok = false;
};

// Runs the game with `arguments` and the extra environment `variables`.
ChildRun Run(const std::vector<std::string>& arguments, const std::vector<std::string>& variables) {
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
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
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

// range(0): 1 keeps the cache folder of earlier runs (a player's second start), 0 starts cold.
void RunStart(benchmark::State& state, std::vector<std::string> arguments, std::vector<std::string> variables) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("korvell-bench-start-" + std::to_string(::getpid()));
    const std::filesystem::path cache = folder / "cache";
    const bool warm = state.range(0) != 0;
    variables.push_back("XDG_CACHE_HOME=" + cache.string());
    arguments.push_back("--data-dir");
    arguments.push_back((folder / "save").string());
    if (warm) Run(arguments, variables);
    double wall = 0.0;
    for (auto _ : state) {
        if (!warm) std::filesystem::remove_all(cache);
        std::filesystem::remove_all(folder / "save");
        const ChildRun run = Run(arguments, variables);
        if (!run.ok) {
            state.SkipWithError("the game did not exit cleanly");
            break;
        }
        state.SetIterationTime(run.cpuSeconds);
        wall += run.wallSeconds;
    }
    std::filesystem::remove_all(folder);
    state.counters["wall_ms"] = benchmark::Counter(wall * 1e3 / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1)));
}

void BM_HeadlessStartAndExit(benchmark::State& state) { RunStart(state, {"--headless", "--frames", "1"}, {}); }
BENCHMARK(BM_HeadlessStartAndExit)->ArgName("warm")->Arg(0)->Arg(1)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

void BM_StartToFirstRenderedFrame(benchmark::State& state) {
    RunStart(state, {"--frames", "1"}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
}
BENCHMARK(BM_StartToFirstRenderedFrame)->ArgName("warm")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
