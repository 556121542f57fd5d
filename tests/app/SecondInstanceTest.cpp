/*
 * Checks that one data folder serves one running game at a time. The first game is kept alive and
 * driven line by line through GameProcess, while RunScript starts others on the same folder and
 * waits for them to end. The first is then killed, to show that its claim on the folder ends with
 * it.
 */
#include "support/GameProcess.h"
#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Returns an empty string when the file cannot be opened, so a missing log fails the search for
// its text.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SecondInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("iv-second-instance-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        data_ = dir_ / "data";
    }
    void TearDown() override { fs::remove_all(dir_); }

    GameRun RunScript(const std::string& script) {
        std::ofstream(dir_ / "script.txt") << script;
        return RunGameBinary("--headless --data-dir " + data_.string() + " --script " +
                             (dir_ / "script.txt").string());
    }
    // Sends one command to the running game and returns its answer.
    static std::string Ask(game_process::Game& game, const std::string& command) {
        game.Send(command);
        std::string line;
        // The limit keeps a silent game from hanging the test, and the placeholder makes the
        // failed comparison readable.
        return game.ReadLine(line, 60000) ? line : "<no answer>";
    }

    fs::path dir_, data_;
};

TEST_F(SecondInstanceTest, ASecondGameOnTheFolderIsRefusedAndTheFirstOneKeepsItsSave) {
    game_process::Game first;
    ASSERT_TRUE(first.Start(std::string(IV_BINARY_DIR) + "/ironvale",
                            {"--headless", "--data-dir", data_.string(), "--script", "-"}));
    // Waiting for this answer proves that the first game is up before the second starts; otherwise
    // either could reach the folder first.
    ASSERT_EQ(Ask(first, "tap Canvas/AgreePanel/Window/AgreeButton"), "ok");

    GameRun second = RunScript("pref get Agreement\n");
    EXPECT_EQ(second.exitCode, 2) << second.out;
    EXPECT_NE(second.out.find("another Ironvale game (process " + std::to_string(first.pid()) +
                              ") is already running on the data folder " + data_.string()),
              std::string::npos)
        << second.out;
    // A game that ran the script would have printed the preference, 1, on a line of its own.
    EXPECT_EQ(second.out.find("\n1\n"), std::string::npos)
        << "the refused game ran its script: " << second.out;
    EXPECT_NE(ReadFile(data_ / "ironvale.log").find("Refused to start: another Ironvale game"),
              std::string::npos);

    // The first game still plays, and a game killed mid-play never blocks the next start.
    EXPECT_EQ(Ask(first, "pref get Agreement"), "1");
    first.Kill();
    // The process must be gone before the next start, or that run could still be refused. No quit
    // was sent, so the 1 read afterwards was saved while the game was running.
    first.Wait();
    GameRun after = RunScript("pref get Agreement\n");
    EXPECT_EQ(after.exitCode, 0) << after.out;
    EXPECT_EQ(after.out, "1\n");
}

} // namespace
