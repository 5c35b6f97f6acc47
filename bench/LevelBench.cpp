// The running game's cost, with the autoplay bot playing through the real scenes, templates
// and content:
//
//   BM_LevelFrameHeadless   a frame of a level in full swing, headless (as the headless program
//                           runs it): frames per second, heap allocations per frame once the
//                           pools are warm, and the draw calls the renderer batched
//   BM_LevelStart           building a level at scene start: the scene, the plan and the
//                           first platforms with their pieces, up to the first frame
//   BM_LevelFrameWindow     the same level drawn in a 540 x 960 window (needs a display), with
//                           4x multisampling (samples:4, as the program draws) and without
//                           (samples:0): the cost of the smoothed edges
//   BM_TwentyLevelsPeakMemory  the peak memory of the program playing 20 levels headless
//   BM_TwentyLevelsAllocations  the bot playing 20 levels headless with the program's seed:
//                           how many frames allocate (malloc, calloc, realloc, aligned, any
//                           operator new), counted from 1 s into each level's play to its end
//                           (bench/allocations prints it; TARNWICK_ALLOC_TRACE=1 writes each
//                           such allocation's call stack to stderr)
//
// The window benchmark needs a display; run it under Xvfb with Mesa's software renderer:
//   Xvfb :9 -screen 0 540x960x24 &
//   DISPLAY=:9 LIBGL_ALWAYS_SOFTWARE=1 build/bench/tarnwick_bench --benchmark_filter=Level

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ProgramPath.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Harness.h"
#include "engine/physics/BulletHeap.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/Renderer.h"
#include "game/level/IngameManager.h"
#include "harness/AutoplayBot.h"
#include "harness/HeadlessGame.h"
#include "harness/LevelReporter.h"
#include "harness/TestingLevelOption.h"

extern char** environ;

namespace {

using Tarnwick::HeadlessGame;

// Level 10 lasts 30 to 40 s: the bot plays it once to its end, so the pools hold what a level
// needs, then kWarmFrames into the next play of it, and the measured frames all fall inside
// that second play.
constexpr int kLevel = 10;
constexpr int kWarmFrames = 300;
constexpr int kMeasuredFrames = 1200;
constexpr int kWindowFrames = 600;
constexpr int kMaxFirstPlayFrames = 60 * 120;

class WarmLevel {
public:
    explicit WarmLevel(HeadlessGame& game) : game_(game), option_(kLevel) {
        game_.Engine().AddSystem(option_);
        Tarnwick::AutoplayBot& bot = game_.StartAutoplay(0, nullptr);
        for (int frame = 0; frame < kMaxFirstPlayFrames && !SecondPlayStarted(bot); ++frame) {
            game_.Step();
        }
        for (int frame = 0; frame < kWarmFrames; ++frame) {
            game_.Step();
        }
    }
    ~WarmLevel() { game_.Engine().RemoveSystem(option_); }

private:
    static bool SecondPlayStarted(const Tarnwick::AutoplayBot& bot) {
        const Tarnwick::IngameManager* level = Tarnwick::IngameManager::Instance();
        return bot.Reporter().LevelsEnded() >= 1 && level != nullptr &&
               level->IngameState() == Tarnwick::IngameState::Ingame_Playing;
    }

    HeadlessGame& game_;
    Tarnwick::TestingLevelOption option_;
};

void BM_LevelFrameHeadless(benchmark::State& state) {
    HeadlessGame game(1, std::make_unique<engine::HeadlessRenderBackend>());
    WarmLevel level(game);
    bench::AllocationScope allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        game.Step();
        ++frames;
    }
    // Read before the counters are filled in: each new counter allocates.
    const auto allocated = static_cast<double>(allocations.Count());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] = allocated / static_cast<double>(frames);
    state.counters["draw_calls"] = game.Renderer()->DrawCallsLastFrame();
}
BENCHMARK(BM_LevelFrameHeadless)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(3);

void BM_LevelStart(benchmark::State& state) {
    HeadlessGame game(1, std::make_unique<engine::HeadlessRenderBackend>());
    game.Harness().LoadScene("Ingame");
    game.Step();
    for (auto _ : state) {
        game.Harness().LoadScene("Ingame");
        game.Step();
    }
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMillisecond);

void BM_LevelFrameWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under Xvfb (see the top of LevelBench.cpp)");
        return;
    }
    const int samples = static_cast<int>(state.range(0));
    auto window = engine::DesktopWindow::Open({540, 960, "Tarnwick bench", false, samples});
    if (!window) {
        state.SkipWithError("could not open a window");
        return;
    }
    if (window->Samples() != samples) {
        state.SkipWithError("the display does not give the samples asked for");
        return;
    }
    {
        engine::DesktopWindow* shown = window.get();
        HeadlessGame game(
            1, std::make_unique<engine::GlRenderBackend>([shown] { shown->SwapBuffers(); }));
        WarmLevel level(game);
        int drawCalls = 0;
        for (auto _ : state) {
            game.Step();
            drawCalls = std::max(drawCalls, game.Renderer()->DrawCallsLastFrame());
        }
        state.counters["draw_calls_max"] = drawCalls;
        state.counters["draw_calls"] = game.Renderer()->DrawCallsLastFrame();
    }
}
BENCHMARK(BM_LevelFrameWindow)
    ->ArgName("samples")
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kWindowFrames);

// The high-water mark of a process's resident memory (VmHWM), in kB; 0 once it has exited.
long PeakResidentKb(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

// The program as a player's machine runs it headless, in a child process. Its peak resident
// memory is read from the kernel's high-water mark while it runs (the last reading before it
// exits): the rusage of waited-for children would also count this benchmark's own memory,
// which the child shares until it starts the program.
void BM_TwentyLevelsPeakMemory(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tarnwick-bench-" + std::to_string(getpid()));
    std::string dataDir = data.string();
    long peakKb = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const char* program = tarnwick_build::kProgram;
        std::vector<std::string> words = {program,      "--headless", "--scene", "Ingame",
                                          "--autoplay", "--levels",   "20",      "--seed",
                                          "1",          "--data-dir", dataDir};
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        int status = 0;
        pid_t ended = 0;
        while (spawned == 0 && (ended = waitpid(child, &status, WNOHANG)) == 0) {
            peakKb = std::max(peakKb, PeakResidentKb(child));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (spawned != 0 || ended != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not run to its end");
            break;
        }
    }
    std::filesystem::remove_all(data);
    state.counters["peak_mb"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_TwentyLevelsPeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

// The frames of a level that count: those the level is being played in (not waiting on the
// revive screen), from its 61st such frame (1 s) to the one in which it is won or lost. A
// frame that starts or ends outside play, or in which a level ended, does not count.
class LevelSpan {
public:
    // Call before each frame with the levels ended so far: whether it starts warm.
    bool StartsWarm(int levelsEnded) {
        if (levelsEnded != levelsEnded_) {
            levelsEnded_ = levelsEnded;
            playedFrames_ = 0;
        }
        if (!Playing()) {
            return false;
        }
        return playedFrames_++ >= kWarmUpFrames;
    }
    // Call after the frame: whether the same level is still being played.
    bool StillIn(int levelsEnded) const { return levelsEnded == levelsEnded_ && Playing(); }

private:
    static constexpr int kWarmUpFrames = 60;

    static bool Playing() {
        const Tarnwick::IngameManager* level = Tarnwick::IngameManager::Instance();
        return level != nullptr && level->IngameState() == Tarnwick::IngameState::Ingame_Playing;
    }

    int levelsEnded_ = -1;
    int playedFrames_ = 0;
};

void BM_TwentyLevelsAllocations(benchmark::State& state) {
    constexpr int kLevels = 20;
    const bool trace = std::getenv("TARNWICK_ALLOC_TRACE") != nullptr;
    double measured = 0;
    double allocating = 0;
    double calls = 0;
    for (auto _ : state) {
        HeadlessGame game(1, std::make_unique<engine::HeadlessRenderBackend>());
        Tarnwick::AutoplayBot& bot = game.StartAutoplay(kLevels, nullptr);
        LevelSpan span;
        while (bot.Reporter().LevelsEnded() < kLevels) {
            const bool warm = span.StartsWarm(bot.Reporter().LevelsEnded());
            bench::TraceAllocations(trace && warm);
            bench::AllocationScope frame;
            game.Step();
            const std::size_t made = frame.Count();
            bench::TraceAllocations(false);
            const bool counts = warm && span.StillIn(bot.Reporter().LevelsEnded());
            if (trace && warm && made > 0) {
                std::fputs(counts ? "-- frame counted\n" : "-- frame not counted\n", stderr);
            }
            if (counts) {
                ++measured;
                allocating += made > 0 ? 1 : 0;
                calls += static_cast<double>(made);
            }
        }
    }
    state.counters["frames_measured"] = measured;
    state.counters["frames_allocating"] = allocating;
    state.counters["allocations"] = calls;
    const engine::BulletHeap::Stats bullet = engine::BulletHeap::GetStats();
    state.counters["bullet_blocks_made"] = static_cast<double>(bullet.blocksMade);
    state.counters["bullet_large"] = static_cast<double>(bullet.largeInUse);
}
BENCHMARK(BM_TwentyLevelsAllocations)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
