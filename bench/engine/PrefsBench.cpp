/*
 * Measures how long PlayerPrefs::Save takes when the store holds one 500 KiB string. Each run
 * opens the store in its own temporary folder, and each iteration alters the string, sets it and
 * times Save alone. That time goes both to the benchmark library and to a list that yields the
 * run's counters.
 */
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::PlayerPrefs;

// The save document of a long-played game is about this size; the target is a median Save under 2 ms.
constexpr size_t kValueSize = 500 * 1024;

std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "iv-prefs-bench-XXXXXX").string();
    // mkdtemp fills in the X's inside `pattern` itself, so afterwards the string names the new
    // folder; an empty path means failure.
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // The index is rounded down: of 1000 samples, 0.5 picks index 499, 0.9 picks 899 and 1.0 the
    // last.
    return samples[static_cast<size_t>(p * static_cast<double>(samples.size() - 1))];
}

void BM_PrefsSaveOf500KbValue(benchmark::State& state) {
    const std::filesystem::path folder = MakeFolder();
    if (folder.empty() || !PlayerPrefs::Open(folder)) {
        state.SkipWithError("cannot open a preference store in a temporary folder");
        return;
    }
    std::string value(kValueSize, '\0');
    for (size_t i = 0; i < value.size(); ++i)
        value[i] = static_cast<char>('a' + (i * 7919) % 26);

    std::vector<double> millis;
    unsigned long long n = 0;
    for (auto _ : state) {
        // A different value each time, so every Save really writes it.
        std::string stamp = std::to_string(++n);
        // The offset stays at least 32 bytes before the end, room for the 20 digits of the largest
        // 64-bit stamp. It wraps: n = 125 gives 512375 % 511968 = 407.
        std::copy(stamp.begin(), stamp.end(),
                  value.begin() + static_cast<long>((n * 4099) % (value.size() - 32)));
        PlayerPrefs::SetString("Storage", value);

        auto start = std::chrono::steady_clock::now();
        bool saved = PlayerPrefs::Save();
        auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        millis.push_back(elapsed * 1000.0);
        if (!saved) {
            state.SkipWithError("Save failed");
            // Leaves the loop but not the function, so the store is still closed and the folder
            // removed.
            break;
        }
    }
    state.counters["median_ms"] = Percentile(millis, 0.5);
    state.counters["p90_ms"] = Percentile(millis, 0.9);
    state.counters["max_ms"] = Percentile(millis, 1.0);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kValueSize));

    PlayerPrefs::Close();
    PlayerPrefs::DeleteAll();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

// Each repetition reports the median, 90th percentile and slowest of its Saves; the aggregates summarise
// them.
BENCHMARK(BM_PrefsSaveOf500KbValue)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
