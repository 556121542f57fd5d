#pragma once
#include <chrono>

namespace engine::render {

// Keeps the window loop at a steady rate without relying on vsync: each frame has a deadline one period
// after the last, and the loop sleeps until it. A loop that fell far behind starts counting afresh instead
// of racing to catch up; an idle (hidden or minimised) window waits a longer period.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;
    explicit FramePacer(double framesPerSecond = 60.0, double idleFramesPerSecond = 10.0);

    // The moment the next frame should start, given that a frame just finished at `now`.
    Clock::time_point NextDeadline(Clock::time_point now, bool idle);
    // Sleeps until the next deadline and returns the seconds since the previous frame began (capped at 0.1).
    float Wait(bool idle);
    void Reset(Clock::time_point now);

  private:
    Clock::duration period_, idlePeriod_;
    Clock::time_point deadline_{};
    Clock::time_point lastFrame_{};
    bool started_ = false;
};

} // namespace engine::render
