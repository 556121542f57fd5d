#include "BenchSupport.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/storage/Storage.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using engine::PlayerPrefs;

// An inventory of `count` entries like a long-played game's: mostly weapons, some cases, boxes, fragments.
void FillInventory(int count) {
    Storage::InitializeNewStorage();
    Storage::Batch batch;
    for (int i = 1; i < count; ++i) {
        switch (i % 10) {
        case 0:
            Storage::AddItem(ItemType::Case, std::to_string(1 + i % 12) + "C");
            break;
        case 1:
            Storage::AddItem(ItemType::Box, "7B");
            break;
        case 2:
            Storage::AddItem(ItemType::Fragment, std::to_string(798 + i % 6));
            break;
        default:
            Storage::AddItem(ItemType::Weapon, std::to_string(1 + i % 260));
            break;
        }
    }
    for (int i = 0; i < count / 20; ++i)
        Storage::AddCustom(i * 10 + 3).CustomElementData.push_back({201 + i % 40, {0.12f * i, 0.5f, -0.25f}});
}

// Target: a median under 3 ms for a 10,000-entry inventory, including the store's commit.
void BM_StorageSaveOf10000Entries(benchmark::State& state) {
    const auto folder = bench_support::MakeFolder("iv-storage-bench");
    engine::Debug::SetQuiet(true);
    if (folder.empty() || !PlayerPrefs::Open(folder)) {
        state.SkipWithError("cannot open a preference store in a temporary folder");
        return;
    }
    FillInventory(static_cast<int>(state.range(0)));
    std::vector<double> millis;
    for (auto _ : state) {
        // AddMoney is the commonest change: it rewrites both documents and commits.
        auto start = std::chrono::steady_clock::now();
        Storage::AddMoney(1.0f);
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        millis.push_back(elapsed * 1000.0);
    }
    state.counters["median_ms"] = bench_support::Percentile(millis, 0.5);
    state.counters["p90_ms"] = bench_support::Percentile(millis, 0.9);
    state.counters["document_kb"] = PlayerPrefs::GetString(Storage::kStorageKey).size() / 1024.0;
    PlayerPrefs::Close();
    PlayerPrefs::DeleteAll();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
// Also at 1,000 and 100,000 entries, to show how the cost grows with the inventory.
BENCHMARK(BM_StorageSaveOf10000Entries)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Target: under 150 ms to start up with a 100,000-entry save: opening the store from disk and Storage::Init.
void BM_StorageStartupWith100000Entries(benchmark::State& state) {
    const auto folder = bench_support::MakeFolder("iv-storage-bench");
    engine::Debug::SetQuiet(true);
    if (folder.empty() || !PlayerPrefs::Open(folder)) {
        state.SkipWithError("cannot open a preference store in a temporary folder");
        return;
    }
    FillInventory(static_cast<int>(state.range(0)));
    Storage::Init(); // the first start-up writes the copies; every later one only reads
    PlayerPrefs::Close();
    std::vector<double> millis;
    const bool openStore = state.range(1) != 0;
    if (!openStore) PlayerPrefs::Open(folder);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (openStore) PlayerPrefs::Open(folder);
        Storage::Init();
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        millis.push_back(elapsed * 1000.0);
        if (Storage::GetStorage().storageItems.size() != static_cast<size_t>(state.range(0))) {
            state.SkipWithError("the save did not load");
            break;
        }
        if (openStore) PlayerPrefs::Close();
    }
    if (!openStore) PlayerPrefs::Close();
    state.counters["median_ms"] = bench_support::Percentile(millis, 0.5);
    PlayerPrefs::DeleteAll();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
// The second argument 1 includes reading the store from disk; 0 measures Storage::Init alone.
BENCHMARK(BM_StorageStartupWith100000Entries)
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
