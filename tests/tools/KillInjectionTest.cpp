#include "support/KillInjection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <set>
#include <unistd.h>

namespace {

int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// The game is killed at random moments while it buys, opens and sells; no kill may cost an acknowledged
// action or leave a store the next start cannot use. IV_KILLS and IV_KILL_SEED widen the run
// (tests/tools/kill-soak).
TEST(KillInjectionTest, KillsAtRandomMomentsLoseNothingAcknowledged) {
    kill_injection::Options o;
    o.game = std::string(IV_BINARY_DIR) + "/ironvale";
    o.work = std::filesystem::temp_directory_path() / ("iv-kill-" + std::to_string(::getpid()));
    o.kills = FromEnvironment("IV_KILLS", 48);
    o.seed = static_cast<std::uint64_t>(FromEnvironment("IV_KILL_SEED", 1));
    o.cycles = FromEnvironment("IV_KILL_CYCLES", 1);
    kill_injection::Report r = kill_injection::Run(o);
    std::filesystem::remove_all(o.work);

    std::set<int> moments(r.killedAfter.begin(), r.killedAfter.end());
    std::cout << "kills tried: " << r.kills << ", violations: " << r.violations
              << ", acknowledged actions in the "
              << "session: " << r.actions << ", session length: " << r.sessionSeconds
              << " s, distinct kill points: " << moments.size() << "\n";
    for (const std::string& p : r.problems)
        ADD_FAILURE() << p;
    EXPECT_EQ(r.kills, o.kills);
    EXPECT_EQ(r.violations, 0);
    EXPECT_GE(r.actions, 5) << "the session bought, opened and sold";
    if (o.kills >= 20) {
        // Where kills land depends on how fast the machine runs the session; two points show they spread.
        EXPECT_GE(moments.size(), 2u) << "the kills landed at more than one point of the session";
    }
}

} // namespace
