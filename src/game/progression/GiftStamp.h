#pragma once
#include <chrono>
#include <optional>
#include <string>

// The "TimeToGift" stamp: the local date and time from which the 24-hour wait of the daily reward runs,
// kept as text ("2026-12-23 10:00:00", local time) that reads back to the same second.
namespace GiftStamp {

using TimePoint = std::chrono::system_clock::time_point;

inline constexpr const char* kKey = "TimeToGift";
inline constexpr std::chrono::hours kWait{24};

std::string Format(TimePoint at);
// Nothing when the text is not such a stamp or names no real moment.
std::optional<TimePoint> Parse(const std::string& text);
// Whether a whole day has passed from the stamp to now (a stamp in the future is never due until the clock
// has gone a day past it).
bool Due(TimePoint stamp, TimePoint now);
// What is left of the wait; zero once due.
std::chrono::seconds Remaining(TimePoint stamp, TimePoint now);
// "HH:MM:SS" of a wait, hours running past 24 when a stamp lies in the future.
std::string FormatRemaining(std::chrono::seconds left);

} // namespace GiftStamp
