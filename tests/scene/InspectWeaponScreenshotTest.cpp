// The inspect screen drawn offscreen over the inventory, with a knife and with a StatTrak rifle, compared
// with tests/data/screenshots/inspect_knife.png and inspect_stattrak_rifle.png. After a deliberate change to
// the screen's look, regenerate the references with:
//   IV_UPDATE_SCREENSHOTS=1 build/test/tests/iv_tests --gtest_filter='InspectWeaponScreenshot*'
// and look at the new pictures before committing them. A failing comparison writes the frame it drew into
// <build>/screenshots/.
#include "support/OffscreenSceneFixture.h"

#include "engine/render/Pictures.h"
#include "engine/render/Window.h"
#include "game/data/CatalogueLookup.h"
#include "game/storage/Storage.h"
#include "support/ScreenshotCompare.h"

#include <cstdlib>

namespace {
namespace fs = std::filesystem;

class InspectWeaponScreenshotTest : public OffscreenSceneFixture,
                                    public ::testing::WithParamInterface<std::string> {
  protected:
    bool UseGles() const override { return GetParam() == "gles"; }
    // Opens the record as a fresh drop and draws the settled screen.
    engine::Bitmap Inspect(int weaponId) {
        const Weapon* weapon = FindWeaponById(weaponId);
        EXPECT_NE(weapon, nullptr);
        if (!weapon) return {};
        Hub()->OpenInspectWeapon(*weapon, 0, TypeBack::Inventory);
        Wait(0.5f);
        window.DrawFrame(world());
        return window.ReadFrame();
    }

    // The model covers the middle of the screen in front of the dimmed backdrop: the centre row has pixels
    // much brighter, or far more colourful, than the backdrop at the screen's edge.
    static int ModelPixelsAcrossTheMiddle(const engine::Bitmap& frame) {
        int count = 0;
        const std::uint8_t* edge = At(frame, {8, 960});
        for (float x = 100; x < 980; x += 4) {
            const std::uint8_t* p = At(frame, {x, 960});
            int diff = 0;
            for (int ch = 0; ch < 3; ++ch)
                diff = std::max(diff, std::abs(p[ch] - edge[ch]));
            if (diff > 40) ++count;
        }
        return count;
    }
};

TEST_P(InspectWeaponScreenshotTest, AKnifeShowsAsALitModelInFrontOfItsCollection) {
    if (!error.empty()) GTEST_SKIP() << "OpenGL cannot start here, so the screen cannot be drawn: " << error;
    engine::Bitmap frame = Inspect(201);
    ASSERT_EQ(frame.width, 540);
    EXPECT_GT(ModelPixelsAcrossTheMiddle(frame), 40) << "no model across the middle of the screen";
    // The inventory behind the overlay is not drawn while the main camera is off.
    EXPECT_FALSE(Find("Main Camera")->activeSelf());
    engine::render::MatchesReference(frame, "inspect_knife");
}

TEST_P(InspectWeaponScreenshotTest, AStatTrakRifleShowsItsCounterAndPrefix) {
    if (!error.empty()) GTEST_SKIP() << "OpenGL cannot start here, so the screen cannot be drawn: " << error;
    engine::Bitmap frame = Inspect(17);
    ASSERT_EQ(frame.width, 540);
    EXPECT_GT(ModelPixelsAcrossTheMiddle(frame), 60) << "no model across the middle of the screen";
    engine::render::MatchesReference(frame, "inspect_stattrak_rifle");
}

INSTANTIATE_TEST_SUITE_P(GlProfiles, InspectWeaponScreenshotTest, kGlProfiles, GlProfileName);

} // namespace
