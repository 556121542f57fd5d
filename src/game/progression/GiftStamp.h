#pragma once
#include <chrono>
#include <optional>
#include <string>

// The "TimeToGift" stamp: the local date and time from which the 24-hour wait of the daily reward runs,
// kept as text ("2026-12-23 10:00:00", local time) that reads back to the same second.
namespace GiftStamp {

using TimePoint = std::chrono::system_clock::time_point;

inline constexpr const char* kKey = "TimeToGift";
// The stamp's offset from UTC in seconds, kept beside it: local time repeats an hour when daylight saving
// ends, and the offset tells which of the two the stamp meant.
inline constexpr const char* kOffsetKey = "TimeToGiftUtcOffset";
inline constexpr std::chrono::hours kWait{24};

std::string Format(TimePoint at);
// The local time's offset from UTC at that moment, in seconds.
int UtcOffset(TimePoint at);
// Nothing when the text is not such a stamp or names no real moment. With the offset it was written with,
// the moment is exact; without one (or with one the time zone does not have at that time), a local time that
// happens twice is the earlier of the two, so the wait is never longer than a day.
std::optional<TimePoint> Parse(const std::string& text, std::optional<int> utcOffset = std::nullopt);
// Writes the stamp and its offset to the preference store (not saved).
void Store(TimePoint at);
// The stamp in the store, read with its offset when one was kept; nothing when it is missing or unreadable.
std::optional<TimePoint> Load();
// Whether a whole day has passed from the stamp to now (a stamp in the future is never due until the clock
// has gone a day past it).
bool Due(TimePoint stamp, TimePoint now);
// What is left of the wait; zero once due.
std::chrono::seconds Remaining(TimePoint stamp, TimePoint now);
// "HH:MM:SS" of a wait, hours running past 24 when a stamp lies in the future.
std::string FormatRemaining(std::chrono::seconds left);

} // namespace GiftStamp
