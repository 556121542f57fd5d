#include "BenchSupport.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/storage/DropHistory.h"
#include "game/storage/SaveBackups.h"
#include "game/storage/Storage.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <sstream>

namespace {

using engine::PlayerPrefs;

// The bytes this process has handed to write calls so far, every thread's (the backup writer's too).
std::uint64_t BytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value)
        if (name == "wchar:") return value;
    return 0;
}

// A long-played save of `count` entries: mostly weapons, some cases, boxes and fragments, a sticker on every
// twentieth weapon, and one history row for each entry it took to get there.
void FillSave(int count) {
    Storage::InitializeNewStorage();
    Storage::Batch batch;
    for (int i = 1; i < count; ++i) {
        DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kOpen);
        switch (i % 10) {
        case 0:
            Storage::AddItem(ItemType::Case, std::to_string(1 + i % 12) + "C");
            break;
        case 1:
            Storage::AddItem(ItemType::Box, "7B");
            break;
        default:
            Storage::AddItem(ItemType::Weapon, std::to_string(1 + i % 260));
            break;
        }
        row.container = "case:1C";
        row.result = "weapon:" + std::to_string(1 + i % 260);
        DropHistory::Record(row);
    }
    for (int i = 0; i < count / 20; ++i)
        Storage::AddCustom(i * 10 + 3).CustomElementData.push_back({201 + i % 40, {0.12f * i, 0.5f, -0.25f}});
}

// A single sale as the inventory makes it: the entry goes, its price is paid, a history row is written.
void SellOne() {
    const auto& items = Storage::GetStorage().storageItems;
    const int id = items[items.size() / 2].storageId;
    Storage::Batch batch;
    DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kSell);
    row.result = DropHistory::EntryText(id);
    Storage::AddMoney(12.5f);
    DropHistory::Record(row);
    Storage::RemoveItem(id);
}

// Target: at 100,000 entries, a sale's own time (`sale_ms`) within twice that at 1,000, and the bytes one
// single sale writes (the store's commit and log, its share of the log's checkpoints, and a backup of its
// own) are at most 5 % of the save's size.
void BM_BytesWrittenPerSale(benchmark::State& state) {
    const auto folder = bench_support::MakeFolder("iv-save-bench");
    engine::Debug::SetQuiet(true);
    if (folder.empty() || !PlayerPrefs::Open(folder)) {
        state.SkipWithError("cannot open a preference store in a temporary folder");
        return;
    }
    Storage::Init();
    FillSave(static_cast<int>(state.range(0)));
    SaveBackups::Flush(); // the first backup writes every part once
    PlayerPrefs::Close(); // a clean exit folds the log into the file: the save's size
    PlayerPrefs::Open(folder);
    Storage::Init();
    SaveBackups::Flush();
    std::error_code ec;
    const double saveBytes = static_cast<double>(std::filesystem::file_size(folder / "prefs.sqlite", ec));
    // The start-up's own writes (its copy of the documents) leave the log first: what is measured is a sale
    // in a running game, each one's share of the log's checkpoints included.
    for (int i = 0; i < 40; ++i)
        SellOne();
    SaveBackups::Flush();
    std::vector<double> perSale, saleMillis;
    double byBackups = 0;
    for (auto _ : state) {
        const std::uint64_t before = BytesWritten();
        auto start = std::chrono::steady_clock::now();
        SellOne();
        saleMillis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        const std::uint64_t saved = BytesWritten();
        SaveBackups::Flush(); // each sale its own backup: the most a sale can cost
        byBackups += static_cast<double>(BytesWritten() - saved);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        perSale.push_back(static_cast<double>(BytesWritten() - before));
    }
    double total = 0;
    for (double b : perSale)
        total += b;
    const double mean = perSale.empty() ? 0 : total / static_cast<double>(perSale.size());
    state.counters["save_kb"] = saveBytes / 1024.0;
    // The sale itself on the main thread, its commit included; the backup after it is the writer thread's.
    state.counters["sale_ms"] = bench_support::Percentile(saleMillis, 0.5);
    state.counters["written_kb_per_sale"] = mean / 1024.0;
    state.counters["percent_of_save"] = saveBytes > 0 ? 100.0 * mean / saveBytes : 0;
    state.counters["backup_kb_per_sale"] =
        perSale.empty() ? 0 : byBackups / static_cast<double>(perSale.size()) / 1024.0;
    PlayerPrefs::Close();
    PlayerPrefs::DeleteAll();
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_BytesWrittenPerSale)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

// Target: restoring a backup of a 100,000-entry save (reading and checking it, putting it in the store in one
// transaction and reading the save again) under 1 s.
void BM_RestoreOfABackup(benchmark::State& state) {
    const auto folder = bench_support::MakeFolder("iv-save-bench");
    engine::Debug::SetQuiet(true);
    if (folder.empty() || !PlayerPrefs::Open(folder)) {
        state.SkipWithError("cannot open a preference store in a temporary folder");
        return;
    }
    Storage::Init();
    FillSave(static_cast<int>(state.range(0)));
    SaveBackups::Flush();
    const std::filesystem::path backup = Storage::Backups().at(0).file;
    // Beside the ring, so the ring's turning never replaces it; the day's copy keeps its parts.
    const std::filesystem::path kept = SaveBackups::Folder() / "chosen.ivsave";
    std::filesystem::copy_file(backup, kept);
    std::vector<double> millis;
    for (auto _ : state) {
        SellOne(); // the save differs from the backup, so the restore has something to do
        SaveBackups::Flush();
        auto start = std::chrono::steady_clock::now();
        std::string error;
        if (!Storage::RestoreBackup(kept, error)) {
            state.SkipWithError(("the backup was not restored: " + error).c_str());
            break;
        }
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        millis.push_back(elapsed * 1000.0);
    }
    state.counters["median_ms"] = bench_support::Percentile(millis, 0.5);
    state.counters["entries"] = static_cast<double>(Storage::GetStorage().storageItems.size());
    PlayerPrefs::Close();
    PlayerPrefs::DeleteAll();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_RestoreOfABackup)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
