#pragma once
#include "engine/json/JsonFields.h"

#include <string>

namespace platform {

// The local ad network's configuration: the SDK keys the game is built with, and how the stand-in behaves.
struct AdSettings {
    std::string appKey;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    bool childDirected = false;
    float fillRate = 1.0f;         // share of loads that succeed, 0..1
    float loadDelaySeconds = 1.0f; // time a load takes
    float showSeconds = 5.0f; // the countdown: an interstitial may be closed, a rewarded one pays, at its end
    float retryDelaySeconds = 5.0f; // wait before a failed load is tried again
    float closeAfterSeconds = 2.0f; // a rewarded ad may be closed early, unpaid, after this long

    IV_JSON_FIELDS(appKey, interstitialAdUnitId, rewardedAdUnitId, childDirected, fillRate, loadDelaySeconds,
                   showSeconds, retryDelaySeconds, closeAfterSeconds)
};

// What the game takes from its build: links, leaderboard identifiers, the ad configuration and the remote
// configuration file. Read from assets/settings.json; a missing or unreadable file leaves the defaults here
// (empty links are not opened, empty identifiers report nothing) with a log line.
struct BuildSettings {
    std::string privacyPolicyUrl;
    std::string storePageUrl;
    std::string communityUrl;
    std::string leaderboardTotalOpenedCases;
    std::string leaderboardTotalEarnedCoins;
    std::string remoteConfigFile; // relative paths are taken from assets/
    AdSettings ads;

    IV_JSON_FIELDS(privacyPolicyUrl, storePageUrl, communityUrl, leaderboardTotalOpenedCases,
                   leaderboardTotalEarnedCoins, remoteConfigFile, ads)

    // The settings, loaded on first use.
    static const BuildSettings& Current();
    // Reads the "settings" asset again.
    static void Reload();
    // Reads settings from a document's text; logs and keeps the defaults when it cannot be read.
    static BuildSettings Parse(const std::string& text);
    // Replaces the settings (tests).
    static void Use(BuildSettings settings);
};

} // namespace platform
