/*
 * Keeps one process-wide notification service that can be swapped at run time.
 */
#include "platform/notify/Notifications.h"

#include "platform/notify/LocalNotifications.h"

namespace platform {
namespace {
std::shared_ptr<Notifications>& Installed() {
    static std::shared_ptr<Notifications> installed;
    return installed;
}
} // namespace

Notifications& Notifications::Current() {
    auto& installed = Installed();
    // After Use(nullptr) the slot is empty, so the next call builds a fresh LocalNotifications
    // here.
    if (!installed) installed = std::make_shared<LocalNotifications>();
    return *installed;
}

void Notifications::Use(std::shared_ptr<Notifications> notifications) {
    Installed() = std::move(notifications);
}

} // namespace platform
