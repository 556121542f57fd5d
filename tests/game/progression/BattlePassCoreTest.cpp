/*
 * Checks the keys under which battle pass progress is stored, and the loading of its containers.
 * Daily keys carry the day of the year in local time and lifetime keys do not, so the fixture
 * fixes both the clock and the time zone. Tests that call Init also redirect the global assets
 * path and put it back.
 */
#include "game/progression/BattlePassCore.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

namespace {

// Pins the clock and the time zone, so "today" is the same on every machine.
class BattlePassCoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Copied into a string before setenv runs, because the pointer from getenv may no longer
        // be valid after the variable changes.
        const char* tz = std::getenv("TZ");
        savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        engine::Clock::UseSystem();
        // No value means that TZ was not set at all, which is different from an empty one, so it
        // is removed again.
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // The text names no zone and is taken as UTC; a test that sets another TZ sees the local time
    // move away from it.
    static void At(const char* iso) {
        engine::Clock::TimePoint t;
        ASSERT_TRUE(engine::Clock::ParseIso(iso, t)) << iso;
        engine::Clock::Pin(t);
    }
    std::optional<std::string> savedTz_;
};

TEST_F(BattlePassCoreTest, CounterKeysAreThePrefixTheDayOfTheYearAndTheKind) {
    At("2026-12-23T10:00:00"); // day 357
    struct KeyCase {
        std::string (*key)();
        const char* expected;
    };
    // Daily keys have "/" and the day number after the prefix. Lifetime keys go straight on to
    // "_", which leaves two underscores in a row.
    const KeyCase keys[] = {
        {&BattlePassCore::DailyCasesTag, "VARUD_/357_cases"},
        {&BattlePassCore::DailyBoxesTag, "VARUD_/357_boxes"},
        {&BattlePassCore::DailyKnifeTag, "VARUD_/357_knifes"},
        {&BattlePassCore::DailyGiftTag, "VARUD_/357_gifts"},
        {&BattlePassCore::DailyRewardTag, "VARUD_/357_reward"},
        {&BattlePassCore::DailyBuyTag, "VARUD_/357_buy"},
        {&BattlePassCore::DailySellTag, "VARUD_/357_sell"},
        {&BattlePassCore::DailyCraftTag, "VARUD_/357_craft"},
        {&BattlePassCore::CasesTag, "VARUD__cases"},
        {&BattlePassCore::BoxesTag, "VARUD__boxes"},
        {&BattlePassCore::KnifeTag, "VARUD__knifes"},
        {&BattlePassCore::GiftTag, "VARUD__gifts"},
        {&BattlePassCore::RewardTag, "VARUD__reward"},
        {&BattlePassCore::BuyTag, "VARUD__buy"},
        {&BattlePassCore::SellTag, "VARUD__sell"},
        {&BattlePassCore::CraftTag, "VARUD__craft"},
    };
    for (const KeyCase& k : keys)
        EXPECT_EQ(k.key(), k.expected);
    EXPECT_EQ(BattlePassCore::ProgressTag, "VARUD__check_");
    EXPECT_EQ(BattlePassCore::RewardGiveTag, "VARUD_/FreePass_check_");
    EXPECT_EQ(BattlePassCore::RewardGoldGiveTag, "VARUD_/GoldPass_check_");
}

TEST_F(BattlePassCoreTest, TheDayNumberHasNoLeadingZerosAndCountsLeapDays) {
    struct DayCase {
        const char* at;
        const char* key;
    };
    // April 10 is 31 + 28 + 31 + 10 = 100. The last row gives the same key as December 23 of 2026:
    // the year is not part of it.
    for (const DayCase& d :
         {DayCase{"2026-01-01T00:00:00", "VARUD_/1_cases"}, DayCase{"2026-01-09T23:59:59", "VARUD_/9_cases"},
          DayCase{"2026-04-10T12:00:00", "VARUD_/100_cases"},
          DayCase{"2026-12-31T12:00:00", "VARUD_/365_cases"},
          DayCase{"2028-12-31T12:00:00", "VARUD_/366_cases"},
          DayCase{"2027-12-23T10:00:00", "VARUD_/357_cases"}}) {
        At(d.at);
        EXPECT_EQ(BattlePassCore::DailyCasesTag(), d.key) << d.at;
    }
}

TEST_F(BattlePassCoreTest, TheDayIsTheLocalDateNotTheUniversalOne) {
    // POSIX writes the offset with the sign reversed, so -9 is nine hours ahead of UTC. 20:00
    // becomes 05:00 on the next day, which is day 358.
    setenv("TZ", "JST-9", 1); // UTC+9, no daylight saving
    tzset();
    At("2026-12-23T20:00:00"); // already the 24th in Tokyo
    EXPECT_EQ(BattlePassCore::DailyCasesTag(), "VARUD_/358_cases");
}

TEST_F(BattlePassCoreTest, TheCompletionPrefixFollowsTheClockWithTheCounterKeys) {
    auto saved = engine::Application::assetsPath;
    engine::Application::assetsPath = std::filesystem::path(IV_SOURCE_DIR) / "assets";
    At("2026-12-23T23:59:00");
    BattlePassCore::Init();
    EXPECT_EQ(BattlePassCore::DailyProgressTag, "VARUD_/357_check_");
    engine::Clock::Advance(std::chrono::minutes(2)); // past midnight, same run
    // The order of these two checks matters: DailyProgressTag is a plain value, brought up to date
    // when a daily key is asked for, so the key is read first.
    EXPECT_EQ(BattlePassCore::DailyCasesTag(), "VARUD_/358_cases");
    EXPECT_EQ(BattlePassCore::DailyProgressTag, "VARUD_/358_check_")
        << "an action and its marker belong to the same day";
    engine::Application::assetsPath = saved;
}

TEST_F(BattlePassCoreTest, MissingBattlePassContainersAreLoggedAndLeftEmpty) {
    auto saved = engine::Application::assetsPath;
    // A folder that does not exist, so both container files are missing.
    engine::Application::assetsPath = std::filesystem::temp_directory_path() / "iv-no-assets-here";
    LogCapture log;
    BattlePassCore::Init();
    // Restored before the checks, so that a failing one cannot leave the wrong path for later
    // tests.
    engine::Application::assetsPath = saved;
    EXPECT_TRUE(BattlePassCore::CaseDatabase().cases.empty());
    EXPECT_TRUE(BattlePassCore::BoxDatabase().boxes.empty());
    EXPECT_EQ(log.Count("Database/BattleCaseData"), 1);
    EXPECT_EQ(log.Count("Database/BattleBoxData"), 1);
    // Init carries on after the missing files and still sets the daily prefix.
    EXPECT_FALSE(BattlePassCore::DailyProgressTag.empty());
}

} // namespace
