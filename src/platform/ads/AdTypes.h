#pragma once
#include <string>

namespace platform {

enum class AdFormat { Interstitial, Rewarded };

// What a unit is doing: nothing, loading, holding an ad, showing it, or waiting to load again after a
// failure.
enum class AdState { Idle, Loading, Loaded, Showing, Retrying };

// An error as the ad network describes it.
struct AdError {
    int code = 0;
    std::string message;
    // "No fill (code 204)".
    std::string ToString() const { return message + " (code " + std::to_string(code) + ")"; }
};

// The revenue of one shown ad.
struct AdValue {
    std::string networkName;
    std::string currencyCode;
    double revenue = 0;
};

// "Interstitial" or "Rewarded".
const char* AdFormatName(AdFormat format);
// "idle", "loading", "loaded", "showing" or "retrying".
const char* AdStateName(AdState state);

} // namespace platform
