/*
 * Checks how action counters become stars: which daily missions apply on a date, which counter a
 * mission reads, and when a completed mission pays. A test installs its missions in
 * BattlePassCore, writes counters straight into PlayerPrefs and calls CheckStarsDailyMissions,
 * which adds the stars and sets a marker for the mission's type. Both hold shared state, so the
 * order of clock changes, counter writes and checks matters. Daily keys carry the day of the year,
 * 357 for 23 December 2026, while lifetime keys have no day.
 */
#include "support/LogCapture.h"
#include "support/ProgressionFixture.h"

#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

using engine::PlayerPrefs;

namespace {

// The quantity is the counter value that completes the mission; the stars it pays go into the
// reward field.
Mission MakeMission(int id, MissionType type, int quantity, int stars) {
    Mission m;
    m.id = id;
    m.missionType = type;
    m.quantity = quantity;
    m.reward = stars;
    return m;
}

class MissionsTest : public ProgressionFixture {
  protected:
    // Replaces the whole content and leaves the reward levels empty; the star count test needs
    // levels, so it builds its content itself.
    void UseMissions(std::vector<Mission> lifetime, std::vector<Mission> daily) {
        ProgressionContent content;
        content.missions.missions = std::move(lifetime);
        content.dailyMissions.missions = std::move(daily);
        BattlePassCore::Use(std::move(content));
    }
    // Keeps the window's order and its repeats, since a short list puts the same mission in the
    // window more than once.
    static std::vector<int> TodayIds() {
        std::vector<int> ids;
        for (const Mission* m : BattlePassCore::TodaysDailyMissions())
            ids.push_back(m->id);
        return ids;
    }
};

TEST_F(MissionsTest, TheDayOfTheWeekPicksFiveConsecutiveDailyMissionsWrappingToTheStart) {
    struct WindowCase {
        const char* at;
        int listSize;
        std::vector<int> expected;
    };
    // Ids equal list positions, so the expected values read as indexes. The weekday is the start,
    // with Sunday as 0. An index past the end goes back to 0 and is not reduced by a remainder:
    // Wednesday starts at 3, and with two missions the window begins at 0, where 3 % 2 would begin
    // at 1.
    const WindowCase cases[] = {
        {"2026-12-20T12:00:00", 12, {0, 1, 2, 3, 4}},  // Sunday
        {"2026-12-26T12:00:00", 12, {6, 7, 8, 9, 10}}, // Saturday
        {"2026-12-26T12:00:00", 9, {6, 7, 8, 0, 1}},   // Saturday, wrapping
        {"2026-12-26T12:00:00", 3, {0, 1, 2, 0, 1}},   // the start itself is past the end
        {"2026-12-23T12:00:00", 2, {0, 1, 0, 1, 0}},   // fewer than five
    };
    for (const WindowCase& c : cases) {
        std::vector<Mission> daily;
        for (int i = 0; i < c.listSize; ++i)
            daily.push_back(MakeMission(i, MissionType::Case, 1, 1));
        UseMissions({}, daily);
        At(c.at);
        EXPECT_EQ(TodayIds(), c.expected) << c.at << " with " << c.listSize;
    }
    // With no daily missions there is nothing to wrap to, so the window is empty instead of five
    // entries long.
    UseMissions({}, {});
    EXPECT_TRUE(TodayIds().empty());
}

TEST_F(MissionsTest, ProgressReadsTheCounterOfTheMissionsType) {
    // The keys are spelled out so that a renamed key, which would lose saved progress, fails here.
    // Daily and lifetime cases hold different numbers, 3 and 40, to show which one was read.
    PlayerPrefs::SetInt("VARUD_/357_cases", 3);
    PlayerPrefs::SetInt("VARUD__cases", 40);
    PlayerPrefs::SetInt("VARUD__knifes", 2);
    PlayerPrefs::SetInt("VARUD_/357_reward", 1);
    PlayerPrefs::SetInt("RankCurrent", 6);
    struct ProgressCase {
        MissionType type;
        bool daily;
        int expected;
    };
    // Rank has one counter for both kinds of mission. A lifetime Ad mission reads 0 although the
    // daily ad counter is 1, and an unknown type also reads 0.
    for (const ProgressCase& c :
         {ProgressCase{MissionType::Case, true, 3}, ProgressCase{MissionType::Case, false, 40},
          ProgressCase{MissionType::Open, false, 2}, ProgressCase{MissionType::Ad, true, 1},
          ProgressCase{MissionType::Ad, false, 0}, ProgressCase{MissionType::Rank, true, 6},
          ProgressCase{MissionType::Rank, false, 6}, ProgressCase{static_cast<MissionType>(42), false, 0}})
        EXPECT_EQ(BattlePassCore::Progress(MakeMission(1, c.type, 1, 1), c.daily), c.expected)
            << static_cast<int>(c.type) << (c.daily ? " daily" : " lifetime");
}

TEST_F(MissionsTest, StarsArePaidOncePerMissionTypeAndDayAndReachTheDisk) {
    // Wednesday: the window starts at index 3.
    UseMissions({MakeMission(1, MissionType::Sell, 2, 4), MakeMission(2, MissionType::Sell, 1, 9),
                 MakeMission(3, MissionType::Craft, 5, 6)},
                {MakeMission(10, MissionType::Gift, 1, 1), MakeMission(11, MissionType::Gift, 1, 1),
                 MakeMission(12, MissionType::Gift, 1, 1), MakeMission(13, MissionType::Case, 3, 2),
                 MakeMission(14, MissionType::Case, 1, 5)});
    // Cases and sales exactly reach the quantities of missions 13 and 1, while crafting stops at 4
    // of 5 and so must leave no marker.
    PlayerPrefs::SetInt(BattlePassCore::DailyCasesTag(), 3);
    PlayerPrefs::SetInt(BattlePassCore::SellTag(), 2);
    PlayerPrefs::SetInt(BattlePassCore::CraftTag(), 4);
    BattlePassCore::CheckStarsDailyMissions();
    // Daily: mission 13 pays 2 and marks Case, so 14 (also Case) pays nothing; its window wraps to 10..12
    // whose Gift counter is 0. Lifetime: mission 1 pays 4 and marks Sell; 2 completes without stars.
    EXPECT_EQ(BattlePassCore::CountOfStars(), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("VARUD_/357_check_Case"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("VARUD__check_Sell"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("VARUD__check_Craft"));

    BattlePassCore::CheckStarsDailyMissions();
    EXPECT_EQ(BattlePassCore::CountOfStars(), 6) << "a second pass on the same day pays nothing";

    Restart();
    EXPECT_EQ(BattlePassCore::CountOfStars(), 6) << "stars and markers were saved";
    EXPECT_TRUE(PlayerPrefs::HasKey("VARUD_/357_check_Case"));

    At("2026-12-24T10:00:00"); // the next day, a new run: the daily mission pays again once its counter fills
    // Markers are looked up under this prefix, so the Case marker of day 357 no longer blocks the
    // payment.
    BattlePassCore::DailyProgressTag = "VARUD_/358_check_";
    // One case completes mission 14 for 5 stars, 6 + 5 = 11. Mission 13 is now last in the window
    // and would need three cases.
    PlayerPrefs::SetInt(BattlePassCore::DailyCasesTag(), 1);
    BattlePassCore::CheckStarsDailyMissions();
    // Thursday: the window starts at index 4, mission 14 (Case, 1) completes first.
    EXPECT_EQ(BattlePassCore::CountOfStars(), 11);
}

TEST_F(MissionsTest, ARunPastMidnightPaysEachDaysMissionOnceForTheDayItsActionsHappened) {
    // Five equal missions make the window the same on both weekdays. They share one type, so a day
    // pays 3 stars and not 15.
    UseMissions({}, std::vector<Mission>(5, MakeMission(1, MissionType::Gift, 1, 3)));
    At("2026-12-23T23:59:50");
    // Ties the daily keys to the 23rd before the gift is counted, so the counter below is written
    // under day 357.
    BattlePassCore::FollowTheDay();
    PlayerPrefs::SetInt(BattlePassCore::DailyGiftTag(), 1); // a gift opened on the 23rd...
    At("2026-12-24T00:00:30");                              // ...whose check comes after midnight
    // The check has to settle the ended day under its old keys before it removes them and moves to
    // the 24th; moving first would lose the gift's 3 stars.
    BattlePassCore::CheckStarsDailyMissions();
    EXPECT_EQ(BattlePassCore::CountOfStars(), 3) << "the 23rd's mission pays for the 23rd";
    EXPECT_FALSE(PlayerPrefs::HasKey("VARUD_/357_gifts")) << "the ended day's keys are gone";
    EXPECT_FALSE(PlayerPrefs::HasKey("VARUD_/358_check_Gift")) << "nothing was done on the 24th yet";

    // The tag is asked for again because it now names the key of day 358.
    PlayerPrefs::SetInt(BattlePassCore::DailyGiftTag(), 1); // a gift opened at 00:00:40
    BattlePassCore::CheckStarsDailyMissions();
    EXPECT_EQ(BattlePassCore::CountOfStars(), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("VARUD_/358_check_Gift"), 1);

    Restart();
    At("2026-12-24T00:05:00"); // the next start, the same day: the same action pays nothing again
    // Following the same day again must keep its counter and marker, or the check below would pay
    // a third time.
    BattlePassCore::FollowTheDay();
    BattlePassCore::CheckStarsDailyMissions();
    EXPECT_EQ(BattlePassCore::CountOfStars(), 6);
}

TEST_F(MissionsTest, MalformedMissionsAreSkippedWithOneLogLineAndMarkNothing) {
    // Mission 1 has an unknown type and mission 2 a quantity of 0, which a counter of 0 would
    // already meet. Mission 3 would take stars away. Only mission 4 is well formed.
    UseMissions({MakeMission(1, static_cast<MissionType>(12), 0, 5), MakeMission(2, MissionType::Buy, 0, 5),
                 MakeMission(3, MissionType::Sell, 1, -4), MakeMission(4, MissionType::Craft, 1, 2)},
                {});
    // The sale counter is filled so that mission 3 is passed over for its negative reward and not
    // for missing progress.
    PlayerPrefs::SetInt(BattlePassCore::SellTag(), 1);
    PlayerPrefs::SetInt(BattlePassCore::CraftTag(), 1);
    LogCapture log;
    // Two passes show that the skip line is written once per mission, not once per check.
    BattlePassCore::CheckStarsDailyMissions();
    BattlePassCore::CheckStarsDailyMissions();
    EXPECT_EQ(BattlePassCore::CountOfStars(), 2) << "only the sound craft mission pays";
    EXPECT_EQ(log.Count("mission 1 is skipped"), 1);
    EXPECT_EQ(log.Count("mission 2 is skipped"), 1);
    EXPECT_EQ(log.Count("mission 3 is skipped"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("VARUD__check_Buy"));
    EXPECT_FALSE(PlayerPrefs::HasKey("VARUD__check_Sell"));
    // The bare prefix is the key that marking a type without a name would leave behind.
    EXPECT_FALSE(PlayerPrefs::HasKey("VARUD__check_"));
}

TEST_F(MissionsTest, AStarCountNoGameCanReachReadsAsWhatTheCollectedRewardsProve) {
    ProgressionContent content;
    content.missions.missions = {MakeMission(1, MissionType::Craft, 1, 50),
                                 MakeMission(2, MissionType::Sell, 1, 7)};
    // All five share the type Case, so a day can pay only 2 stars however many are completed. That
    // is the 2 per day in the expected maximum, next to 50 + 7 = 57 lifetime stars.
    content.dailyMissions.missions = std::vector<Mission>(5, MakeMission(3, MissionType::Case, 1, 2));
    for (int level = 1; level <= 45; ++level) {
        Reward r;
        r.id = level;
        content.rewards.rewards.push_back(r);
    }
    BattlePassCore::Use(std::move(content));
    // Marks the Sell mission as already paid, which leaves Craft as the one lifetime mission that
    // can still add stars.
    PlayerPrefs::SetInt("VARUD__check_Sell", 1);
    PlayerPrefs::SetInt(BattlePassCore::RewardGiveTag + "12", 1); // level 13 was handed out: 120 stars
    struct Case {
        int stored;
        int read;
    };
    const int most = BattlePassCore::MostStarsPossible();
    EXPECT_EQ(most, 57 + 2 * BattlePassCore::kPlausibleDays);
    // The maximum itself is still accepted and one more is not. 300 stays although the rewards
    // prove only 120: the proven count replaces an impossible value and does not cap a possible
    // one.
    for (Case c : {Case{0, 0}, Case{300, 300}, Case{most, most}, Case{most + 1, 120}, Case{2147483647, 120},
                   Case{-5, 120}}) {
        BattlePassCore::SetCountOfStars(c.stored);
        EXPECT_EQ(BattlePassCore::CountOfStars(), c.read) << c.stored;
    }
    LogCapture log;
    // Only 7 below the largest int, so adding the 50 craft stars to the stored value would
    // overflow. The sum starts from the proven count: 120 + 50 = 170.
    BattlePassCore::SetCountOfStars(2147483640);
    PlayerPrefs::SetInt(BattlePassCore::CraftTag(), 1);
    BattlePassCore::CheckStarsDailyMissions();
    EXPECT_EQ(BattlePassCore::CountOfStars(), 170) << "a mission adds to the proven count, without wrapping";
    EXPECT_EQ(log.Count("more than the game can give"), 1);
}

} // namespace
