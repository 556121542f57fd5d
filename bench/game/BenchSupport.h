#pragma once
#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace bench_support {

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
        engine::Application::LocateAssets(std::filesystem::read_symlink("/proc/self/exe", ec));
    }
    return std::filesystem::exists(engine::Application::assetsPath / "Database" / "WeaponData.json");
}

} // namespace bench_support
