// Start of the game to its first frame, headless, in two ways:
// - LaunchForOneFrame runs the tower program itself for one frame and times it from the launch to
//   its exit: loading the program and its libraries, setting up, the first frame and the teardown.
// - SetupToFirstFrame sets the same host program up in a fresh child process and times it to the
//   end of its first frame step, split into the setup (rooms, content, GL context, scene load)
//   and the first frame (the init scene's start: the singletons, the scene manager, the
//   interface scene asked for), and on to the frame in which the first level is active, its
//   tower generated (with the frames that took). A fresh process each time, so nothing the
//   first run loaded is warm for the next.
// Each repetition is one start; the aggregates give the median over the repetitions.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/drivers/PlayedLevel.h"
#include "app/tower/HostOptions.h"
#include "app/tower/HostProgram.h"
#include "engine/services/Log.h"

extern char** environ;

namespace {

constexpr int kStarts = 9;

using Clock = std::chrono::steady_clock;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

double Seconds(std::int64_t nanoseconds) {
    return static_cast<double>(nanoseconds) * 1e-9;
}

// A data folder of the benchmark's own, so that no start reads or writes the user's saves; made
// by the benchmark process before any child starts, removed when it exits.
struct TemporaryFolder {
    std::string path;
    TemporaryFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "tower-startup-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

const std::string& DataDir() {
    static const TemporaryFolder folder;
    return folder.path;
}

void Headless() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

void LaunchForOneFrame(benchmark::State& state) {
    Headless();
    std::vector<std::string> args = {TOWER_PROGRAM, "--headless", "--frames",   "1",
                                     "--seed",      "42",         "--data-dir", DataDir()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        const std::int64_t start = Now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot launch " TOWER_PROGRAM);
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const std::int64_t end = Now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the tower program failed");
            break;
        }
        state.SetIterationTime(Seconds(end - start));
    }
    posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(LaunchForOneFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kStarts);

struct Marks {
    std::int64_t setUp = 0;
    std::int64_t firstFrame = 0;
    // The game starts from its init scene; the first level is on screen some frames later.
    std::int64_t levelShown = 0;
    int framesToLevel = 0;
};

// In the child: the host program as main() makes it, stepped once; the marks go back through
// `out`. The child leaves without tearing down, which is not part of the start.
[[noreturn]] void StartInChild(int out) {
    engine::Log::SetConsoleEnabled(false);
    tower::HostOptions options;
    options.headless = true;
    options.frames = 1;
    options.seed = 42;
    options.dataDir = DataDir();
    Marks marks;
    tower::HostProgram program(options);
    marks.setUp = Now();
    program.StepHeadless();
    marks.firstFrame = Now();
    marks.framesToLevel = 1;
    while (tower::PlayedLevel::Find(program.GetRuntime()) == nullptr && marks.framesToLevel < 30) {
        program.StepHeadless();
        ++marks.framesToLevel;
    }
    marks.levelShown = Now();
    const bool sent = write(out, &marks, sizeof marks) == static_cast<ssize_t>(sizeof marks);
    _exit(sent ? 0 : 1);
}

void SetupToFirstFrame(benchmark::State& state) {
    Headless();
    DataDir();
    double setUp = 0.0;
    double firstFrame = 0.0;
    double levelShown = 0.0;
    double framesToLevel = 0.0;
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const std::int64_t start = Now();
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            StartInChild(pipeEnds[1]);
        }
        close(pipeEnds[1]);
        Marks marks;
        const bool received = pid > 0 && read(pipeEnds[0], &marks, sizeof marks) ==
                                             static_cast<ssize_t>(sizeof marks);
        close(pipeEnds[0]);
        int status = 0;
        if (pid > 0) waitpid(pid, &status, 0);
        if (!received) {
            state.SkipWithError("the child did not reach its first frame");
            break;
        }
        state.SetIterationTime(Seconds(marks.firstFrame - start));
        setUp += Seconds(marks.setUp - start) * 1e3;
        firstFrame += Seconds(marks.firstFrame - marks.setUp) * 1e3;
        levelShown += Seconds(marks.levelShown - start) * 1e3;
        framesToLevel += marks.framesToLevel;
    }
    state.counters["setup_ms"] = benchmark::Counter(setUp, benchmark::Counter::kAvgIterations);
    state.counters["first_frame_ms"] =
        benchmark::Counter(firstFrame, benchmark::Counter::kAvgIterations);
    state.counters["level_shown_ms"] =
        benchmark::Counter(levelShown, benchmark::Counter::kAvgIterations);
    state.counters["frames_to_level"] =
        benchmark::Counter(framesToLevel, benchmark::Counter::kAvgIterations);
}
BENCHMARK(SetupToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kStarts);

}  // namespace

BENCHMARK_MAIN();
