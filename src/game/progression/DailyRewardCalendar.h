#pragma once
#include "game/progression/RewardData.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace DailyRewarded {

// The seven-day calendar's rules: which day is next, what collecting it gives, and the day after.
class DailyRewardCalendar {
  public:
    static constexpr const char* kCurrentDayKey = "CurrentDay";
    static constexpr const char* kRandomKnife = "RandomKnife";
    static constexpr int kDays = 7;

    // The day to collect next, 1 to 7 ("CurrentDay", default 1); a stored day outside that range (a damaged
    // save) is read as day 1 with a log line, so the calendar can never stall.
    static int CurrentDay();
    // Collects today: gives the day's slot when the list has one and moves to the next day (7 → 1); in every
    // case renews the gift stamp with `now`. The slot's items, the new day and the stamp reach the store in
    // one save. Returns whether a slot was given.
    static bool Collect(const std::vector<RewardData>& rewards, std::chrono::system_clock::time_point now);
    // Adds a slot's items, Count times; a random knife is drawn anew each time.
    static void AddItem(const RewardData& data);
    // The decimal value of a 32-bit id; nothing when the text is not one.
    static std::optional<int> ParseId(const std::string& id);
};

} // namespace DailyRewarded
