/*
 * Turns the revenue report of one shown ad into an analytics event; the interstitial and the
 * rewarded unit both report through here, and the format argument is what tells the two apart in
 * the event.
 */
#include "game/services/AdImpression.h"

#include "platform/analytics/Analytics.h"

void LogAdImpression(const platform::AdValue& value, platform::AdFormat format) {
    platform::Analytics::Current().LogEvent("ad_impression",
                                            {
                                                {"ad_platform", std::string("Admesh")},
                                                {"ad_source", value.networkName},
                                                {"ad_format", std::string(AdFormatName(format))},
                                                {"currency", value.currencyCode},
                                                {"value", value.revenue},
                                            });
}
