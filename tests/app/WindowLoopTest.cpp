#include "app/Driver.h"
#include "app/WindowLoop.h"

#include "engine/core/World.h"
#include "engine/render/Pictures.h"
#include "engine/render/Window.h"
#include "scene/showcase/Showcase.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace app {
namespace {
namespace fs = std::filesystem;

TEST(ScreenshotCommand, AHeadlessRunSaysItNeedsOffscreen) {
    ASSERT_EQ(engine::render::Window::Current(), nullptr);
    engine::World world;
    Driver driver(world);
    RegisterWindowCommands(world);
    std::vector<std::string> answer;
    bool quit = false;
    EXPECT_FALSE(driver.Execute("screenshot out.png", answer, quit));
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0], "error: screenshot needs --offscreen");
}

TEST(ScreenshotCommand, AnOffscreenRunWritesTheShowcaseAsItsReferenceShowsIt) {
    Options options;
    options.offscreen = true;
    std::string error;
    if (!OpenOffscreen(options, error)) GTEST_SKIP() << "OpenGL cannot start here: " << error;
    fs::path file = fs::temp_directory_path() /
                    ("iv_shot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".png");
    {
        engine::World world;
        scene::BuildShowcase(world);
        Driver driver(world);
        RegisterWindowCommands(world);
        std::vector<std::string> answer;
        bool quit = false;
        ASSERT_TRUE(driver.Execute("frames 30", answer, quit));
        answer.clear();
        ASSERT_TRUE(driver.Execute("screenshot " + file.string(), answer, quit)) << answer.front();
        EXPECT_EQ(answer.front(), "wrote " + file.string() + " (540x960)");
        answer.clear();
        EXPECT_FALSE(driver.Execute("screenshot /no/such/folder/x.png", answer, quit));
        EXPECT_NE(answer.front().find("cannot write"), std::string::npos);
    }
    CloseOffscreen();
    engine::Bitmap shot, reference;
    ASSERT_TRUE(engine::Pictures::ReadPng(file, shot));
    ASSERT_TRUE(engine::Pictures::ReadPng(fs::path(IV_SOURCE_DIR) / "tests/data/screenshots/showcase.png", reference));
    ASSERT_EQ(shot.rgba.size(), reference.rgba.size());
    int differing = 0;
    for (std::size_t i = 0; i < shot.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(shot.rgba[i + c] - reference.rgba[i + c]) > 24) {
                ++differing;
                break;
            }
    EXPECT_LT(differing, 540 * 960 / 500) << "the driver's screenshot differs from tests/data/screenshots/showcase.png";
    fs::remove(file);
}

TEST(WindowLoop, WithoutADisplayItExitsWithCode2) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a desktop session is present";
    testing::internal::CaptureStderr();
    int code = RunWindowLoop(Options{});
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(said.find("xvfb-run ./run"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

} // namespace
} // namespace app
