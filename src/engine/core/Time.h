#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace engine {

// Game time, advanced by the world once per frame.
class Time {
  public:
    static inline float deltaTime = 0.0f; // scaled
    static inline float unscaledDeltaTime = 0.0f;
    static inline float time = 0.0f; // scaled time since start
    static inline float unscaledTime = 0.0f;
    static inline float timeScale = 1.0f;
    static inline long frameCount = 0;
    static void Reset();
};

// Wall-clock dates; a test or the driver pins and moves it.
class Clock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    static void UseSystem();
    static void Pin(TimePoint at);
    static void Advance(std::chrono::duration<double> by);
    static bool IsPinned();
    // "2026-12-23T10:00:00" (UTC); false when the text is not such a date.
    static bool ParseIso(const std::string& text, TimePoint& out);
    // The years the clock works in; a time point cannot hold dates much beyond them.
    static constexpr int firstYear = 1900, lastYear = 2199;
    // Whether a moment, in seconds since 1970 (UTC), lies in those years.
    static bool InRange(double secondsSinceEpoch);
    static std::string FormatIso(TimePoint at);
};

} // namespace engine
