/*
 * Reads both identifiers from the current build settings at each call and returns references into
 * them, not copies.
 */
#include "game/services/LeaderboardIds.h"

#include "platform/settings/BuildSettings.h"

const std::string& LeaderboardIds::leaderboard_total_opened_cases() {
    return platform::BuildSettings::Current().leaderboardTotalOpenedCases;
}

const std::string& LeaderboardIds::leaderboard_total_earned_coins() {
    return platform::BuildSettings::Current().leaderboardTotalEarnedCoins;
}
