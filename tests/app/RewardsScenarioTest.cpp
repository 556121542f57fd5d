/*
 * Plays a new player's first day and the next in one headless run, covering the daily reward, its
 * notification and two promo codes. Commands go in through a named pipe and answers come back
 * through popen. The test waits for an echoed marker before it rewrites the configuration file,
 * which places the edit between two commands. The output is gathered in one string and compared as
 * a whole once the game has ended.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// A new player's rewards through the real binary: the script is fed through a pipe, so the test edits the
// remote configuration file while the game is running, between two commands.
TEST(RewardsScenarioTest, DailyRewardCountdownNotificationPromoCodeAndALiveConfigurationEdit) {
    fs::path dir = fs::temp_directory_path() / ("iv-rewards-scenario-" + std::to_string(::getpid()));
    // mkfifo fails on a path that already exists, so a leftover pipe has to go first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path config = dir / "remote.json";
    fs::path fifo = dir / "script";
    std::ofstream(config)
        << R"({"promocodes":{"promocodes":[{"promo":"FIRST","type":"Coins","count":100}]}})";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    std::string cmd = std::string(IV_BINARY_DIR) +
                      "/ironvale --headless --seed 1 --clock 2026-12-23T10:00:00" + " --data-dir " +
                      (dir / "data").string() + " --remote-config " + config.string() + " --script " +
                      fifo.string() + " 2>&1";
    // The game must be started before the pipe is opened for writing: that open blocks until a
    // reader exists, and the game is the reader.
    FILE* game = ::popen(cmd.c_str(), "r");
    ASSERT_NE(game, nullptr);
    FILE* script = std::fopen(fifo.c_str(), "w"); // opens once the game opens its end
    ASSERT_NE(script, nullptr);
    auto send = [&](const std::string& lines) {
        std::fputs(lines.c_str(), script);
        // Without the flush the lines would stay in this process's buffer, and the test and the
        // game would wait for each other forever.
        std::fflush(script);
    };
    std::string out;
    // The search covers everything read so far, and the loop also stops when the game closes its
    // output.
    auto readUntil = [&](const std::string& marker) {
        char buf[4096];
        while (out.find(marker) == std::string::npos && std::fgets(buf, sizeof buf, game))
            out += buf;
    };

    // Advancing by 86400 seconds, exactly a day, makes the reward due. The code is typed as
    // "first" although the file says FIRST, so this also checks that case does not matter.
    send("tap Canvas/AgreePanel/Window/AgreeButton\n"
         "tap Canvas/GiftPanel/Window/LaterButton\n"
         "tap Canvas/ShopPanel/TopBar/BackButton\n"
         "text Canvas/InventoryPanel/TopBar/GiftTimer/Countdown\n"
         "notifications\n"
         "clock advance 86400\n"
         "wait 1.5\n"
         "active Canvas/DailyRewardPanel\n"
         "tap Canvas/DailyRewardPanel/Window/Button\n"
         "inventory\n"
         "text Canvas/RewardPanel/Window/List/Viewport/Content/rewardRow[0]/Amount\n"
         "tap Canvas/RewardPanel/Window/TakeButton\n"
         "text Canvas/InventoryPanel/TopBar/GiftTimer/Countdown\n"
         "tap Canvas/InventoryPanel/NavBar/PromocodeButton\n"
         "type Canvas/PromocodePanel/Card/InputField first\n"
         "tap Canvas/PromocodePanel/Card/OkButton\n"
         "text Canvas/PromocodePanel/WinPanel/Window/NameText\n"
         "echo edit now\n");
    // The echo is the last command sent, so once its text arrives the earlier ones are done and
    // the game is waiting for input. Only then can the file change without racing them.
    readUntil("edit now\n");
    std::ofstream(config, std::ios::trunc)
        << R"({"promocodes":{"promocodes":[{"promo":"FIRST","type":"Coins","count":100},)"
           R"({"promo":"SECOND","type":"Gift","count":2}]}})";
    send("remote-config reload\n"
         "tap Canvas/PromocodePanel/WinPanel/Window/CloseButton\n"
         "type Canvas/PromocodePanel/Card/InputField Second\n"
         "tap Canvas/PromocodePanel/Card/OkButton\n"
         "text Canvas/PromocodePanel/WinPanel/Window/NameText\n"
         "coins\n");
    // Closing the pipe is the end of the script for the game; without it the read below would
    // never finish.
    std::fclose(script);
    readUntil("\n<end-of-run>"); // reads to the end
    // pclose waits for the process and returns a wait status, not the exit code, hence the macros.
    int status = ::pclose(game);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;

    const std::string push = " gift «New gift!» | Daily reward is available! Time to collect it!\n";
    // The countdown reads 24:00:00 twice, as collecting the reward starts a new day. FIRST adds
    // 100 to the starting 2000 coins; SECOND is a gift of 2 and leaves them at 2100.
    EXPECT_EQ(out, "ok\nok\nok\n"
                   "24:00:00\n"
                   "1 scheduled 2026-12-24T10:00:00" +
                       push +
                       "2026-12-24T10:00:00\nok\n"
                       "true\nok\n"
                       "0 3 -\n1 1 1C\n"
                       "x1\nok\n"
                       "24:00:00\n"
                       "ok\nok\nok\n"
                       "100\n"
                       "edit now\n"
                       "updated keys: promocodes\n"
                       "ok\nok\nok\n"
                       "2\n"
                       "2100\n");
    fs::remove_all(dir);
}

} // namespace
