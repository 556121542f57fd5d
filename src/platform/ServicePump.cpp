/*
 * Runs per-frame service work, timing deliveries by unscaled time so that a changed time scale
 * does not shift them.
 */
#include "platform/ServicePump.h"

#include "engine/core/Time.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/notify/Notifications.h"

namespace platform {

void ServicePump::Update() {
    RemoteConfig::Current().Dispatch();
    if (engine::Time::unscaledTime < nextDelivery_) return;
    // Counted from now, so a long frame causes one delivery, not several.
    nextDelivery_ = engine::Time::unscaledTime + kDeliveryIntervalSeconds;
    Notifications::Current().DeliverDue(engine::Clock::Now());
}

} // namespace platform
