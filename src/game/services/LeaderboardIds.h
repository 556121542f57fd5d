#pragma once
#include <string>

// The two leaderboards' identifiers, from the build settings.
struct LeaderboardIds {
    // Scored with the total of opened containers ("Count").
    static const std::string& leaderboard_total_opened_cases();
    // Scored with the running sum of the prices of opened drops ("TotalEarned"), truncated.
    static const std::string& leaderboard_total_earned_coins();
};
