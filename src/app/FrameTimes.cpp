/*
 * Collects CPU and GPU milliseconds in two function-local static lists and turns them into one
 * line of text on request. Record appends to the lists; TakeSummary sorts copies, formats them and
 * empties both. The GPU list can be shorter than the CPU one, since a frame that brings no GPU
 * time adds nothing to it.
 */
#include "app/FrameTimes.h"

#include "engine/core/DriverCommands.h"

#include <algorithm>
#include <cstdio>

namespace app {
namespace {

// A long run keeps at most this many frames; the oldest half goes when it is full.
constexpr std::size_t kMaxFrames = 1 << 20;

void Keep(std::vector<double>& samples, double value) {
    // Dropping half at once means the costly shift of the remaining samples happens once per
    // 524,288 frames, not on each one.
    if (samples.size() >= kMaxFrames) samples.erase(samples.begin(), samples.begin() + kMaxFrames / 2);
    samples.push_back(value);
}

// "median M p90 P max X ms", each the sample at that rank (nearest rank).
std::string Spread(std::vector<double> samples) {
    // The argument is a copy, so sorting leaves the recorded order, which Keep needs to find the
    // oldest samples.
    std::sort(samples.begin(), samples.end());
    auto at = [&](double p) {
        // Ten samples at 0.9 give 8.1 + 0.5, so index 8. An empty list has no rank; TakeSummary
        // tests for that first.
        auto rank = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
        return samples[rank];
    };
    char text[96];
    std::snprintf(text, sizeof text, "median %.3f p90 %.3f max %.3f ms", at(0.5), at(0.9), samples.back());
    return text;
}

} // namespace

std::vector<double>& FrameTimes::Cpu() {
    static std::vector<double> samples;
    return samples;
}

std::vector<double>& FrameTimes::Gpu() {
    static std::vector<double> samples;
    return samples;
}

void FrameTimes::Record(double cpuMillis, std::optional<double> gpuMillis) {
    Keep(Cpu(), cpuMillis);
    if (gpuMillis) Keep(Gpu(), *gpuMillis);
}

std::string FrameTimes::TakeSummary() {
    std::string line = "frames " + std::to_string(Cpu().size());
    if (!Cpu().empty()) line += " cpu " + Spread(Cpu());
    line += Gpu().empty() ? " gpu none" : " gpu " + Spread(Gpu());
    Cpu().clear();
    Gpu().clear();
    return line;
}

void FrameTimes::RegisterCommand() {
    engine::DriverCommands::Register({"frametimes", "frametimes",
                                      [](const std::vector<std::string>& args, const std::string&,
                                         std::string& error) -> std::vector<std::string> {
                                          if (!args.empty()) {
                                              error = "usage: frametimes";
                                              return {};
                                          }
                                          return {TakeSummary()};
                                      }});
}

} // namespace app
