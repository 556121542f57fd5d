#pragma once
#include <chrono>
#include <memory>
#include <string>

namespace platform {

// A channel notifications are posted on, as the operating system registers it.
struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 3; // default importance
    std::string description;
};

// The operating system's local notifications: channels, a runtime permission, and notifications that
// fire at a given time. The game reaches the installed service through Current(); tests install their own.
class Notifications {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~Notifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual bool HasPermission(const std::string& permission) = 0;
    // Asks for the permission; the answer is not waited for.
    virtual void RequestPermission(const std::string& permission) = 0;
    // Schedules one notification on a channel to fire at the given wall-clock time.
    virtual void Send(const std::string& title, const std::string& text, TimePoint fireTime,
                      const std::string& channelId) = 0;
    // Schedules one notification on a channel in place of every one still waiting there, so a reminder
    // that moves never leaves its earlier copies behind.
    virtual void Replace(const std::string& title, const std::string& text, TimePoint fireTime,
                         const std::string& channelId) = 0;
    // Shows the notifications whose time has come; returns how many. An operating system does this itself.
    virtual int DeliverDue(TimePoint) { return 0; }

    // The installed service; local notifications in the data folder (delivered to the log) until something
    // else is installed.
    static Notifications& Current();
    // Installs a service; null puts the default back.
    static void Use(std::shared_ptr<Notifications> notifications);
};

} // namespace platform
