#include "engine/render/FramePacer.h"

#include <algorithm>
#include <thread>

namespace engine::render {

FramePacer::FramePacer(double fps, double idleFps)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / std::max(fps, 1.0)))),
      idlePeriod_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / std::max(idleFps, 0.5)))) {}

void FramePacer::Reset(Clock::time_point now) {
    deadline_ = now;
    lastFrame_ = now;
    started_ = true;
}

FramePacer::Clock::time_point FramePacer::NextDeadline(Clock::time_point now, bool idle) {
    if (!started_) Reset(now);
    Clock::duration p = idle ? idlePeriod_ : period_;
    deadline_ += p;
    // More than a few frames behind (a stall, a debugger): drop the backlog.
    if (deadline_ + 4 * p < now) deadline_ = now + p;
    // Never schedule further out than one period from now (after leaving idle, for instance).
    if (deadline_ > now + p) deadline_ = now + p;
    return deadline_;
}

float FramePacer::Wait(bool idle) {
    Clock::time_point now = Clock::now();
    Clock::time_point until = NextDeadline(now, idle);
    if (until > now) std::this_thread::sleep_until(until);
    Clock::time_point woke = Clock::now();
    float dt = std::chrono::duration<float>(woke - lastFrame_).count();
    lastFrame_ = woke;
    return std::clamp(dt, 0.0f, 0.1f);
}

} // namespace engine::render
