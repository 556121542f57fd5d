#pragma once
#include "game/data/Box.h"
#include "game/data/Case.h"

#include <string>

// The battle pass's global state: its counter keys in the preference store and its catalogue assets.
// Every counted action adds one to today's key and to the lifetime key of its kind.
class BattlePassCore {
  public:
    static constexpr const char* BATTLE_PASS_TAG = "VARUD_";
    static inline const std::string ProgressTag = "VARUD__check_";
    static inline const std::string RewardGiveTag = "VARUD_/FreePass_check_";
    static inline const std::string RewardGoldGiveTag = "VARUD_/GoldPass_check_";
    // Prefix of today's completion markers, fixed by Init for the whole run.
    static inline std::string DailyProgressTag;

    // Start-up hook: fixes DailyProgressTag and loads the battle-pass cases and boxes.
    static void Init();

    // Grants the stars of newly completed missions. Missions arrive with the battle-pass screens; until then
    // there is nothing to grant and this does nothing.
    static void CheckStarsDailyMissions();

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

    static const ::CaseDatabase& CaseDatabase();
    static const ::BoxDatabase& BoxDatabase();

    // The day of the year (1 to 366) of the local date of the game's clock.
    static int DayOfYear();

  private:
    static std::string DailyKey(const char* kind);
    static std::string LifetimeKey(const char* kind);
};
