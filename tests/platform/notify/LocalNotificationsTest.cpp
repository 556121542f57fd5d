/*
 * Checks scheduled notifications that are kept in a file and handed to a delivery function when
 * due. The fixture makes services on one folder whose deliveries land in a list, and a fresh
 * service on that folder stands for a restart, since it knows only what the file holds. DeliverDue
 * takes the time as an argument, so tests move through hours without waiting.
 */
#include "platform/notify/LocalNotifications.h"
#include "engine/core/Time.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using platform::LocalNotifications;
using platform::ScheduledNotification;

namespace {

class LocalNotificationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("iv-notify-" + std::to_string(getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // Times in the tests are offsets from this moment, and the pinned clock agrees with it.
        engine::Clock::ParseIso("2026-12-23T10:00:00", now_);
        engine::Clock::Pin(now_);
    }
    void TearDown() override {
        engine::Clock::UseSystem();
        std::filesystem::remove_all(dir_);
    }

    // A service on the test folder whose deliveries are recorded instead of shown.
    LocalNotifications Service() {
        return LocalNotifications(dir_, [this](const ScheduledNotification& n) {
            delivered.push_back(n.title);
            // True tells the service that the notification was shown.
            return true;
        });
    }

    std::filesystem::path dir_;
    engine::Clock::TimePoint now_;
    // Shared by each service a test makes, so it shows deliveries across restarts in their order.
    std::vector<std::string> delivered;
};

TEST_F(LocalNotificationsTest, ScheduledNotificationsOutliveTheServiceAndAreDeliveredOnceWhenDue) {
    {
        // The inner scope ends this service before the next one opens the same file.
        LocalNotifications service = Service();
        service.RegisterChannel({"gift", "Gift Channel", 3, "Gift notifications"});
        service.Send("first", "in an hour", now_ + std::chrono::hours{1}, "gift");
        service.Send("second", "in twelve hours", now_ + std::chrono::hours{12}, "gift");
    }
    LocalNotifications reopened = Service();
    ASSERT_EQ(reopened.List().size(), 2u);
    EXPECT_EQ(reopened.Channels().at(0).name, "Gift Channel");

    // A minute early gives nothing, and the exact moment counts as due. At thirteen hours only the
    // second is left, due since the twelfth.
    EXPECT_EQ(reopened.DeliverDue(now_ + std::chrono::minutes{59}), 0);
    EXPECT_EQ(reopened.DeliverDue(now_ + std::chrono::hours{1}), 1);
    EXPECT_EQ(reopened.DeliverDue(now_ + std::chrono::hours{2}), 0) << "a notification is shown once";
    EXPECT_EQ(reopened.DeliverDue(now_ + std::chrono::hours{13}), 1);
    EXPECT_EQ(delivered, (std::vector<std::string>{"first", "second"}));
    // The delivered marks are on disk too, so a restart shows nothing again.
    EXPECT_EQ(Service().DeliverDue(now_ + std::chrono::hours{14}), 0);
}

TEST_F(LocalNotificationsTest, PermissionIsRememberedOnceRequested) {
    LocalNotifications service = Service();
    EXPECT_FALSE(service.HasPermission("android.permission.POST_NOTIFICATIONS"));
    service.RequestPermission("android.permission.POST_NOTIFICATIONS");
    // Asked of a new service, so the answer has to come from the file.
    EXPECT_TRUE(Service().HasPermission("android.permission.POST_NOTIFICATIONS"));
}

TEST_F(LocalNotificationsTest, ABrokenFileIsLoggedAndTheServiceStartsEmpty) {
    std::ofstream(dir_ / LocalNotifications::kFileName) << "{ not json";
    LogCapture log;
    LocalNotifications service = Service();
    EXPECT_TRUE(service.List().empty());
    EXPECT_EQ(log.Count("cannot be read"), 1);
    // The broken text must not block later writes: the new service below finds just this one
    // notification.
    service.Send("after", "a broken file", now_, "gift");
    EXPECT_EQ(Service().List().size(), 1u) << "the service writes a good file again";
}

// A notifications file that is a folder or nested without end is logged and the service starts empty, rather
// than stopping the game at every start.
TEST_F(LocalNotificationsTest, AFileThatCannotBeReadIsLoggedAndTheServiceStartsEmpty) {
    const std::filesystem::path file = dir_ / LocalNotifications::kFileName;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "a folder" : "nested 100,000 deep");
        // The first round leaves a folder in the file's place, which would keep the second from
        // writing a file there.
        std::filesystem::remove_all(file);
        if (round == 0)
            std::filesystem::create_directories(file);
        else
            std::ofstream(file) << "{\"channels\":" << std::string(100000, '[') << std::string(100000, ']')
                                << "}";
        LogCapture log;
        LocalNotifications service = Service();
        EXPECT_TRUE(service.List().empty());
        EXPECT_EQ(log.Count("cannot be read"), 1);
    }
}

TEST_F(LocalNotificationsTest, OnlyTheNewestDeliveredNotificationsAreKept) {
    LocalNotifications service = Service();
    // Each one is due at once and delivered before the next is sent. Ten more than the limit are
    // made, so n0 to n9 go and n10 is the oldest left.
    for (std::size_t i = 0; i < LocalNotifications::kKeptDelivered + 10; ++i) {
        service.Send("n" + std::to_string(i), "", now_, "gift");
        service.DeliverDue(now_);
    }
    service.Send("pending", "", now_ + std::chrono::hours{1}, "gift");
    auto list = service.List();
    // The one still waiting does not count against the limit, hence the extra one.
    EXPECT_EQ(list.size(), LocalNotifications::kKeptDelivered + 1);
    EXPECT_EQ(list.back().title, "pending");
    EXPECT_FALSE(list.back().delivered);
    EXPECT_EQ(list.front().title, "n10");
}

TEST_F(LocalNotificationsTest, ARescheduledReminderReplacesTheOneWaitingOnItsChannelAndOldRecordsGo) {
    using namespace std::chrono_literals;
    LocalNotifications service = Service();
    // Eight days old against one day: after delivery the first is old enough to be dropped and the
    // second is not.
    service.Send("last week", "", now_ - 8 * 24h, "gift");
    service.Send("yesterday", "", now_ - 24h, "gift");
    // Both become delivered records here. Still waiting, they would be on the channel whose
    // waiting reminder is replaced below.
    service.DeliverDue(now_);
    service.Send("other channel", "", now_ + 2h, "news");
    for (int i = 0; i < 9; ++i) // one showing of the gift after another
        service.Replace("gift " + std::to_string(i), "", now_ + 24h + std::chrono::minutes(i), "gift");
    std::vector<std::string> titles;
    for (const ScheduledNotification& n : Service().List())
        titles.push_back(n.title + (n.delivered ? " (delivered)" : ""));
    // Of nine reminders only the last is left. Replacing touched neither the delivered record on
    // the same channel nor the one waiting on another.
    EXPECT_EQ(titles, (std::vector<std::string>{"yesterday (delivered)", "other channel", "gift 8"}));
    // The time is replaced along with the title: the last round, i = 8, asked for 24 hours and 8
    // minutes.
    EXPECT_EQ(Service().List().back().fireTime, now_ + 24h + 8min);
}

} // namespace
