// The `frametimes` driver command: the frames since its last call, with their CPU time and, when they are
// drawn offscreen, their GPU time.
#include "app/Driver.h"

#include "engine/core/World.h"
#include "engine/render/Window.h"
#include "support/RunGame.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace app {
namespace {
namespace fs = std::filesystem;

// Runs one command inside this process and returns the first line of its answer, or an empty
// string when there is none. A refused command puts its error text in the answer too, so callers
// can compare it after passing false for expectOk.
std::string Ask(Driver& driver, const std::string& line, bool expectOk = true) {
    std::vector<std::string> answer;
    bool quit = false;
    EXPECT_EQ(driver.Execute(line, answer, quit), expectOk) << line;
    return answer.empty() ? "" : answer.front();
}

// The three figures of "cpu median M p90 P max X ms" (or gpu) in a summary, checked to be in order; empty
// when absent.
std::vector<double> Figures(const std::string& summary, const std::string& which) {
    // The leading space and the name select the figures. Skipping the name's length plus 2 lands
    // on "median": in "frames 7 cpu median" the match is at 8 and 8 + 3 + 2 = 13.
    std::size_t at = summary.find(" " + which + " median ");
    if (at == std::string::npos) return {};
    double median = 0, p90 = 0, max = 0;
    // Room for the two characters that %2s may store and the terminator.
    char unit[3] = {};
    if (std::sscanf(summary.c_str() + at + which.size() + 2, "median %lf p90 %lf max %lf %2s", &median, &p90,
                    &max, unit) != 4 ||
        std::string(unit) != "ms")
        return {};
    EXPECT_LE(median, p90) << summary;
    EXPECT_LE(p90, max) << summary;
    return {median, p90, max};
}

} // namespace

TEST(FrameTimesTest, HeadlessFramesAreCountedWithTheirCpuTimeAndEachCallStartsOver) {
    // An open window in this process could have its frames drawn and timed on the GPU, and "gpu
    // none" would no longer hold.
    ASSERT_EQ(engine::render::Window::Current(), nullptr);
    engine::World world;
    Driver driver(world);
    Ask(driver, "frametimes"); // whatever ran before this test
    EXPECT_EQ(Ask(driver, "frametimes"), "frames 0 gpu none");
    Ask(driver, "frames 7");
    std::string summary = Ask(driver, "frametimes");
    EXPECT_EQ(summary.rfind("frames 7 cpu median ", 0), 0u) << summary;
    EXPECT_EQ(Figures(summary, "cpu").size(), 3u) << summary;
    EXPECT_NE(summary.find(" ms gpu none"), std::string::npos) << summary << ": nothing is drawn headless";
    // Reading the summary is what resets it: the seven frames are gone although nothing else ran
    // in between.
    EXPECT_EQ(Ask(driver, "frametimes"), "frames 0 gpu none");
    EXPECT_EQ(Ask(driver, "frametimes now", false), "error: usage: frametimes");
}

TEST(FrameTimesTest, AnOffscreenRunDrawsEveryFrameAndTimesItOnTheGpu) {
    {
        // Opened only to learn whether OpenGL can start on this machine. The inner block destroys
        // it before the game opens a window of its own.
        engine::render::Window probe;
        std::string error = probe.Open({64, 64, "probe", true, false});
        if (!error.empty()) GTEST_SKIP() << "OpenGL cannot start here: " << error;
    }
    fs::path dir = fs::temp_directory_path() / ("iv_frametimes_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The first frametimes discards the frames drawn during start-up, so the second reports
    // exactly 12.
    std::ofstream(dir / "script.txt") << "frametimes\nframes 12\nframetimes\n";
    GameRun run = RunGameBinary("--offscreen --showcase --data-dir " + (dir / "data").string() +
                                " --script " + (dir / "script.txt").string());
    fs::remove_all(dir);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::size_t at = run.out.find("frames 12 cpu ");
    ASSERT_NE(at, std::string::npos) << run.out;
    std::string summary = run.out.substr(at, run.out.find('\n', at) - at);
    std::vector<double> cpu = Figures(summary, "cpu"), gpu = Figures(summary, "gpu");
    // These stop the test on a missing set of figures, because gpu[2] below would otherwise read
    // past an empty vector.
    ASSERT_EQ(cpu.size(), 3u) << summary;
    ASSERT_EQ(gpu.size(), 3u) << summary << ": drawn frames are timed on the GPU";
    EXPECT_GT(gpu[2], 0.0) << summary;
}

} // namespace app
