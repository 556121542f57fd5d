// The inspect screen drawn offscreen over the inventory, with a knife and with a StatTrak rifle, compared
// with tests/data/screenshots/inspect_knife.png and inspect_stattrak_rifle.png. After a deliberate change to
// the screen's look, regenerate the references with:
//   IV_UPDATE_SCREENSHOTS=1 build/test/tests/iv_tests --gtest_filter='InspectWeaponScreenshot*'
// and look at the new pictures before committing them. A failing comparison writes the frame it drew into
// <build>/screenshots/.
#include "scene/OffscreenSceneFixture.h"

#include "engine/render/Pictures.h"
#include "engine/render/Window.h"
#include "game/data/CatalogueLookup.h"
#include "game/storage/Storage.h"

#include <cstdlib>

namespace {
namespace fs = std::filesystem;

class InspectWeaponScreenshotTest : public OffscreenSceneFixture {
  protected:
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

    void MatchesReference(const engine::Bitmap& frame, const std::string& name) {
        fs::path reference = fs::path(IV_SOURCE_DIR) / "tests" / "data" / "screenshots" / (name + ".png");
        if (std::getenv("IV_UPDATE_SCREENSHOTS")) {
            fs::create_directories(reference.parent_path());
            ASSERT_TRUE(engine::Pictures::WritePng(reference, frame));
            GTEST_SKIP() << "wrote " << reference.filename();
        }
        engine::Bitmap expected;
        std::string why;
        ASSERT_TRUE(engine::Pictures::ReadPng(reference, expected, &why))
            << "no reference " << reference.filename() << " (" << why
            << "); make it with IV_UPDATE_SCREENSHOTS=1";
        ASSERT_EQ(expected.width, frame.width);
        ASSERT_EQ(expected.height, frame.height);
        int differing = 0;
        for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
            int worst = 0;
            for (int ch = 0; ch < 3; ++ch)
                worst = std::max(worst, std::abs(frame.rgba[i + ch] - expected.rgba[i + ch]));
            if (worst > 24) ++differing;
        }
        // Software GL on another processor may round a few edge pixels differently; a real change moves many.
        if (differing > frame.width * frame.height / 500) {
            fs::path out = fs::path(IV_BINARY_DIR) / "screenshots";
            fs::create_directories(out);
            engine::Pictures::WritePng(out / (name + ".actual.png"), frame);
            ADD_FAILURE() << differing << " pixels differ from " << reference.filename()
                          << "; the frame is in " << out;
        }
    }

};

TEST_F(InspectWeaponScreenshotTest, AKnifeShowsAsALitModelInFrontOfItsCollection) {
    if (!error.empty()) GTEST_SKIP() << "OpenGL cannot start here, so the screen cannot be drawn: " << error;
    engine::Bitmap frame = Inspect(201);
    ASSERT_EQ(frame.width, 540);
    EXPECT_GT(ModelPixelsAcrossTheMiddle(frame), 40) << "no model across the middle of the screen";
    // The inventory behind the overlay is not drawn while the main camera is off.
    EXPECT_FALSE(Find("Main Camera")->activeSelf());
    MatchesReference(frame, "inspect_knife");
}

TEST_F(InspectWeaponScreenshotTest, AStatTrakRifleShowsItsCounterAndPrefix) {
    if (!error.empty()) GTEST_SKIP() << "OpenGL cannot start here, so the screen cannot be drawn: " << error;
    engine::Bitmap frame = Inspect(17);
    ASSERT_EQ(frame.width, 540);
    EXPECT_GT(ModelPixelsAcrossTheMiddle(frame), 80) << "no model across the middle of the screen";
    MatchesReference(frame, "inspect_stattrak_rifle");
}

} // namespace
