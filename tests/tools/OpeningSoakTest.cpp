#include "support/OpeningSoak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace {

// Openings and crafts one after another through the driver keep storage ids unique and increasing and the
// count true. tests/tools/opening-soak runs 100,000 on the play build and prints the memory at 1,000, 10,000
// and 100,000.
TEST(OpeningSoakTest, OpeningsKeepIdsIncreasingAndTheCountTrue) {
    opening_soak::Options o;
    const char* game = std::getenv("IV_SOAK_GAME");
    o.game = game && *game ? game : std::string(IV_BINARY_DIR) + "/ironvale";
    o.work = std::filesystem::temp_directory_path() / ("iv-soak-" + std::to_string(::getpid()));
    const char* n = std::getenv("IV_SOAK_OPENINGS");
    o.openings = n && *n ? std::atoi(n) : 4;
    o.checkpoints = {1000, 10000, 20000, 50000, 100000};
    // A craft every thousand openings on a long run; a short one crafts twice.
    o.craftEvery = o.openings >= 2000 ? 1000 : std::max(1, o.openings / 2);
    opening_soak::Report r = opening_soak::Run(o);
    std::filesystem::remove_all(o.work);
    for (const std::string& p : r.problems)
        ADD_FAILURE() << p;
    std::cout << "crafts: " << r.crafts << "\n";
    EXPECT_GE(r.openings, o.openings) << "rewards of the pass are opened too, so a run may end a little past";
    EXPECT_EQ(r.crafts, o.openings / o.craftEvery);
}

} // namespace
