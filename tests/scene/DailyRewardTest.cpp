/*
 * Plays the daily reward through a running scene, from the stored gift stamp to the panel, the
 * collected item and the scheduled notification. Fixtures differ mainly in the stamp they leave in
 * PlayerPrefs before launch: none, a recent one, an old one, a future one or unreadable text.
 * Tests then move the clock, let the scene run for a moment and read labels, visible objects,
 * preferences and storage. A gift is due once the stamp is a full 24 hours old, and the expected
 * countdowns follow from that.
 */
#include "engine/ui/Image.h"
#include "game/common/LanguageContoller.h"
#include "game/data/CatalogueLookup.h"
#include "game/data/DataBaseHandler.h"
#include "game/progression/DailyRewardCalendar.h"
#include "game/progression/GiftStamp.h"
#include "game/storage/Storage.h"
#include "platform/SystemLanguage.h"
#include "platform/notify/LocalNotifications.h"
#include "support/GameSceneFixture.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kPanel = "Canvas/DailyRewardPanel";
constexpr const char* kCollect = "Canvas/DailyRewardPanel/Window/Button";
constexpr const char* kCountdown = "Canvas/InventoryPanel/TopBar/GiftTimer/Countdown";
constexpr const char* kSkip = "Canvas/InventoryPanel/TopBar/GiftTimer/SkipDayButton";

// The index counts from zero, so day n is index n - 1. The first four slots are in Week1 and the
// rest in Week2, with the remainder as the place in the row: index 6, day 7, gives
// Week2/RewardedItem[2].
std::string Slot(int index, const std::string& part) {
    const char* row = index < 4 ? "Week1" : "Week2";
    return std::string(kPanel) + "/Window/Slots/" + row + "/RewardedItem[" + std::to_string(index % 4) +
           "]/" + part;
}

// The daily reward and its gift timer on the real scene, the wall clock pinned and moved by hand.
class DailyRewardTest : public GameSceneFixture {
  protected:
    // An empty stampAge leaves the preferences untouched, which is how a first start is set up.
    // Otherwise the stamp is the current time less the age, so a negative age puts it in the
    // future.
    void BeforeLaunch() override {
        if (stampAge) {
            engine::PlayerPrefs::SetString(GiftStamp::kKey,
                                           GiftStamp::Format(engine::Clock::Now() - *stampAge));
            engine::PlayerPrefs::Save();
        }
    }
    // The list is returned by value, so it has to be fetched again after the clock moves or the
    // game relaunches.
    std::vector<platform::ScheduledNotification> Notifications() const {
        return platform::LocalNotifications(dataDir()).List();
    }
    int SendPushEvents() const {
        auto names = EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), "send_push"));
    }

    // Derived fixtures change this in their constructors, which GoogleTest runs before SetUp, so
    // the value is ready when BeforeLaunch reads it.
    std::optional<std::chrono::seconds> stampAge = 1h;
};

// With no stamp age nothing is stored beforehand, so the launch itself has to write the stamp.
class FirstStartTest : public DailyRewardTest {
  public:
    FirstStartTest() { stampAge.reset(); }
};

TEST_F(FirstStartTest, TheStampIsWrittenAndANotificationScheduledForTheFirstGiftWithNoPanel) {
    EXPECT_EQ(engine::PlayerPrefs::GetString(GiftStamp::kKey), GiftStamp::Format(PinnedNow()));
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(Label(kCountdown), "24:00:00");
    auto scheduled = Notifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].channel, "gift");
    // The clock has not moved since launch, so the stamp equals PinnedNow and the gift falls due
    // exactly 24 hours later, when the countdown runs out.
    EXPECT_EQ(scheduled[0].fireTime, PinnedNow() + 24h) << "it says the gift is there when it is";
    EXPECT_FALSE(scheduled[0].delivered);
    auto channels = platform::LocalNotifications(dataDir()).Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].name, "Gift Channel");
    EXPECT_EQ(channels[0].importance, 3);
    EXPECT_EQ(channels[0].description, "Gift notifications");
    EXPECT_TRUE(
        platform::LocalNotifications(dataDir()).HasPermission("android.permission.POST_NOTIFICATIONS"));
    EXPECT_EQ(SendPushEvents(), 1);

    // A day later the notification is delivered while the game runs, once.
    engine::Clock::Advance(24h);
    Wait(1.5f);
    EXPECT_TRUE(Notifications().at(0).delivered);
    EXPECT_TRUE(Logged("Notification on gift: «New gift!» — Daily reward is available! Time to collect it!"));
}

TEST_F(FirstStartTest, NotificationTextsFollowTheSystemLanguageNotTheGameLanguage) {
    struct Case {
        const char* locale;
        SystemLanguage gameLanguage;
        const char* title;
        const char* text;
    };
    // Each game language differs from the one the locale asks for, so texts that followed the game
    // setting would fail. German has no texts of its own here and expects the English ones.
    const Case cases[] = {
        {"ru_RU.UTF-8", SystemLanguage::English, "Подарок!»",
         "Ежедневная награда ждет тебя! Скорее заходи в игру!"},
        {"uk_UA", SystemLanguage::Russian, "«Подарунок!»",
         "Щоденна нагорода чекає на тебе! Швидше заходь у гру!"},
        {"de_DE", SystemLanguage::Ukrainian, "«New gift!»", "Daily reward is available! Time to collect it!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        platform::UseDeviceLocale(c.locale);
        LanguageContoller::ChangeLanguage(c.gameLanguage);
        // The stamp and the notification file both go before the relaunch, so each case is a first
        // start again. Left in place, the previous case's notification could be counted or read
        // instead of the new one.
        engine::PlayerPrefs::DeleteKey(GiftStamp::kKey);
        std::filesystem::remove(dataDir() / platform::LocalNotifications::kFileName);
        platform::Notifications::Use(nullptr);
        Relaunch();
        auto scheduled = Notifications();
        ASSERT_EQ(scheduled.size(), 1u);
        EXPECT_EQ(scheduled[0].title, c.title);
        EXPECT_EQ(scheduled[0].text, c.text);
    }
    platform::UseDeviceLocale("");
}

class AlmostDueTest : public DailyRewardTest {
  public:
    AlmostDueTest() { stampAge = 23h + 59min; }
};

TEST_F(AlmostDueTest, AStampOneMinuteShortOfADayOpensThePanelAtTheCheckAfterTheMinute) {
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(Label(kCountdown), "00:01:00");
    engine::Clock::Advance(59s);
    // Waiting lets the scene notice the new time but does not move the pinned clock: 59 of the 60
    // seconds are gone, and the countdown still reads one second afterwards.
    Wait(1.1f);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(Label(kCountdown), "00:00:01");
    // This brings the stamp to exactly 24 hours, which already counts as due.
    engine::Clock::Advance(1s);
    Wait(1.1f);
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_EQ(Label(kCountdown), "00:00:00");
    EXPECT_EQ(Notifications().size(), 1u) << "showing the gift schedules the next invitation";
}

class FutureStampTest : public DailyRewardTest {
  public:
    FutureStampTest() { stampAge = -2h; } // the device clock was moved back
};

TEST_F(FutureStampTest, AStampInTheFutureIsDueOnlyADayAfterIt) {
    // The stamp lies two hours ahead and the gift comes a day after it, hence 2 + 24 hours.
    // Advancing 25 hours leaves one to go.
    EXPECT_EQ(Label(kCountdown), "26:00:00");
    engine::Clock::Advance(25h);
    Wait(1.1f);
    EXPECT_FALSE(Shown(kPanel));
    engine::Clock::Advance(1h);
    Wait(1.1f);
    EXPECT_TRUE(Shown(kPanel));
}

class DueTest : public DailyRewardTest {
  public:
    // An hour past due, so the panel is open straight after launch without moving the clock.
    DueTest() { stampAge = 25h; }
};

TEST_F(DueTest, TheFirstCollectionGivesDayOneTicksItAndRestartsTheWait) {
    ASSERT_TRUE(Shown(kPanel));
    EXPECT_EQ(Label(Slot(0, "Text")), "Day 1");
    EXPECT_EQ(Label(Slot(6, "Text")), "Day 7");
    EXPECT_TRUE(Shown(Slot(0, "Selected")));
    EXPECT_FALSE(Shown(Slot(0, "Fade")));
    std::size_t before = Storage::GetStorage().storageItems.size();

    ASSERT_TRUE(Tap(kCollect));
    const auto& items = Storage::GetStorage().storageItems;
    ASSERT_EQ(items.size(), before + 1);
    EXPECT_EQ(items.back().itemType, ItemType::Case);
    EXPECT_EQ(items.back().itemId, "1C");
    // The stored day counts from 1 and names the next day to collect, so it is 2 after the first
    // collection.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DailyRewarded::DailyRewardCalendar::kCurrentDayKey), 2);
    // The wait restarts from the moment of collection. Counting from the old due time, an hour
    // ago, would bring the next gift after 23 hours.
    EXPECT_EQ(engine::PlayerPrefs::GetString(GiftStamp::kKey), GiftStamp::Format(engine::Clock::Now()));
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    // The reward panel over the inventory says what the day gave.
    ASSERT_TRUE(Shown("Canvas/RewardPanel"));
    EXPECT_EQ(Label("Canvas/RewardPanel/Window/List/Viewport/Content/rewardRow[0]/Name"),
              FindCase("1C")->caseName);
    EXPECT_EQ(Label("Canvas/RewardPanel/Window/List/Viewport/Content/rewardRow[0]/Amount"), "x1");
    // The window hugs its one row: Take sits just under it, not under a card's worth of empty list.
    Step();
    const engine::Rect row =
        Find("Canvas/RewardPanel/Window/List/Viewport/Content/rewardRow[0]")->rectTransform()->WorldRect();
    const engine::Rect take = Find("Canvas/RewardPanel/Window/TakeButton")->rectTransform()->WorldRect();
    // The difference is the gap between the row's lower edge and the button's top edge, so it must
    // be positive but small.
    EXPECT_LT(row.y - take.yMax(), 120) << "an empty list stands between the reward and Take";
    EXPECT_GT(row.y - take.yMax(), 0) << "Take covers the reward";
    ASSERT_TRUE(Tap("Canvas/RewardPanel/Window/TakeButton"));
    EXPECT_FALSE(Shown("Canvas/RewardPanel"));

    // A day later the calendar shows day 1 collected and day 2 lit.
    engine::Clock::Advance(24h);
    Wait(1.1f);
    ASSERT_TRUE(Shown(kPanel));
    // Fade marks a collected day and Selected the one on offer; later days are not faded.
    EXPECT_TRUE(Shown(Slot(0, "Fade")));
    EXPECT_FALSE(Shown(Slot(0, "Selected")));
    EXPECT_TRUE(Shown(Slot(1, "Selected")));
    EXPECT_FALSE(Shown(Slot(1, "Fade")));
    EXPECT_FALSE(Shown(Slot(2, "Fade")));
}

TEST_F(DueTest, DaySevenGivesAKnifeAndTheCalendarStartsAgain) {
    // The stamp is still uncollected, so the relaunch shows the panel again, this time with day 7
    // on offer.
    engine::PlayerPrefs::SetInt(DailyRewarded::DailyRewardCalendar::kCurrentDayKey, 7);
    Relaunch();
    ASSERT_TRUE(Shown(kPanel));
    EXPECT_TRUE(Shown(Slot(6, "Selected")));
    EXPECT_TRUE(Shown(Slot(5, "Fade")));
    auto* picture = Find(Slot(6, "Image"))->GetComponent<engine::Image>();
    EXPECT_TRUE(static_cast<bool>(picture->sprite)) << "the random-knife slot has its own picture";
    ASSERT_TRUE(Tap(kCollect));
    const StorageItem& knife = Storage::GetStorage().storageItems.back();
    EXPECT_EQ(knife.itemType, ItemType::Weapon);
    // Storage keeps the id as text, so the catalogue ids are converted to compare. An id that
    // matches no weapon leaves this false and fails the test too.
    bool isKnife = false;
    for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
        if (std::to_string(w.id) == knife.itemId) isKnife = w.isKnife;
    EXPECT_TRUE(isKnife) << knife.itemId;
    // After day 7 the calendar wraps to day 1, not 8.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DailyRewarded::DailyRewardCalendar::kCurrentDayKey), 1);
}

class UnreadableStampTest : public DailyRewardTest {
  public:
    UnreadableStampTest() { stampAge.reset(); }
    // Replaces the base version entirely, so stampAge plays no part here.
    void BeforeLaunch() override {
        engine::PlayerPrefs::SetString(GiftStamp::kKey, "sometime last week");
        engine::PlayerPrefs::Save();
    }
};

TEST_F(UnreadableStampTest, AnUnreadableStampIsDueAtOnceAndSkippingFromItCountsFromNow) {
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_TRUE(Logged("cannot be read; the gift is due"));
    // The panel covers the badge, so the skip is made as the gift timer's button would.
    Find(kSkip)->GetComponent<engine::Button>()->onClick.Invoke();
    // There is no readable stamp to move back, so the day is taken off the current time, which
    // makes the gift due at once.
    EXPECT_EQ(engine::PlayerPrefs::GetString(GiftStamp::kKey), GiftStamp::Format(engine::Clock::Now() - 24h));
}

TEST_F(DailyRewardTest, SkippingADayMakesAStampYoungerThanTwoDaysDueAtOnce) {
    ASSERT_FALSE(Shown(kPanel));
    // Read before the tap, since skipping overwrites it. The fixture's stamp is one hour old, so
    // taking a day off makes it 25 hours old and opens the panel.
    GiftStamp::TimePoint stamp = *GiftStamp::Parse(engine::PlayerPrefs::GetString(GiftStamp::kKey));
    ASSERT_TRUE(Tap(kSkip));
    EXPECT_EQ(engine::PlayerPrefs::GetString(GiftStamp::kKey), GiftStamp::Format(stamp - 24h));
    EXPECT_TRUE(Shown(kPanel));
}

} // namespace
