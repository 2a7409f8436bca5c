// The profile store under the game's save pattern: every write followed at once by a flush. A
// full save is about 600 such writes; the goal is a whole save under 50 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace {

constexpr int kFullSaveWrites = 600;

// A scratch store in the temporary folder (TMPDIR; put it on a real disk for honest figures),
// removed at the end.
class ScratchStore {
public:
    ScratchStore() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("qv-bench-store-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        store_ = engine::SqliteKeyValueStore::open((folder_ / "profile.db").string());
    }
    ~ScratchStore() {
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    engine::SqliteKeyValueStore* get() { return store_.get(); }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::SqliteKeyValueStore> store_;
};

// Keys shaped like the profile's: a short prefix and an index.
std::vector<std::string> profileKeys() {
    std::vector<std::string> keys;
    const char* prefixes[] = {"g", "h", "i", "j", "k", "m", "n", "v", "w", "x", "bd", "be"};
    for (int i = 0; static_cast<int>(keys.size()) < kFullSaveWrites; ++i) {
        keys.push_back(prefixes[i % 12] + std::to_string(i / 12));
    }
    return keys;
}

void BM_FullSaveSqlite(benchmark::State& state) {
    ScratchStore store;
    if (!store.get()) {
        state.SkipWithError("cannot open a scratch store");
        return;
    }
    const std::vector<std::string> keys = profileKeys();
    int round = 0;
    for (auto _ : state) {
        const std::string value = std::to_string(4999999 - round++);
        for (const std::string& key : keys) {
            store.get()->set(key, value);
            store.get()->flush();
        }
    }
    state.SetItemsProcessed(state.iterations() * kFullSaveWrites);
    state.SetLabel("items = set+flush");
}
BENCHMARK(BM_FullSaveSqlite)->Unit(benchmark::kMillisecond);

void BM_OneFlushedWriteSqlite(benchmark::State& state) {
    ScratchStore store;
    if (!store.get()) {
        state.SkipWithError("cannot open a scratch store");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        store.get()->set("a", std::to_string(value++));
        store.get()->flush();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneFlushedWriteSqlite)->Unit(benchmark::kMicrosecond);

void BM_ReadSqlite(benchmark::State& state) {
    ScratchStore store;
    if (!store.get()) {
        state.SkipWithError("cannot open a scratch store");
        return;
    }
    const std::vector<std::string> keys = profileKeys();
    for (const std::string& key : keys) store.get()->set(key, "100");
    store.get()->flush();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.get()->get(keys[i++ % keys.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadSqlite)->Unit(benchmark::kMicrosecond);

// A full save when the disk fills up at its start: the file cannot grow, so every flush after the
// first failing one writes all values kept so far again and fails. The cost of retrying on each
// flush.
void BM_FullSaveOnAFullDisk(benchmark::State& state) {
    engine::Log::setLevel(engine::LogLevel::Off);
    const std::vector<std::string> keys = profileKeys();
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<ScratchStore>();
        store->get()->setPageLimit(1);
        state.ResumeTiming();
        for (const std::string& key : keys) {
            store->get()->set(key, "4999999");
            store->get()->flush();
        }
        state.PauseTiming();
        benchmark::DoNotOptimize(store->get()->saving());
        store.reset();
        state.ResumeTiming();
    }
    engine::Log::setLevel(engine::LogLevel::Info);
    state.SetItemsProcessed(state.iterations() * kFullSaveWrites);
    state.SetLabel("items = set+flush");
}
BENCHMARK(BM_FullSaveOnAFullDisk)->Unit(benchmark::kMillisecond);

// The same save on the in-memory store: the floor the file store is compared with.
void BM_FullSaveMemory(benchmark::State& state) {
    const std::vector<std::string> keys = profileKeys();
    for (auto _ : state) {
        engine::MemoryKeyValueStore store;
        for (const std::string& key : keys) {
            store.set(key, "4999999");
            store.flush();
        }
        benchmark::DoNotOptimize(store.writes().size());
    }
    state.SetItemsProcessed(state.iterations() * kFullSaveWrites);
}
BENCHMARK(BM_FullSaveMemory)->Unit(benchmark::kMillisecond);

}  // namespace
