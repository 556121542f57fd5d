#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// The CPU and GPU times of the frames the driver runs, kept until the `frametimes` command reads them.
class FrameTimes {
  public:
    // One frame: the CPU time of its step and drawing, and the GPU time of a frame measured since (none
    // without a window).
    static void Record(double cpuMillis, std::optional<double> gpuMillis);
    // "frames N cpu median M p90 P max X ms gpu median M p90 P max X ms" for the frames since the last call
    // ("gpu none" when no frame was drawn), then starts over.
    static std::string TakeSummary();
    // Registers the driver command `frametimes`.
    static void RegisterCommand();

  private:
    static std::vector<double>& Cpu();
    static std::vector<double>& Gpu();
};

} // namespace app
