#pragma once
#include "engine/audio/Mixer.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Window.h"
#include "engine/ui/Build.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Startup.h"
#include "game/ui/PanelController.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace bench_support {

using Clock = std::chrono::steady_clock;

inline double Millis(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

inline std::filesystem::path MakeFolder(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

inline double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<size_t>(p * static_cast<double>(samples.size() - 1))];
}

// The processor time of every thread of the process so far: on a shared machine the work a frame takes
// (the software rasteriser's threads included) shows here even when the wall clock waits for a core.
inline double ProcessCpuMillis() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto millis = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return millis(usage.ru_utime) + millis(usage.ru_stime);
}

// The repository's assets/, found from the benchmark's own location.
inline bool FindAssets() {
    if (engine::Application::assetsPath.empty()) {
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        engine::Application::LocateAssets(exe);
        // The benchmarks sit a folder below their build's root, so the source tree is found by walking up.
        for (auto d = exe.parent_path(); engine::Application::assetsPath.empty() && !d.empty();
             d = d.parent_path()) {
            if (std::filesystem::exists(d / "assets" / "Database", ec))
                engine::Application::assetsPath = d / "assets";
            if (d == d.parent_path()) break;
        }
    }
    return std::filesystem::exists(engine::Application::assetsPath / "Database" / "WeaponData.json");
}

// The baked art of the build the benchmark belongs to, where that build has made it.
inline void FindBaked() {
    if (!engine::Application::bakedPath.empty()) return;
    std::error_code ec;
    auto baked = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "baked";
    if (std::filesystem::exists(baked)) engine::Application::bakedPath = baked;
}

// The floor of every frame: one picture stretched over the whole canvas, as the bottom of every screen is.
// Median milliseconds over 120 frames in this window, timed as a game frame is (step, draw, wait for the
// GPU).
// cpuMillis, when given, receives every thread's processor time per frame, the rasteriser's included.
inline double FloorQuadMillis(engine::render::Window& window, double* cpuMillis = nullptr) {
    FindBaked();
    engine::World world;
    engine::GameObject* canvas = world.Add(engine::Canvas::Create("Canvas"));
    engine::Image* quad = engine::ui::MakeImage(canvas, "Quad", engine::Color::white(),
                                                engine::SpriteAt("Sprites/UI/panelBackground"));
    quad->rectTransform()->Stretch();
    world.Step(1.0f / 60.0f);
    window.DrawFrame(world); // uploads the picture
    window.Finish();
    std::vector<double> millis;
    const double cpuBefore = ProcessCpuMillis();
    for (int i = 0; i < 120; ++i) {
        auto start = Clock::now();
        world.Step(1.0f / 60.0f);
        window.DrawFrame(world);
        window.Finish();
        millis.push_back(Millis(start));
    }
    if (cpuMillis) *cpuMillis = (ProcessCpuMillis() - cpuBefore) / 120.0;
    return Percentile(millis, 0.5);
}

// The times of a benchmark's iterations in milliseconds, each also given to it as its manual time.
class Laps {
  public:
    // Returns the lap.
    double Add(benchmark::State& state, Clock::time_point start) {
        double ms = Millis(start);
        state.SetIterationTime(ms / 1000.0);
        millis_.push_back(ms);
        return ms;
    }
    // Puts the median, the 90th percentile and the slowest lap among the counters; returns the median.
    double Report(benchmark::State& state) const {
        double median = Percentile(millis_, 0.5);
        state.counters["median_ms"] = median;
        state.counters["p90_ms"] = Percentile(millis_, 0.9);
        state.counters["max_ms"] = Percentile(millis_, 1.0);
        return median;
    }

  private:
    std::vector<double> millis_;
};

// Prints a median as a ratio to the one of the same benchmark at 1,000 rows ("x1k"), which runs first, and
// that figure beside it ("at_1k_ms"); `key` names the benchmark with its arguments other than the row count.
inline void CompareWith1k(benchmark::State& state, const std::string& key, double median) {
    static std::map<std::string, double> baselines;
    if (state.range(0) == 1000) baselines[key] = median;
    auto it = baselines.find(key);
    if (it != baselines.end() && it->second > 0) {
        state.counters["at_1k_ms"] = it->second;
        state.counters["x1k"] = median / it->second;
    }
}

// The real game started on a fresh temporary data folder, which goes with the store when this ends: the
// assets and the baked art found, the mixer driven by hand, the first-start questions answered and the
// start-up hooks run. `beforeStart` puts in the store what the start must already find there.
class FreshGame {
  public:
    explicit FreshGame(const char* folderName, const std::function<void()>& beforeStart = {}) {
        engine::Debug::SetQuiet(true);
        ok_ = FindAssets();
        FindBaked();
        folder_ = MakeFolder(folderName);
        engine::Application::persistentDataPath = folder_;
        ok_ = ok_ && !folder_.empty() && engine::PlayerPrefs::Open(folder_);
        if (!ok_) return;
        engine::audio::Mixer::Current().OpenManual();
        engine::PlayerPrefs::SetInt(PanelController::AGREE, 1);
        engine::PlayerPrefs::SetString("Nickname", "");
        if (beforeStart) beforeStart();
        game::RunStartupHooks();
    }
    ~FreshGame() {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;

    bool ok() const { return ok_; }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    bool ok_ = false;
    std::filesystem::path folder_;
};

} // namespace bench_support
