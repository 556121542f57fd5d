/*
 * Tests the screenshot command and the window loop. The command is run both inside this process,
 * through a Driver, and through the game binary, and its picture is compared with one stored
 * reference; these runs draw 30 frames so that they show the same moment. Tests that draw are
 * skipped where OpenGL cannot start. The window loop is checked for saving on the way to the
 * background and for its exit without a display.
 */
#include "app/WindowLoop.h"
#include "app/Driver.h"

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Pictures.h"
#include "engine/render/Window.h"
#include "game/data/DataBaseHandler.h"
#include "scene/showcase/Showcase.h"
#include "support/PrefsTestFolder.h"
#include "support/RunGame.h"
#include "support/ScreenshotCompare.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace app {
namespace {
namespace fs = std::filesystem;
// Counts the calls of RunBinary, so that two runs in one process get different folders.
int g_runs = 0;

// Compares a screenshot with the reference and then deletes it, so a file can be checked only
// once. Sizes are asserted first, because a pixel comparison needs equal dimensions. Small
// differences pass in two ways: a tolerance is given to the comparison, and a limited number of
// pixels may still differ.
void ExpectMatchesShowcase(const fs::path& file) {
    engine::Bitmap shot, reference;
    ASSERT_TRUE(engine::Pictures::ReadPng(file, shot)) << file;
    ASSERT_TRUE(engine::Pictures::ReadPng(engine::render::ReferenceDir() / "showcase.png", reference));
    ASSERT_EQ(shot.width, reference.width);
    ASSERT_EQ(shot.height, reference.height);
    auto c = engine::render::Compare(shot, reference, engine::render::kScreenshotTolerance);
    EXPECT_LE(c.differing, engine::render::AllowedDifferingPixels(shot))
        << "the screenshot differs from tests/data/screenshots/showcase.png within x " << c.minX << ".."
        << c.maxX << ", y " << c.minY << ".." << c.maxY;
    fs::remove(file);
}

TEST(ScreenshotCommand, AHeadlessRunSaysItNeedsOffscreen) {
    // The refusal depends on there being no current window, so one left open by another test would
    // make this one meaningless.
    ASSERT_EQ(engine::render::Window::Current(), nullptr);
    engine::World world;
    Driver driver(world);
    RegisterWindowCommands(world);
    std::vector<std::string> answer;
    bool quit = false;
    // A failed command returns false and leaves its reason in the answer, which is how a caller in
    // the same process sees the error.
    EXPECT_FALSE(driver.Execute("screenshot out.png", answer, quit));
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0], "error: screenshot needs --offscreen");
}

TEST(ScreenshotCommand, AnOffscreenRunWritesTheShowcaseAsItsReferenceShowsIt) {
    Options options;
    options.offscreen = true;
    std::string error;
    // A machine without OpenGL skips the test, with the reason, instead of failing it.
    if (!OpenOffscreen(options, error)) GTEST_SKIP() << "OpenGL cannot start here: " << error;
    fs::path file = fs::temp_directory_path() / ("iv_shot_" + std::to_string(::getpid()) + ".png");
    {
        // The showcase lists weapons of the real catalogue, as the game binary loads it.
        engine::Application::assetsPath = fs::path(IV_SOURCE_DIR) / "assets";
        // The catalogue has to be loaded after the assets path is set and before the showcase that
        // lists its weapons is built.
        DataBaseHandler::Init();
        engine::World world;
        scene::BuildShowcase(world);
        Driver driver(world);
        RegisterWindowCommands(world);
        std::vector<std::string> answer;
        bool quit = false;
        ASSERT_TRUE(driver.Execute("frames 30", answer, quit));
        // Emptied between commands so that front() below can only be the answer of the latest one.
        answer.clear();
        ASSERT_TRUE(driver.Execute("screenshot " + file.string(), answer, quit)) << answer.front();
        EXPECT_EQ(answer.front(), "wrote " + file.string() + " (540x960)");
        answer.clear();
        EXPECT_FALSE(driver.Execute("screenshot /no/such/folder/x.png", answer, quit));
        EXPECT_NE(answer.front().find("cannot write"), std::string::npos);
    }
    // The world and the driver have left their scope by now, so they are destroyed while the
    // context still exists.
    CloseOffscreen();
    ExpectMatchesShowcase(file);
}

// The real binary, as a QA script drives it.
int RunBinary(const std::string& args, const std::string& script, std::string& out) {
    // Returns the exit code and appends the output to the caller's string, so a caller with
    // several runs clears it in between. The folder is deleted before returning, which means a
    // screenshot must be written somewhere else to outlive the call.
    fs::path dir = fs::temp_directory_path() /
                   ("iv_window_cli_" + std::to_string(::getpid()) + "_" + std::to_string(++g_runs));
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    GameRun run = RunGameBinary(args + " --data-dir " + (dir / "data").string() + " --script " +
                                (dir / "script.txt").string());
    out += run.out;
    fs::remove_all(dir);
    return run.exitCode;
}

TEST(ScreenshotCommand, TheGameBinaryTakesTheShowcasesScreenshotOffscreenAndRefusesHeadless) {
    {
        // Tries OpenGL in this process first, since a failure inside the binary would look like a
        // failed test. The probe lives only in this block and is gone before the binary starts.
        engine::render::Window probe;
        std::string error = probe.Open({64, 64, "probe", true, false});
        if (!error.empty()) GTEST_SKIP() << "OpenGL cannot start here: " << error;
    }
    fs::path file = fs::temp_directory_path() / ("iv_cli_shot_" + std::to_string(::getpid()) + ".png");
    std::string out;
    // The binary draws its first frame before the script, so 29 more make the same 30 as above.
    int code = RunBinary("--offscreen --showcase", "frames 29\nscreenshot " + file.string() + "\n", out);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("wrote " + file.string() + " (540x960)"), std::string::npos) << out;
    ExpectMatchesShowcase(file);

    // Clears the first run's text, so the error looked for below must come from the headless run.
    out.clear();
    code = RunBinary("--headless --showcase", "screenshot " + file.string() + "\n", out);
    EXPECT_NE(code, 0);
    EXPECT_NE(out.find("error: screenshot needs --offscreen"), std::string::npos) << out;
}

// --gles draws the same showcase on an OpenGL ES 3.0 context, and each start's log names the context it got.
TEST(ScreenshotCommand, GlesDrawsTheSameShowcaseAndTheLogNamesEachContext) {
    {
        engine::render::Window probe;
        engine::render::WindowOptions options{64, 64, "probe", true, false};
        options.gles = true;
        std::string error = probe.Open(options);
        if (!error.empty()) GTEST_SKIP() << "OpenGL ES cannot start here: " << error;
    }
    const fs::path dir = fs::temp_directory_path() / ("iv_gles_cli_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "shot.png";
    std::ofstream(dir / "script.txt") << "frames 29\nscreenshot " << file.string() << "\n";
    // The empty string stands for the default profile, and *profile is false for it, which selects
    // the core context's folder and log line below.
    for (const char* profile : {"--gles", ""}) {
        SCOPED_TRACE(profile);
        // Separate data folders give each profile its own log, so one run's context line cannot
        // satisfy the check of the other.
        const fs::path data = dir / (*profile ? "es" : "core");
        GameRun run = RunGameBinary(std::string("--offscreen --showcase ") + profile + " --data-dir " +
                                    data.string() + " --script " + (dir / "script.txt").string());
        ASSERT_EQ(run.exitCode, 0) << run.out;
        std::ifstream in(data / "ironvale.log");
        std::stringstream log;
        log << in.rdbuf();
        EXPECT_NE(log.str().find(*profile ? "OpenGL ES 3.0 context: OpenGL ES "
                                          : "OpenGL 3.3 core context: OpenGL "),
                  std::string::npos)
            << log.str();
        // Only the ES picture is compared here; the default profile's is covered by the test
        // above.
        if (*profile) ExpectMatchesShowcase(file);
    }
    fs::remove_all(dir);
}

// Going to the background saves at once: a copy of the folder taken right after holds the change, where one
// taken before it does not.
TEST(WindowLoop, GoingToTheBackgroundSavesAtOnce) {
    prefs_test::TempFolder live, before, after;
    auto copyStore = [&](const fs::path& to) {
        // With write-ahead logging SQLite keeps recent commits in the -wal file until they are
        // moved into the main one, so a copy of the main file alone could miss them. The -wal file
        // may be absent, hence the check.
        for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"})
            if (fs::exists(live.path() / name)) fs::copy_file(live.path() / name, to / name);
    };
    ASSERT_TRUE(engine::PlayerPrefs::Open(live.path()));
    engine::PlayerPrefs::SetInt("Points", 7);
    copyStore(before.path());
    EnterBackground();
    copyStore(after.path());
    // The preferences are a single static store, so it is closed before a copy is opened in its
    // place.
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open(before.path()));
    // A missing key reads as 0, which shows that SetInt alone had not reached the disk; only the
    // copy made after EnterBackground holds the 7.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Points"), 0);
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open(after.path()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Points"), 7);
    engine::PlayerPrefs::Close();
}

TEST(WindowLoop, WithoutADisplayItExitsWithCode2) {
    // With a display the loop could open a real window and keep running, so the test applies only
    // where neither variable is set.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "a desktop session is present";
    testing::internal::CaptureStderr();
    int code = RunWindowLoop(Options{});
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(said.find("xvfb-run ./run"), std::string::npos) << said;
    // Exactly one line break: the message has to be a single line that already contains the hint.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

} // namespace
} // namespace app
