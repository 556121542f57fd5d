/*
 * Gives the current slot of a reward list that the caller supplies, and keeps the calendar's
 * position in PlayerPrefs. Collect reads the day, adds the slot's items, records them in the drop
 * history, moves the day on, then renews the stamp and schedules the push. It does not check that
 * the wait is over; that is up to the caller.
 */
#include "game/progression/DailyRewardCalendar.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/Weapon.h"
#include "game/progression/GiftStamp.h"
#include "game/progression/GiftTimer.h"
#include "game/progression/RandomKnife.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"

#include <charconv>

namespace DailyRewarded {

int DailyRewardCalendar::CurrentDay() {
    int day = engine::PlayerPrefs::GetInt(kCurrentDayKey, 1);
    if (day < 1 || day > kDays) {
        engine::Debug::LogWarning("Daily rewards: the stored day " + std::to_string(day) +
                                  " is not a day of the calendar; day 1 is next");
        // The stored value is left alone here; giving day 1 then overwrites it with 2.
        return 1;
    }
    return day;
}

std::optional<int> DailyRewardCalendar::ParseId(const std::string& id) {
    int value = 0;
    const char* begin = id.data();
    const char* end = id.data() + id.size();
    if (begin != end && *begin == '+') ++begin; // a leading plus sign is a valid integer text
    auto [last, ec] = std::from_chars(begin, end, value);
    // from_chars stops at the first character that does not fit, so "12a" fails on last != end,
    // while "3000000000" fails on ec because it exceeds an int.
    if (ec != std::errc{} || last != end || begin == end) return std::nullopt;
    return value;
}

void DailyRewardCalendar::AddItem(const RewardData& data) {
    // A Count of zero or less adds nothing.
    for (int i = 0; i < data.Count; ++i) {
        switch (data.ItemType) {
        case ItemType::Weapon:
            if (data.id == kRandomKnife) {
                // The draw returns null when there is no knife to pick, so it is tested before its
                // id is read.
                if (const Weapon* knife = DrawRandomKnife())
                    Storage::AddItem(ItemType::Weapon, std::to_string(knife->id));
                else
                    engine::Debug::LogWarning("Daily rewards: the catalogue has no knife; none is given");
            } else {
                Storage::AddItem(ItemType::Weapon, data.id);
            }
            break;
        case ItemType::Case:
            Storage::AddItem(ItemType::Case, data.id);
            break;
        case ItemType::Box:
            Storage::AddItem(ItemType::Box, data.id);
            break;
        case ItemType::Gift:
            Storage::AddItem(ItemType::Gift, "");
            break;
        case ItemType::Fragment:
            break;
        }
    }
}

bool DailyRewardCalendar::Collect(const std::vector<RewardData>& rewards,
                                  std::chrono::system_clock::time_point now) {
    int day = CurrentDay();
    bool given = false;
    {
        // Items, day and stamp are committed together, so a crash can neither pay twice nor lose the reward.
        Storage::Batch batch;
        // A list shorter than the stored day gives nothing and leaves the day unchanged.
        if (static_cast<int>(rewards.size()) >= day) {
            DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kDaily);
            // Counted before AddItem, so that Gained can tell the new entries from the old ones.
            const std::size_t entriesBefore = Storage::GetStorage().storageItems.size();
            row.container = "day:" + std::to_string(day);
            AddItem(rewards[static_cast<std::size_t>(day - 1)]);
            row.result = DropHistory::Gained(row, entriesBefore);
            DropHistory::Record(row);
            // Day 3 gives 3 % 7 + 1 = 4 and day 7 gives 1, so the result stays within 1 to 7.
            engine::PlayerPrefs::SetInt(kCurrentDayKey, day % kDays + 1);
            given = true;
        } else {
            engine::Debug::Log("Daily rewards: the calendar has no day " + std::to_string(day) +
                               "; nothing is given");
        }
        GiftStamp::Store(now);
        Storage::Save();
        // Uses the same now as the stamp, so the push falls exactly one wait after it.
        GiftTimer::SendPush(now + GiftStamp::kWait);
    }
    return given;
}

} // namespace DailyRewarded
