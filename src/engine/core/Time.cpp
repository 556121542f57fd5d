#include "engine/core/Time.h"

#include <cstdio>
#include <ctime>
#include <optional>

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

Clock::TimePoint Clock::Now() { return Pinned() ? *Pinned() : std::chrono::system_clock::now(); }
void Clock::UseSystem() { Pinned().reset(); }
void Clock::Pin(TimePoint at) { Pinned() = at; }
bool Clock::IsPinned() { return Pinned().has_value(); }

void Clock::Advance(std::chrono::duration<double> by) {
    if (!Pinned()) Pinned() = std::chrono::system_clock::now();
    *Pinned() += std::chrono::duration_cast<std::chrono::system_clock::duration>(by);
}

bool Clock::ParseIso(const std::string& text, TimePoint& out) {
    int y, mo, d, h = 0, mi = 0, s = 0;
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    if (n != 6 && n != 3 && !(n == 7 && tail == 'Z')) return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
        return false;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    out = std::chrono::system_clock::from_time_t(timegm(&tm));
    return true;
}

std::string Clock::FormatIso(TimePoint at) {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

} // namespace engine
