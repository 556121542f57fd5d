/*
 * Checks the notifications and remote-config commands through the game binary. The fixture gives a
 * test its own folder for the script, the remote configuration and the saved data, and Run plays
 * one script against it. What a test writes there stays in place between its calls to Run.
 */
#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

class ServiceCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture never share saved data.
        dir_ = fs::temp_directory_path() / ("iv-service-commands-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Replaces the script but keeps the data folder, so a second call continues as the same
    // player. The configuration file is optional: the notification test runs without writing one.
    GameRun Run(const std::string& script) {
        std::ofstream(dir_ / "script.txt") << script;
        return RunGameBinary("--headless --data-dir " + (dir_ / "data").string() +
                             " --seed 1 --clock 2026-12-23T10:00:00 --remote-config " +
                             (dir_ / "remote.json").string() + " --script " + (dir_ / "script.txt").string());
    }
    fs::path dir_;
};

TEST_F(ServiceCommandsTest, TheFirstStartSchedulesTheGiftNotificationWhichIsDeliveredWhenDue) {
    GameRun r = Run("notifications\n"
                    "clock advance 86400\n"
                    "wait 1.5\n"
                    "notifications\n");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    const std::string line =
        " 2026-12-24T10:00:00 gift «New gift!» | Daily reward is available! Time to collect it!\n";
    // The same entry is listed twice, first as scheduled and then, once the clock has passed its
    // time, as delivered.
    EXPECT_EQ(r.out, "1 scheduled" + line + "2026-12-24T10:00:00\nok\n1 delivered" + line);
}

TEST_F(ServiceCommandsTest, ReloadReportsAnUnchangedOrUnreadableFile) {
    // Here the value of the key is a string that itself contains JSON, not a nested object.
    std::ofstream(dir_ / "remote.json") << R"({"promocodes":"{\"promocodes\":[]}"})";
    std::string script = "frames 5\n"
                         "remote-config reload\n"
                         "remote-config reload\n";
    GameRun first = Run(script);
    EXPECT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(first.out, "ok\nno key changed\nno key changed\n");

    std::ofstream(dir_ / "remote.json", std::ios::trunc) << "{ broken";
    // An unreadable file is reported but does not end the run: the second command is still
    // reached, and its usage error is what gives exit code 1.
    GameRun broken = Run("remote-config reload\n"
                         "remote-config nonsense\n");
    EXPECT_EQ(broken.exitCode, 1) << broken.out;
    EXPECT_NE(broken.out.find("unreadable: "), std::string::npos) << broken.out;
    EXPECT_NE(broken.out.find("error: usage: remote-config reload"), std::string::npos) << broken.out;
}

} // namespace
