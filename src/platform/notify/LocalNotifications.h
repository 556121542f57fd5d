#pragma once
#include "platform/notify/Notifications.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

namespace platform {

// One notification as it is kept on disk.
struct ScheduledNotification {
    long long id = 0;
    std::string channel;
    std::string title;
    std::string text;
    Notifications::TimePoint fireTime{};
    bool delivered = false;
};

// The desktop's local notifications: channels, permissions and scheduled notifications are kept in
// notifications.json in the data folder, so they outlive the game; DeliverDue hands each one whose time
// has come to the delivery, once. The default delivery writes a log line; the windowed game installs the
// desktop one, which runs notify-send when the desktop has it.
class LocalNotifications : public Notifications {
  public:
    static constexpr const char* kFileName = "notifications.json";
    // Delivered notifications kept for the record; older ones are forgotten first.
    static constexpr std::size_t kKeptDelivered = 50;
    // Delivered notifications older than this are forgotten too.
    static constexpr std::chrono::hours kKeptDeliveredFor{24 * 7};

    // Returns false when the notification could not be shown.
    using Delivery = std::function<bool(const ScheduledNotification&)>;

    // With no folder the file lives in the application's data folder of the moment.
    explicit LocalNotifications(std::filesystem::path folder = {}, Delivery delivery = {});

    void RegisterChannel(const NotificationChannel& channel) override;
    bool HasPermission(const std::string& permission) override;
    void RequestPermission(const std::string& permission) override;
    void Send(const std::string& title, const std::string& text, TimePoint fireTime,
              const std::string& channelId) override;
    void Replace(const std::string& title, const std::string& text, TimePoint fireTime,
                 const std::string& channelId) override;

    // Delivers every notification due at `now` that was not delivered yet; returns how many.
    int DeliverDue(TimePoint now) override;
    // Every notification kept, scheduled and delivered, in the order they were sent.
    std::vector<ScheduledNotification> List();
    std::vector<NotificationChannel> Channels();
    std::filesystem::path file() const;

    // Writes "Notification on <channel>: <title> — <text>" to the log.
    static bool LogDelivery(const ScheduledNotification& notification);
    // notify-send when it is installed and a desktop session is there to show it; else the log line.
    static bool DesktopDelivery(const ScheduledNotification& notification);
    // Whether notify-send can reach a desktop from this process.
    static bool DesktopAvailable();

  private:
    struct State {
        std::vector<NotificationChannel> channels;
        std::vector<std::string> granted;
        std::vector<ScheduledNotification> notifications;
        long long nextId = 1;
    };
    State& Loaded();
    void Write();

    std::filesystem::path folder_;
    std::filesystem::path loadedFrom_;
    Delivery delivery_;
    State state_;
    bool loaded_ = false;
};

} // namespace platform
