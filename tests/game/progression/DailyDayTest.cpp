#include "support/ProgressionFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/progression/GiftStamp.h"

#include <gtest/gtest.h>

using engine::PlayerPrefs;

namespace {

Mission Daily(MissionType type, int quantity, int stars) {
    Mission m;
    m.id = 100 + static_cast<int>(type);
    m.missionType = type;
    m.quantity = quantity;
    m.reward = stars;
    return m;
}

class DailyDayTest : public ProgressionFixture {
  protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        ProgressionContent content;
        content.dailyMissions.missions = std::vector<Mission>(5, Daily(MissionType::Case, 10, 4));
        BattlePassCore::Use(std::move(content));
    }
    // A run that starts at `iso`: the start-up hook follows the day.
    void StartAt(const char* iso) {
        Restart();
        At(iso);
        BattlePassCore::FollowTheDay();
    }
};

// The calendar's turns: a year later on the same day of the year, the leap day and the day after it, New
// Year's Eve to New Year's Day, and a plain next day. Every one starts with none of the other day's count.
TEST_F(DailyDayTest, ADayNeverSeesTheCountersOfAnotherDayWithItsNumber) {
    struct Turn {
        const char* played;
        const char* next;
        const char* oldKey; // what the first day counted under
        const char* newKey; // the next day's key
    };
    const Turn turns[] = {
        {"2026-03-13T12:00:00", "2027-03-14T12:00:00", "VARUD_/72_cases", "VARUD_/73_cases"},
        {"2027-03-14T12:00:00", "2028-03-13T09:00:00", "VARUD_/73_cases", "VARUD_/73_cases"}, // leap year
        {"2028-02-29T23:00:00", "2028-03-01T08:00:00", "VARUD_/60_cases", "VARUD_/61_cases"},
        {"2026-12-31T23:59:59", "2027-01-01T00:00:01", "VARUD_/365_cases", "VARUD_/1_cases"},
        {"2026-12-23T10:00:00", "2026-12-24T10:00:00", "VARUD_/357_cases", "VARUD_/358_cases"},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.next);
        StartAt(t.played);
        EXPECT_EQ(BattlePassCore::DailyCasesTag(), t.oldKey);
        PlayerPrefs::SetInt(BattlePassCore::DailyCasesTag(), 9);
        PlayerPrefs::Save();
        StartAt(t.next);
        EXPECT_EQ(BattlePassCore::DailyCasesTag(), t.newKey);
        EXPECT_EQ(BattlePassCore::Progress(*BattlePassCore::TodaysDailyMissions().front(), true), 0);
        EXPECT_FALSE(PlayerPrefs::HasKey(t.oldKey));
    }
}

TEST_F(DailyDayTest, LastYearsMarkerDoesNotStopTodaysStars) {
    StartAt("2026-03-13T12:00:00"); // day 72
    PlayerPrefs::SetInt(BattlePassCore::DailyCasesTag(), 10);
    BattlePassCore::CheckStarsDailyMissions();
    ASSERT_EQ(BattlePassCore::CountOfStars(), 4);
    ASSERT_TRUE(PlayerPrefs::HasKey("VARUD_/72_check_Case"));

    StartAt("2027-03-13T12:00:00"); // day 72 a year later: "Open 10 cases today" is offered again
    EXPECT_FALSE(PlayerPrefs::HasKey("VARUD_/72_check_Case"));
    for (int i = 0; i < 10; ++i)
        PlayerPrefs::SetInt(BattlePassCore::DailyCasesTag(),
                            PlayerPrefs::GetInt(BattlePassCore::DailyCasesTag()) + 1);
    BattlePassCore::CheckStarsDailyMissions();
    EXPECT_EQ(BattlePassCore::CountOfStars(), 8);
}

TEST_F(DailyDayTest, TheDayTurningDuringARunClearsTheEndedDayAfterPayingIt) {
    StartAt("2026-12-23T23:50:00");
    PlayerPrefs::SetInt(BattlePassCore::DailyCasesTag(), 10); // completed on the 23rd, not yet checked
    PlayerPrefs::SetInt(BattlePassCore::DailySellTag(), 3);
    At("2026-12-24T00:10:00");
    EXPECT_EQ(BattlePassCore::DailyCasesTag(), "VARUD_/358_cases"); // any daily key read turns the day
    EXPECT_EQ(BattlePassCore::CountOfStars(), 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("VARUD_/357_cases"));
    EXPECT_FALSE(PlayerPrefs::HasKey("VARUD_/357_sell"));
    EXPECT_EQ(PlayerPrefs::GetString(BattlePassCore::kDailyDateKey), "2026-12-24");
}

TEST_F(DailyDayTest, OnlyDailyKeysOfOtherDaysGo) {
    // A save from before days were recorded: its keys of today's number are taken as today's.
    PlayerPrefs::SetInt("VARUD_/357_cases", 2);
    PlayerPrefs::SetInt("VARUD_/300_cases", 5);
    PlayerPrefs::SetInt("VARUD_/300_check_Case", 1);
    PlayerPrefs::SetInt("VARUD_/FreePass_check_3", 1);
    PlayerPrefs::SetInt("VARUD_/GoldPass_check_0", 1);
    PlayerPrefs::SetInt("VARUD__cases", 40);
    PlayerPrefs::SetInt("VARUD__check_Case", 1);
    PlayerPrefs::SetString("VARUD_/notaday_x", "kept");
    PlayerPrefs::Save();
    StartAt("2026-12-23T10:00:00");
    EXPECT_EQ(PlayerPrefs::GetInt("VARUD_/357_cases"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("VARUD_/300_cases"));
    EXPECT_FALSE(PlayerPrefs::HasKey("VARUD_/300_check_Case"));
    for (const char* kept : {"VARUD_/FreePass_check_3", "VARUD_/GoldPass_check_0", "VARUD__cases",
                             "VARUD__check_Case", "VARUD_/notaday_x"})
        EXPECT_TRUE(PlayerPrefs::HasKey(kept)) << kept;
}

TEST_F(DailyDayTest, RankMissionsReadTheRankThePointsReachBeforeTheRankScreenOpens) {
    ProgressionContent content;
    for (int points : {30, 80, 150, 250, 400, 600}) {
        Rank r;
        r.rankName = "rank" + std::to_string(points);
        r.points = points;
        content.ranks.ranks.push_back(r);
    }
    BattlePassCore::Use(std::move(content));
    Mission sergeant = Daily(MissionType::Rank, 5, 1);
    EXPECT_EQ(BattlePassCore::Progress(sergeant, false), 0);
    Storage::AddPoints(610);
    EXPECT_EQ(BattlePassCore::Progress(sergeant, false), 5) << "the sixth rank is index 5";
    EXPECT_EQ(BattlePassCore::Progress(sergeant, true), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey(BattlePassCore::kRankCurrentKey)) << "only the rank screen records it";
}

} // namespace
