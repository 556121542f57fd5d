// The first launch as QA plays it: the real game binary, headless, on a fresh data folder, driven by a
// script through the agreement, the welcome gift and its spin, then started again.
#include "support/RunGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Writes the script next to the data folder, runs the game on it with a fixed seed and start time,
// and returns what the game printed, split into lines. The exit code comes back through the
// reference. The parent of the data folder must already exist, because opening the script file
// creates no folders. A second call overwrites the script but keeps the data folder, which is what
// makes it the next launch of the same installation.
std::vector<std::string> RunScript(const fs::path& data, const std::string& script, int& exitCode,
                                   const char* clock = "2026-12-23T10:00:00") {
    fs::path file = data.parent_path() / "script.txt";
    // The unnamed stream is destroyed at the end of this statement, so the script is flushed and
    // closed before the game starts reading it.
    std::ofstream(file) << script;
    GameRun run = RunGameBinary("--headless --data-dir " + data.string() + " --seed 7 --clock " + clock +
                                " --script " + file.string());
    exitCode = run.exitCode;
    std::vector<std::string> lines;
    std::istringstream in(run.out);
    // A final newline adds no empty last entry, so the size of the result is the number of lines
    // printed.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(FirstLaunchScriptTest, TheWelcomeGiftOpenedThroughTheHubEndsUpInTheInventory) {
    // The process id keeps test processes running side by side out of each other's folders, and
    // the removal clears what an earlier process with the same id may have left.
    fs::path dir = fs::temp_directory_path() / ("iv-first-launch-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Only the parent folder is made here. The data folder is named but not created, so the first
    // run finds no save in it.
    fs::path data = dir / "data";

    int code = -1;
    std::vector<std::string> out = RunScript(data,
                                             "frames 1\n"
                                             "active Canvas/AgreePanel\n"
                                             "tap Canvas/AgreePanel/Window/AgreeButton\n"
                                             "active Canvas/GiftPanel\n"
                                             "tap Canvas/GiftPanel/Window/OpenButton\n"
                                             "tap Canvas/OpenCasePanel/OpenCaseButton\n"
                                             "wait 11\n"
                                             "pref get Storage\n"
                                             "pref get Count\n",
                                             code);
    ASSERT_EQ(code, 0) << ::testing::PrintToString(out);
    // Nine commands give nine lines, so each answer sits at its command's index: 1 and 3 are the
    // two panel checks, 7 is the storage and 8 the count.
    ASSERT_EQ(out.size(), 9u) << ::testing::PrintToString(out);
    EXPECT_EQ(out[1], "true");
    EXPECT_EQ(out[3], "true");
    // With exceptions turned off, text that does not parse gives a discarded value, which fails
    // the object check below and gets printed instead of throwing.
    nlohmann::json storage = nlohmann::json::parse(out[7], nullptr, false);
    ASSERT_TRUE(storage.is_object()) << out[7];
    ASSERT_EQ(storage["storageItems"].size(), 1u) << out[7];
    // 3 is the position of "gift:" in the word list further down, so the single entry must no
    // longer be the unopened gift.
    EXPECT_NE(storage["storageItems"][0]["itemType"], 3) << "the gift became what it held";
    EXPECT_EQ(out[8], "1");

    // The next launch opens on the inventory with neither overlay, and the content is still there.
    out = RunScript(data,
                    "frames 1\n"
                    "active Canvas/AgreePanel\n"
                    "active Canvas/GiftPanel\n"
                    "active Canvas/InventoryPanel\n"
                    "pref get Storage\n"
                    "history\n",
                    code);
    ASSERT_EQ(code, 0) << ::testing::PrintToString(out);
    // Six commands, six lines: 1 to 3 are the panels, 4 is the storage and 5 the history. A second
    // history row would make it seven.
    ASSERT_EQ(out.size(), 6u) << ::testing::PrintToString(out);
    EXPECT_EQ(out[1], "false");
    EXPECT_EQ(out[2], "false");
    EXPECT_EQ(out[3], "true");
    // Comparing parsed values rather than text checks the content whatever the spacing or the
    // order of the keys.
    EXPECT_EQ(nlohmann::json::parse(out[4], nullptr, false), storage);
    // The opening is the history's one row: the gift gave what is now the inventory's entry.
    const char* words[] = {"weapon:", "case:", "box:", "gift:", "fragment:"};
    // The numeric item type picks the prefix, so the order of the words must follow the type
    // numbers: type 0 with item id 17 would give "weapon:17".
    const std::string drop = words[storage["storageItems"][0]["itemType"].get<int>()];
    // Searching backwards from position 0 can match only at the start of the line. The prefix
    // stops before the seconds, which are left open because the opening comes after the launch
    // time.
    EXPECT_EQ(out[5].rfind("1 2026-12-23T10:00:", 0), 0u) << out[5];
    EXPECT_NE(out[5].find(" open gift " + drop + storage["storageItems"][0]["itemId"].get<std::string>() +
                          " 2000 2000"),
              std::string::npos)
        << out[5];
    fs::remove_all(dir);
}

// The welcome gift opened half a minute after midnight by a game started the evening before completes the new
// day's gift mission once: neither that run nor a start a few minutes later pays it a second time.
TEST(FirstLaunchScriptTest, AGiftOpenedJustAfterMidnightPaysItsDailyStarsOnce) {
    fs::path dir = fs::temp_directory_path() / ("iv-midnight-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path data = dir / "data";
    const char* tz = std::getenv("TZ");
    // The value is copied because changing the variable may invalidate the pointer getenv
    // returned. From here on the pointer serves only to tell whether TZ was set at all.
    std::string savedTz = tz ? tz : "";
    setenv("TZ", "UTC", 1); // the games started below count days in UTC

    int code = -1;
    // The game starts at 23:59:50 on the 23rd and the clock moves 40 seconds, so the gift is
    // opened at about 00:00:30 on the 24th. The numbers in the keys are days of the year: in 2026
    // the 24th of December is day 358 and the 23rd is day 357.
    std::vector<std::string> out = RunScript(data,
                                             "frames 1\n"
                                             "tap Canvas/AgreePanel/Window/AgreeButton\n"
                                             "clock advance 40\n"
                                             "tap Canvas/GiftPanel/Window/OpenButton\n"
                                             "tap Canvas/OpenCasePanel/OpenCaseButton\n"
                                             "wait 11\n"
                                             "back\n"
                                             "tap Canvas/InventoryPanel/NavBar/BattlePassButton\n"
                                             "pref get VARUD_/358_gifts\n"
                                             "pref get VARUD_/358_check_Gift\n"
                                             "pref has VARUD_/357_check_Gift\n"
                                             "pref get VARUD_Stars\n",
                                             code, "2026-12-23T23:59:50");
    ASSERT_EQ(code, 0) << ::testing::PrintToString(out);
    // The last four commands each read one preference, so the answers are counted from the end,
    // however many lines the earlier commands print. Without this check a shorter output would
    // wrap the unsigned index.
    ASSERT_GE(out.size(), 4u);
    const std::size_t n = out.size();
    EXPECT_EQ(out[n - 4], "1") << "the opening counted for the 24th";
    EXPECT_EQ(out[n - 3], "1") << "and its mission was marked for the 24th";
    EXPECT_EQ(out[n - 2], "false");
    const std::string stars = out[n - 1];
    // Had no stars been stored, the comparison after the second run could pass with nothing paid
    // in either.
    EXPECT_NE(stars, "<none>");

    // Same data folder, five minutes past midnight on the same day 358. Opening the battle pass
    // again must leave the star total as the first run left it.
    out = RunScript(data,
                    "frames 1\n"
                    "tap Canvas/InventoryPanel/NavBar/BattlePassButton\n"
                    "pref get VARUD_Stars\n",
                    code, "2026-12-24T00:05:00");
    ASSERT_EQ(code, 0) << ::testing::PrintToString(out);
    EXPECT_EQ(out.back(), stars) << "a start the same day pays nothing again";
    // An unset TZ is removed again rather than set to an empty string, since the two do not mean
    // the same time zone.
    if (tz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    fs::remove_all(dir);
}

} // namespace
