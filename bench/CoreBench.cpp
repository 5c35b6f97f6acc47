// Per-frame cost of the engine core: components updating, frame tasks resuming, and the heap
// allocations a steady frame makes (goal: none).

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += 90.0f * Time::DeltaTime(); }
};

class Ticker : public Component {
public:
    int ticks = 0;
    FrameTask Tick() {
        while (true) {
            co_await NextFrame();
            ++ticks;
        }
    }
};

constexpr int kCount = 10000;

// Runs warm-up frames, then times frames and reports the allocations of the timed frames.
void TimeFrames(benchmark::State& state, Harness& harness) {
    harness.Step(10);
    bench::AllocationScope allocations;
    std::size_t frames = 0;
    for (auto _ : state) {
        harness.Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
}

void BM_ComponentsUpdating(benchmark::State& state) {
    Harness harness;
    for (int i = 0; i < kCount; ++i) {
        CreateGameObject("spinner").AddComponent<Spinner>();
    }
    TimeFrames(state, harness);
}
BENCHMARK(BM_ComponentsUpdating)->Unit(benchmark::kMicrosecond);

void BM_FrameTasksResuming(benchmark::State& state) {
    Harness harness;
    for (int i = 0; i < kCount; ++i) {
        auto& ticker = CreateGameObject("ticker").AddComponent<Ticker>();
        ticker.StartTask(ticker.Tick());
    }
    TimeFrames(state, harness);
}
BENCHMARK(BM_FrameTasksResuming)->Unit(benchmark::kMicrosecond);

// Starting and ending short tasks once the coroutine-frame pool is warm.
void BM_StartShortTask(benchmark::State& state) {
    Harness harness;
    auto& ticker = CreateGameObject("ticker").AddComponent<Ticker>();
    auto once = []() -> FrameTask { co_await NextFrame(); };
    for (int i = 0; i < 100; ++i) {
        ticker.StartTask(once());
    }
    harness.Step(2);
    bench::AllocationScope allocations;
    std::size_t started = 0;
    for (auto _ : state) {
        ticker.StartTask(once());
        ++started;
        if (started % 100 == 0) {
            harness.Step();
        }
    }
    state.counters["allocs_per_start"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(started));
}
BENCHMARK(BM_StartShortTask);

}  // namespace

BENCHMARK_MAIN();
