// Cost of the settings store: writes, reads and the flush that makes writes durable (one SQLite
// transaction in WAL mode with a full sync), on a real file in the temporary folder.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/SqliteStore.h"

using namespace engine;

namespace {

// A store file in its own temporary folder, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = std::filesystem::temp_directory_path() / "tarnwick-bench-XXXXXX";
        // mkdtemp overwrites the six X's in place and creates the folder, so it needs a writable
        // string, not a literal.
        directory_ = mkdtemp(pattern.data());
        // The store is optional so that it can be built here, once its folder exists.
        store_.emplace(directory_ / "settings.sqlite");
    }
    ~BenchStore() {
        // The store must go before its folder does; left to member destruction, it would still be
        // open during remove_all.
        store_.reset();
        std::filesystem::remove_all(directory_);
    }
    SqliteStore& Store() { return *store_; }

private:
    std::filesystem::path directory_;
    std::optional<SqliteStore> store_;
};

void BM_Store_100IntWritesAndFlush(benchmark::State& state) {
    BenchStore bench;
    SqliteStore& store = bench.Store();
    int value = 0;
    for (auto _ : state) {
        for (int key = 0; key < 100; ++key) {
            // The rising value makes each write differ from what the key held: KEY_0 gets 1, then
            // 101, then 201.
            store.SetInt("KEY_" + std::to_string(key), ++value);
        }
        store.Flush();
    }
    // Reports the rate per write, each carrying a hundredth of a flush.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Store_100IntWritesAndFlush)->Unit(benchmark::kMillisecond);

// Here a single write bears the whole cost of a flush, unlike in the batch of 100 above.
void BM_Store_OneWriteAndFlush(benchmark::State& state) {
    BenchStore bench;
    SqliteStore& store = bench.Store();
    int value = 0;
    for (auto _ : state) {
        store.SetInt("TARNWICK_CURRENT_CHARACTER_INDEX", ++value);
        store.Flush();
    }
}
BENCHMARK(BM_Store_OneWriteAndFlush)->Unit(benchmark::kMicrosecond);

// Nothing is flushed inside the loop, and BenchStore is torn down after timing ends.
void BM_Store_IntWriteUnflushed(benchmark::State& state) {
    BenchStore bench;
    SqliteStore& store = bench.Store();
    int value = 0;
    for (auto _ : state) {
        store.SetInt("TARNWICK_TOTAL_COINS", ++value);
    }
}
BENCHMARK(BM_Store_IntWriteUnflushed);

void BM_Store_IntRead(benchmark::State& state) {
    BenchStore bench;
    SqliteStore& store = bench.Store();
    store.SetInt("TARNWICK_SOUND", 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("TARNWICK_SOUND", 1));
    }
}
BENCHMARK(BM_Store_IntRead);

// Manages its folder by hand, as BenchStore would hold a store open throughout. The inner block
// destroys the filling store before timing begins. An iteration covers opening, one key lookup and
// destruction.
void BM_Store_OpenWith100Keys(benchmark::State& state) {
    std::string pattern = std::filesystem::temp_directory_path() / "tarnwick-bench-XXXXXX";
    std::filesystem::path directory = mkdtemp(pattern.data());
    {
        SqliteStore store(directory / "settings.sqlite");
        for (int key = 0; key < 100; ++key) {
            store.SetString("KEY_" + std::to_string(key), "value " + std::to_string(key));
        }
    }
    for (auto _ : state) {
        SqliteStore store(directory / "settings.sqlite");
        benchmark::DoNotOptimize(store.HasKey("KEY_0"));
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_Store_OpenWith100Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
