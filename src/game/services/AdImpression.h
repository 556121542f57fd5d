#pragma once
#include "platform/ads/AdTypes.h"

// Sends the "ad_impression" analytics event for the revenue of one shown ad.
void LogAdImpression(const platform::AdValue& value, platform::AdFormat format);
