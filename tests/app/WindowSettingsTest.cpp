#include "app/WindowSettings.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

class WindowSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("iv-window-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& text) { std::ofstream(dir / app::kWindowFile) << text; }
    fs::path dir;
};

TEST_F(WindowSettingsTest, APlacementComesBackAsItWasKept) {
    EXPECT_FALSE(app::LoadWindowPlacement(dir)); // nothing kept yet
    engine::render::WindowPlacement kept{{-1200, 40}, {1920, 1080}, true};
    ASSERT_TRUE(app::SaveWindowPlacement(dir, kept));
    auto read = app::LoadWindowPlacement(dir);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->position, kept.position); // a monitor left of the main one has negative x
    EXPECT_EQ(read->size, kept.size);
    EXPECT_TRUE(read->fullscreen);
    EXPECT_FALSE(fs::exists(dir / "window.json.tmp"));
}

TEST_F(WindowSettingsTest, AFileThatCannotBeTrustedGivesTheDefaultPlaceAndSaysSo) {
    const char* files[] = {
        "",                                                            // emptied by a crash
        "{\"x\": 10, \"y\": 10, \"width\": 800",                       // cut short
        "[1, 2, 3]",                                                   // not an object
        "{\"x\": 10, \"y\": 10, \"width\": \"800\", \"height\": 600}", // a size as text
        "{\"x\": 10, \"y\": 10, \"width\": 50, \"height\": 600}",      // too small to play in
        "{\"x\": 10, \"y\": 10, \"width\": 800, \"height\": 99999}",   // larger than any screen
    };
    for (const char* text : files) {
        SCOPED_TRACE(text);
        Write(text);
        LogCapture log;
        EXPECT_FALSE(app::LoadWindowPlacement(dir));
        EXPECT_EQ(log.Count("window"), 1) << "no log line says why the window opens at its default place";
    }
    // A missing fullscreen flag is a window.
    Write("{\"x\": 5, \"y\": 6, \"width\": 800, \"height\": 600}");
    auto read = app::LoadWindowPlacement(dir);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->fullscreen);
    EXPECT_EQ(read->size, glm::ivec2(800, 600));
}

} // namespace
