#pragma once
#include "game/data/Box.h"
#include "game/data/Case.h"
#include "game/progression/Mission.h"
#include "game/progression/Rank.h"
#include "game/progression/Reward.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The progression assets as one value, for loading and for tests that build their own content.
struct ProgressionContent {
    ::MissionDatabase missions;
    ::MissionDatabase dailyMissions;
    ::RewardDatabase rewards;
    ::CaseDatabase battleCases;
    ::BoxDatabase battleBoxes;
    ::RankDatabase ranks;
};

// The battle pass's global state: its counter keys, stars, gold pass and missions in the preference store,
// and the progression assets. Every counted action adds one to today's key and to the lifetime key of its
// kind; the stars of completed missions are granted in one pass when the player moves between screens.
class BattlePassCore {
  public:
    static constexpr const char* BATTLE_PASS_TAG = "VARUD_";
    static constexpr const char* kStarsKey = "VARUD_Stars";
    static constexpr const char* kGoldPassKey = "VARUD_GoldPass";
    // The index of the highest reached rank, written by the rank screen; the progress of rank missions.
    static constexpr const char* kRankCurrentKey = "RankCurrent";
    // The local date ("2027-01-04") that the daily counters and markers in the store belong to.
    static constexpr const char* kDailyDateKey = "VARUD_DailyDate";
    static inline const std::string ProgressTag = "VARUD__check_";
    static inline const std::string RewardGiveTag = "VARUD_/FreePass_check_";
    static inline const std::string RewardGoldGiveTag = "VARUD_/GoldPass_check_";
    // Prefix of today's completion markers, "VARUD_/<day of the year>_check_"; follows the clock with the
    // daily counter keys, so an action and its marker always belong to the same day.
    static inline std::string DailyProgressTag;

    // Start-up hook: follows the day (below) and loads the missions, the reward track, the battle-pass cases
    // and boxes and the rank ladder ("Database/MissionsData", ...). A missing or unreadable asset stays
    // empty, with one log line.
    static void Init();
    // Keeps the store's daily keys to today's local date. When the date they belong to is another one (at
    // start-up, or when the day turns during a run), the stars that day's missions earned and were not yet
    // paid are paid, every daily counter and marker of another day is deleted, and today's date is recorded;
    // so a day's key only ever holds that day's count, also a year later. Every daily key read runs it.
    static void FollowTheDay();
    // Replaces the loaded assets (tests, tools); DailyProgressTag is left as it is.
    static void Use(ProgressionContent content);
    using TextLoader = std::function<std::optional<std::string>(const std::string& resourcePath)>;
    static ProgressionContent Load(const TextLoader& loadText);
    static const ProgressionContent& Content();

    // Grants the stars of every newly completed mission: today's five daily missions, then the lifetime
    // ones, each at most once per mission type (per day for daily ones). Marker and stars reach the store
    // in one save.
    static void CheckStarsDailyMissions();

    static const ::MissionDatabase& MissionsDatabase() { return Content().missions; }
    static const ::MissionDatabase& DailyMissionsDatabase() { return Content().dailyMissions; }
    static const ::RewardDatabase& RewardDatabase() { return Content().rewards; }
    static const ::CaseDatabase& CaseDatabase() { return Content().battleCases; }
    static const ::BoxDatabase& BoxDatabase() { return Content().battleBoxes; }
    static const ::RankDatabase& RankDatabase() { return Content().ranks; }

    // The stored stars; a count no run of the game could reach (negative, or beyond every mission paid
    // every day for ten years) is damage, logged once, and reads as the stars the collected rewards and
    // the lifetime markers prove.
    static int CountOfStars();
    static constexpr int kPlausibleDays = 3660;
    static int MostStarsPossible();
    static int ProvenStars();
    static void SetCountOfStars(int stars);
    static bool IsGoldPassBought();

    // A mission's progress: its lifetime counter, today's counter for a daily one, "RankCurrent" for a rank
    // mission, 0 for a type that is none of the nine.
    static int Progress(const Mission& mission, bool daily);
    // Today's five daily missions: consecutive entries from the day of the week (Sunday 0), wrapping to the
    // start; empty when there are no daily missions.
    static std::vector<const Mission*> TodaysDailyMissions();
    // The five daily missions of a day of the week (Sunday 0).
    static std::vector<const Mission*> DailyMissionsOn(int dayOfWeek);
    // Why a mission cannot be counted (an unknown type, a quantity below 1, negative stars); empty when
    // sound.
    static std::string MissionProblem(const Mission& mission);

    // Today's counter keys, "VARUD_/<day of the year>_<kind>", from the clock at every read.
    static std::string DailyCasesTag() { return DailyKey("cases"); }
    static std::string DailyBoxesTag() { return DailyKey("boxes"); }
    static std::string DailyKnifeTag() { return DailyKey("knifes"); }
    static std::string DailyGiftTag() { return DailyKey("gifts"); }
    static std::string DailyRewardTag() { return DailyKey("reward"); }
    static std::string DailyBuyTag() { return DailyKey("buy"); }
    static std::string DailySellTag() { return DailyKey("sell"); }
    static std::string DailyCraftTag() { return DailyKey("craft"); }
    // The lifetime counter keys, "VARUD__<kind>".
    static std::string CasesTag() { return LifetimeKey("cases"); }
    static std::string BoxesTag() { return LifetimeKey("boxes"); }
    static std::string KnifeTag() { return LifetimeKey("knifes"); }
    static std::string GiftTag() { return LifetimeKey("gifts"); }
    static std::string RewardTag() { return LifetimeKey("reward"); }
    static std::string BuyTag() { return LifetimeKey("buy"); }
    static std::string SellTag() { return LifetimeKey("sell"); }
    static std::string CraftTag() { return LifetimeKey("craft"); }

    // The day of the year (1 to 366) and of the week (Sunday 0) of the local date of the game's clock.
    static int DayOfYear();
    static int DayOfWeek();

  private:
    static std::string DailyKey(const char* kind);
    static void PayEndedDay(const std::string& date);
    static int DailyProgress(const Mission& mission, const std::string& dayPrefix);
    // The index of the highest rank reached, from the points as well as the rank screen's record.
    static int RankProgress();
    static void DeleteDailyKeys(int keepDay);
    static std::string LifetimeKey(const char* kind);
};
