/*
 * Runs the seven-day reward calendar through its static calls and checks what each one leaves in
 * the inventory, the preference store and the gift stamp. The current day lives under a preference
 * key, so a test moves the calendar either by collecting or by writing that key. The inventory is
 * global too, and what a call gave is found by comparing its size before and after. The last two
 * tests use no game fixture and check plain functions: reading an item id and choosing an ad gift.
 */
#include "game/progression/DailyRewardCalendar.h"
#include "game/data/DataBaseHandler.h"
#include "game/progression/GiftStamp.h"
#include "game/services/PresentAdsButton.h"
#include "game/storage/Storage.h"
#include "support/GameSceneFixture.h"

namespace {

using DailyRewarded::DailyRewardCalendar;
using DailyRewarded::RewardData;

// Seven slots, each giving something different, so the slot given is visible in the inventory.
std::vector<RewardData> Week() {
    // The position is the day minus one, so the first three entries, used alone in the short-list
    // test, cover days 1 to 3.
    return {
        {1, nullptr, ItemType::Case, "1C"},
        {2, nullptr, ItemType::Case, "2C"},
        {1, nullptr, ItemType::Box, "1B"},
        {1, nullptr, ItemType::Gift, ""},
        {1, nullptr, ItemType::Weapon, "5"},
        {1, nullptr, ItemType::Case, "7C"},
        {2, nullptr, ItemType::Weapon, DailyRewardCalendar::kRandomKnife},
    };
}

class DailyRewardCalendarTest : public GameSceneFixture {
  protected:
    // Relies on new entries being appended: everything from the old size onward is what was just
    // added. The result is a copy, so later additions do not disturb it.
    std::vector<StorageItem> Added(std::size_t from) const {
        const auto& all = Storage::GetStorage().storageItems;
        return {all.begin() + static_cast<long>(from), all.end()};
    }
    std::size_t Size() const { return Storage::GetStorage().storageItems.size(); }
};

TEST_F(DailyRewardCalendarTest, TheFirstCollectionGivesDayOneAndEachCollectionTheNextDay) {
    ASSERT_FALSE(engine::PlayerPrefs::HasKey(DailyRewardCalendar::kCurrentDayKey));
    auto week = Week();
    const std::pair<std::size_t, ItemType> expected[] = {
        {1, ItemType::Case},   {2, ItemType::Case}, {1, ItemType::Box},   {1, ItemType::Gift},
        {1, ItemType::Weapon}, {1, ItemType::Case}, {2, ItemType::Weapon}};
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(DailyRewardCalendar::CurrentDay(), day);
        std::size_t before = Size();
        // The loop never advances the clock and every call must still succeed, so Collect itself
        // does not refuse a collection that comes too early.
        ASSERT_TRUE(DailyRewardCalendar::Collect(week, engine::Clock::Now()));
        auto added = Added(before);
        ASSERT_EQ(added.size(), expected[day - 1].first);
        for (const auto& e : added)
            EXPECT_EQ(e.itemType, expected[day - 1].second);
        // The key holds the day to give next: 6 % 7 + 1 = 7 after day 6, and 7 % 7 + 1 = 1 after
        // day 7.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(DailyRewardCalendar::kCurrentDayKey), day % 7 + 1);
    }
    EXPECT_EQ(DailyRewardCalendar::CurrentDay(), 1) << "after day 7 the calendar starts again";
}

TEST_F(DailyRewardCalendarTest, TheItemsTheNextDayAndTheStampSurviveACrashTogether) {
    engine::Clock::Advance(std::chrono::hours{30});
    ASSERT_TRUE(DailyRewardCalendar::Collect(Week(), engine::Clock::Now()));
    engine::PlayerPrefs::Open(dataDir()); // drops anything not saved, as a crash would
    // The inventory must be loaded again after the store is reopened; otherwise the last check
    // would see the item still in memory and prove nothing about the save.
    Storage::Init();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DailyRewardCalendar::kCurrentDayKey), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetString(GiftStamp::kKey), GiftStamp::Format(engine::Clock::Now()));
    EXPECT_EQ(Storage::GetStorage().storageItems.back().itemId, "1C");
}

TEST_F(DailyRewardCalendarTest, AShortListGivesNothingPastItsEndButRenewsTheWait) {
    auto week = Week();
    std::vector<RewardData> shortList(week.begin(), week.begin() + 3);
    // Day 4 needs index 3, the first one past the end of a three-entry list.
    engine::PlayerPrefs::SetInt(DailyRewardCalendar::kCurrentDayKey, 4);
    // An old stamp makes the renewal visible even though no item is given and the day stays at 4.
    engine::PlayerPrefs::SetString(GiftStamp::kKey, "2026-01-01 00:00:00");
    std::size_t before = Size();
    EXPECT_FALSE(DailyRewardCalendar::Collect(shortList, engine::Clock::Now()));
    EXPECT_EQ(Size(), before);
    EXPECT_EQ(DailyRewardCalendar::CurrentDay(), 4);
    EXPECT_EQ(engine::PlayerPrefs::GetString(GiftStamp::kKey), GiftStamp::Format(engine::Clock::Now()));
}

TEST_F(DailyRewardCalendarTest, RandomKnivesAreDrawnAnewForEachRepetition) {
    RewardData knives{2, nullptr, ItemType::Weapon, DailyRewardCalendar::kRandomKnife};
    bool differed = false;
    // One seed may draw the same knife twice by chance, so up to twenty are tried until a pair
    // differs. A single draw used for both entries would never differ.
    for (std::uint64_t seed = 1; seed <= 20 && !differed; ++seed) {
        engine::Random::InitState(seed);
        std::size_t before = Size();
        DailyRewardCalendar::AddItem(knives);
        auto added = Added(before);
        ASSERT_EQ(added.size(), 2u);
        for (const auto& e : added) {
            // The stored entry has to carry the numeric id of a real catalogue knife, not the
            // kRandomKnife marker from the slot.
            auto id = DailyRewardCalendar::ParseId(e.itemId);
            ASSERT_TRUE(id.has_value()) << e.itemId;
            const Weapon* w = nullptr;
            for (const Weapon& c : DataBaseHandler::WeaponDatabase().weapons)
                if (c.id == *id) w = &c;
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->isKnife) << w->weaponName;
        }
        differed = added[0].itemId != added[1].itemId;
    }
    EXPECT_TRUE(differed) << "two knives of one slot are two draws";
}

TEST_F(DailyRewardCalendarTest, ADamagedDayIsReadAsDayOne) {
    // 0 and 8 sit just outside the valid range of 1 to 7; the other two are far outside it.
    for (int stored : {0, -3, 8, 1000}) {
        engine::PlayerPrefs::SetInt(DailyRewardCalendar::kCurrentDayKey, stored);
        EXPECT_EQ(DailyRewardCalendar::CurrentDay(), 1) << stored;
    }
    EXPECT_TRUE(Logged("is not a day of the calendar"));
}

TEST(DailyRewardIdTest, IdsParseAsThirtyTwoBitDecimals) {
    EXPECT_EQ(DailyRewardCalendar::ParseId("42"), 42);
    EXPECT_EQ(DailyRewardCalendar::ParseId("-7"), -7);
    EXPECT_EQ(DailyRewardCalendar::ParseId("+7"), 7);
    // 2147483648 is one more than a 32-bit int holds. "4 2" and "12abc" start with digits but must
    // not be read as 4 or 12, and a sign alone is no number.
    for (const char* bad : {"", "RandomKnife", "4 2", "2147483648", "12abc", "+"})
        EXPECT_FALSE(DailyRewardCalendar::ParseId(bad).has_value()) << bad;
}

TEST(AdGiftDrawTest, DrawsBelowEightyFiveGiveTheFirstPrize) {
    // The pairs sit on both sides of the limit. For r from 0 to 99, 85 values give the first id
    // and 15 the second.
    const std::pair<int, int> cases[] = {{0, 11}, {84, 11}, {85, 22}, {99, 22}};
    for (auto [r, prize] : cases)
        EXPECT_EQ(PresentAds::PresentAdsButton::PrizeId(r, 11, 22), prize) << r;
}

} // namespace
