/*
 * Resets the game-time counters and provides a wall clock that reads either the system time or a
 * pinned moment. Now, Pin, Advance and UseSystem share one optional time point: while it holds a
 * value the clock stands still and moves only through Pin or Advance. ParseIso and FormatIso
 * convert between time points and UTC text.
 */
#include "engine/core/Time.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <string_view>

namespace engine {
namespace {
std::optional<Clock::TimePoint>& Pinned() {
    static std::optional<Clock::TimePoint> pinned;
    return pinned;
}
} // namespace

void Time::Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = 0.0f;
    timeScale = 1.0f;
    frameCount = 0;
}

Clock::TimePoint Clock::Now() {
    return Pinned() ? *Pinned() : std::chrono::system_clock::now();
}
void Clock::UseSystem() {
    Pinned().reset();
}
void Clock::Pin(TimePoint at) {
    Pinned() = at;
}
bool Clock::IsPinned() {
    return Pinned().has_value();
}

void Clock::Advance(std::chrono::duration<double> by) {
    // Advancing an unpinned clock first freezes it at the current system time; from then on it no
    // longer runs by itself until UseSystem.
    if (!Pinned()) Pinned() = std::chrono::system_clock::now();
    *Pinned() += std::chrono::duration_cast<std::chrono::system_clock::duration>(by);
}

bool Clock::ParseIso(const std::string& text, TimePoint& out) {
    // Exactly "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS", with an optional "Z" after the time.
    static constexpr std::string_view dateShape = "dddd-dd-dd", timeShape = "Tdd:dd:dd";
    std::string_view t = text;
    // Only a full date and time, 19 characters plus the suffix, may end in Z. A bare date with Z
    // has 11 characters and fails the length test below.
    if (t.size() == 20 && t.back() == 'Z') t.remove_suffix(1);
    if (t.size() != dateShape.size() && t.size() != dateShape.size() + timeShape.size()) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char shape = i < dateShape.size() ? dateShape[i] : timeShape[i - dateShape.size()];
        bool digit = t[i] >= '0' && t[i] <= '9';
        // In the shape, 'd' accepts a digit and any other character must match itself. Once this
        // loop passes, number can subtract '0' without checking, and its fixed offsets are valid.
        if (shape == 'd' ? !digit : t[i] != shape) return false;
    }
    auto number = [&](std::size_t at, std::size_t length) {
        int n = 0;
        for (std::size_t i = at; i < at + length; ++i)
            n = n * 10 + (t[i] - '0');
        return n;
    };
    bool withTime = t.size() > dateShape.size();
    // A date without a time means midnight UTC.
    int h = withTime ? number(11, 2) : 0;
    int mi = withTime ? number(14, 2) : 0;
    int sec = withTime ? number(17, 2) : 0;
    using namespace std::chrono;
    // year_month_day knows month lengths and leap years, so 2026-02-30 is refused instead of rolled over.
    year_month_day date{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                        day{static_cast<unsigned>(number(8, 2))}};
    int y = static_cast<int>(date.year());
    // A refused text returns before out is written, so the caller's value survives. A leap second
    // such as 23:59:60 is refused too.
    if (!date.ok() || y < firstYear || y > lastYear || h > 23 || mi > 59 || sec > 59) return false;
    out = time_point_cast<system_clock::duration>(sys_days{date} + hours{h} + minutes{mi} + seconds{sec});
    return true;
}

bool Clock::InRange(double secondsSinceEpoch) {
    using namespace std::chrono;
    auto start = [](int y) {
        return duration<double>(sys_days{year{y} / January / 1}.time_since_epoch()).count();
    };
    // The upper bound is the first moment of the year after lastYear and is excluded, so fractions
    // of the final second still count.
    return secondsSinceEpoch >= start(firstYear) && secondsSinceEpoch < start(lastYear + 1);
}

std::string Clock::FormatIso(TimePoint at) {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    // Fractions of a second are dropped and no Z is written; ParseIso reads the result back for
    // years in its range.
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

} // namespace engine
