// The main screens drawn offscreen in a 1920x1080 window, compared with tests/data/screenshots/wide-*.png.
// After a deliberate change to their look, regenerate the references with:
//   IV_UPDATE_SCREENSHOTS=1 build/test/tests/iv_tests --gtest_filter='WideScreenshot*'
// and look at the new pictures before committing them.
#include "support/OffscreenSceneFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/common/Settings.h"
#include "game/data/CatalogueLookup.h"
#include "game/storage/Storage.h"
#include "support/ScreenshotCompare.h"

namespace {

class WideScreenshotTest : public OffscreenSceneFixture {
  protected:
    void BeforeLaunch() override { error = window.Open({1920, 1080, "wide screenshot", true, false}); }
    // A few rows of the inventory beside the new player's gift: weapons of each tier and containers, added
    // once the save is loaded.
    void FillInventory() {
        for (int id : {1, 12, 40, 77, 120, 150, 207, 3, 25, 60})
            Storage::AddItem(ItemType::Weapon, std::to_string(id));
        Storage::AddItem(ItemType::Case, "1C");
        Storage::AddItem(ItemType::Box, "1B");
    }
    engine::Bitmap Draw() {
        Step(3);
        window.DrawFrame(world());
        return window.ReadFrame();
    }
    // Every pixel of the window's four edges belongs to the game's picture, none to a bar.
    static void ExpectNoBars(const engine::Bitmap& frame) {
        int black = 0;
        auto dark = [&](int x, int y) {
            const std::uint8_t* p = &frame.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4];
            return p[0] + p[1] + p[2] == 0;
        };
        for (int x = 0; x < frame.width; ++x)
            black += dark(x, 0) + dark(x, frame.height - 1);
        for (int y = 0; y < frame.height; ++y)
            black += dark(0, y) + dark(frame.width - 1, y);
        EXPECT_EQ(black, 0) << "black pixels on the window's edges";
    }
};

TEST_F(WideScreenshotTest, TheInventoryOpeningMarketPassAndInspectFillTheWindow) {
    if (!error.empty()) GTEST_SKIP() << "OpenGL cannot start here, so the screens cannot be drawn: " << error;
    ASSERT_EQ(engine::Canvas::size(), glm::vec2(3413, 1920));
    FillInventory();
    struct Screen {
        const char* reference;
        std::function<void()> open;
    };
    const Screen screens[] = {
        {"wide-inventory", [&] { Hub()->ReOpenPanel(); }},
        {"wide-opening",
         [&] { Hub()->OpenCasePanel(SimulatorType::Case, "1C", {Storage::AddItem(ItemType::Case, "1C")}); }},
        {"wide-market", [&] { Hub()->OpenMarket(); }},
        {"wide-pass", [&] { Hub()->OpenBattlePassPanel(); }},
        {"wide-inspect",
         [&] {
             Hub()->OpenInventoryPanel();
             Hub()->OpenInspectWeapon(*FindWeaponById(201), 0, TypeBack::Inventory);
             Wait(0.5f);
         }},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.reference);
        s.open();
        engine::Bitmap frame = Draw();
        ASSERT_EQ(frame.width, 1920);
        ASSERT_EQ(frame.height, 1080);
        ExpectNoBars(frame);
        engine::render::MatchesReference(frame, s.reference);
    }
}

// The row of the top bar's gold edge in the middle column of a frame's top quarter: where the bar ends.
int GoldEdgeRow(const engine::Bitmap& frame) {
    for (int y = 0; y < frame.height / 4; ++y) {
        const std::uint8_t* p =
            &frame.rgba[(static_cast<std::size_t>(y) * frame.width + frame.width / 2) * 4];
        if (p[0] > 90 && p[1] > 60 && p[0] > p[2] + 50) return y;
    }
    return -1;
}

TEST_F(WideScreenshotTest, ALargerInterfaceDrawsTheScreenLargerFromTheTopAndPansToItsFoot) {
    if (!error.empty()) GTEST_SKIP() << "OpenGL cannot start here, so the screens cannot be drawn: " << error;
    Hub()->ReOpenPanel();
    engine::Bitmap f0 = Draw();
    const int normal = GoldEdgeRow(f0);
    ASSERT_GT(normal, 0) << "no top bar at the top of the window";
    Settings::SetUiScale(150);
    engine::Bitmap large = Draw();
    ExpectNoBars(large);
    EXPECT_NEAR(GoldEdgeRow(large), normal * 1.5, 3) << "the bar is half as tall again";
    // Panned to the foot, the navigation bar's foot is the window's foot and the top bar is out of view.
    engine::CanvasScaler::PanBy({0, -engine::Canvas::size().y});
    engine::Bitmap foot = Draw();
    EXPECT_EQ(GoldEdgeRow(foot), -1);
    const glm::vec2 bottom = window.WindowToCanvas({960, 1079});
    EXPECT_NEAR(bottom.y, 0, 2);
    Settings::SetUiScale(100);
}

} // namespace
