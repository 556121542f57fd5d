// The ad driver commands on the real game binary: a new player accepts the agreement, the ads load, and the
// shop's free case is watched for.
#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

TEST(AdCommandsTest, AdsReportsEachUnitAndTheFreeCaseIsPaidWhenTheAdIsFinished) {
    // The process id keeps parallel runs apart, and clearing the folder first makes the player new
    // even if an earlier run left files.
    fs::path dir = fs::temp_directory_path() / ("iv-ad-commands-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path script = dir / "script.txt";
    // Each command answers in order: ads gives three lines, or four while an ad is on screen,
    // inventory gives one per item, and the others one each, which makes the 19 lines indexed
    // below.
    std::ofstream(script) << "ads\n"
                             "tap Canvas/AgreePanel/Window/AgreeButton\n"
                             "tap Canvas/GiftPanel/Window/LaterButton\n"
                             "wait 2\n"
                             "ads\n"
                             "tap Canvas/ShopPanel/Shop/Viewport/Content/ShopItem_8C\n"
                             "ads\n"
                             "wait 2.1\n"
                             "ad finish\n"
                             "inventory\n"
                             "ad close\n";
    GameRun run =
        RunGameBinary("--headless --data-dir " + (dir / "data").string() + " --script " + script.string());
    std::vector<std::string> out;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    // Removed before the checks, since a failed ASSERT returns at once.
    fs::remove_all(dir);

    // Finishing already took the ad off the screen, so the last "ad close" has nothing to close
    // and the run ends with 1.
    EXPECT_EQ(run.exitCode, 1) << "the last command fails";
    // Must stay an ASSERT, because the fixed indexes below need all 19 lines.
    ASSERT_EQ(out.size(), 19u) << run.out;
    EXPECT_EQ(out[0], "network off") << "nothing before the agreement";
    EXPECT_EQ(out[1], "interstitial idle");
    EXPECT_EQ(out[2], "rewarded idle");
    EXPECT_EQ(out[6], "network started");
    EXPECT_EQ(out[7], "interstitial loaded");
    EXPECT_EQ(out[8], "rewarded loaded");
    EXPECT_EQ(out[10], "network started");
    EXPECT_EQ(out[12], "rewarded showing");
    EXPECT_EQ(out[13], "on screen rewarded seconds 5 close no earned no");
    EXPECT_EQ(out[15], "ok");
    EXPECT_EQ(out[16], "0 3 -");
    EXPECT_EQ(out[17], "1 1 8C") << "the watched ad paid the free case beside the gift";
    EXPECT_EQ(out[18], "error: no ad is on screen");
}

} // namespace
