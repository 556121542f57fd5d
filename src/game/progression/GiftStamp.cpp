/*
 * Turns a moment into local-time text and back, and measures the daily wait from it. Store writes
 * the text together with its UTC offset, and Load hands both to Parse, which uses the offset to
 * tell apart the two readings of a repeated hour. The wait itself is computed on absolute moments,
 * so a daylight-saving change does not lengthen or shorten it.
 */
#include "game/progression/GiftStamp.h"

#include "engine/prefs/PlayerPrefs.h"

#include <cstdio>
#include <ctime>

namespace GiftStamp {

namespace {
// Whether the moment shows the given wall-clock fields in the local zone.
bool ShowsAs(std::time_t t, const std::tm& wanted) {
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_year == wanted.tm_year && local.tm_mon == wanted.tm_mon &&
           local.tm_mday == wanted.tm_mday && local.tm_hour == wanted.tm_hour &&
           local.tm_min == wanted.tm_min && local.tm_sec == wanted.tm_sec;
}
} // namespace

int UtcOffset(TimePoint at) {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(at));
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
}

std::string Format(TimePoint at) {
    // Floored the same way as in UtcOffset, so the text and the offset describe the same second.
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(at));
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

std::optional<TimePoint> Parse(const std::string& text, std::optional<int> utcOffset) {
    std::tm local{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    // The %n conversion reports how many characters were read and is not counted among the six
    // fields. Comparing it with the length rejects trailing text, as in "10:00:00x".
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &used) != 6 ||
        static_cast<std::size_t>(used) != text.size())
        return std::nullopt;
    if (year < 1900 || year > 2199 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 ||
        minute > 59 || second > 60)
        return std::nullopt;
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value leaves it to mktime to decide whether daylight saving applies.
    local.tm_isdst = -1;
    // mktime normalises its argument in place, so it gets a copy and the parsed fields stay intact
    // for the comparisons below.
    std::tm check = local;
    std::time_t t = std::mktime(&check);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    // mktime rolls 31 February over into March; such a stamp was never written by the game.
    if (check.tm_mday != day || check.tm_mon != month - 1) return std::nullopt;
    if (utcOffset) {
        // timegm reads the fields as UTC, and subtracting the offset gives the real moment:
        // 10:00:00 with an offset of 7200 is 08:00:00 UTC. It is accepted only if the current zone
        // shows the same fields for it; otherwise the search below decides.
        std::tm utc = local;
        std::time_t exact = timegm(&utc) - *utcOffset;
        if (ShowsAs(exact, local)) return std::chrono::system_clock::from_time_t(exact);
    }
    // The earliest moment that shows this local time, trying it as standard and as daylight-saving time; a
    // time the spring change skips keeps mktime's reading.
    std::optional<std::time_t> earliest;
    for (int dst : {0, 1}) {
        std::tm guess = local;
        guess.tm_isdst = dst;
        std::time_t candidate = std::mktime(&guess);
        if (candidate == static_cast<std::time_t>(-1) || !ShowsAs(candidate, local)) continue;
        if (!earliest || candidate < *earliest) earliest = candidate;
    }
    return std::chrono::system_clock::from_time_t(earliest.value_or(t));
}

void Store(TimePoint at) {
    engine::PlayerPrefs::SetString(kKey, Format(at));
    engine::PlayerPrefs::SetInt(kOffsetKey, UtcOffset(at));
}

std::optional<TimePoint> Load() {
    if (!engine::PlayerPrefs::HasKey(kKey)) return std::nullopt;
    std::optional<int> offset;
    // An offset that is absent or stored as another kind counts as no offset.
    if (engine::PlayerPrefs::KindOf(kOffsetKey) == engine::PlayerPrefs::Kind::Int)
        offset = engine::PlayerPrefs::GetInt(kOffsetKey);
    return Parse(engine::PlayerPrefs::GetString(kKey), offset);
}

bool Due(TimePoint stamp, TimePoint now) {
    return now - stamp >= kWait;
}

std::chrono::seconds Remaining(TimePoint stamp, TimePoint now) {
    // Rounded up, so the countdown reaches zero only once Due is true: 0.4 seconds left still
    // counts as 1.
    auto left = std::chrono::ceil<std::chrono::seconds>(stamp + kWait - now);
    return left.count() > 0 ? left : std::chrono::seconds{0};
}

std::string FormatRemaining(std::chrono::seconds left) {
    long long s = left.count() < 0 ? 0 : left.count();
    char buf[32];
    // Hours are not wrapped at 24, so 90061 seconds gives "25:01:01".
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

} // namespace GiftStamp
