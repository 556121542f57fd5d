// A rifle carrying two stickers and a charm, drawn offscreen on the inspect screen and compared with
// tests/data/screenshots/inspect_customised_rifle.png. After a deliberate change to the look, regenerate it
// with IV_UPDATE_SCREENSHOTS=1 build/test/tests/iv_tests --gtest_filter='CustomWeaponScreenshot*' and look at
// the picture before committing it.
#include "support/OffscreenSceneFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Pictures.h"
#include "game/customization/InspectWeapon.h"
#include "game/data/CatalogueLookup.h"
#include "game/storage/Storage.h"
#include "support/ScreenshotCompare.h"

#include <cstdlib>

namespace {

constexpr int kRifle = 17, kSticker = 301, kSticker2 = 305, kCharm = 401;

class CustomWeaponScreenshotTest : public OffscreenSceneFixture,
                                   public ::testing::WithParamInterface<std::string> {
  protected:
    bool UseGles() const override { return GetParam() == "gles"; }
    // Shows the entry on the inspect screen as its inventory tile does and draws the settled frame.
    engine::Bitmap Inspect(int storageId) {
        Hub()->OpenInspectWeapon(*FindWeaponById(kRifle), storageId, TypeBack::Inventory, true);
        Wait(0.5f);
        window.DrawFrame(world());
        return window.ReadFrame();
    }
    // Where a point of the model's local space lands on the canvas.
    glm::vec2 OnCanvas(const glm::vec3& local) {
        auto* inspect = Find("Canvas/InspectWeapon")->GetComponent<WeaponCustomization::InspectWeapon>();
        glm::vec3 world = inspect->tempModel()->transform()->TransformPoint(local);
        auto* camera = Find("Canvas/InspectWeapon/Stage/InspectCamera")->GetComponent<engine::Camera>();
        return glm::vec2(camera->WorldToScreenPoint(world));
    }
    // The share of pixels in a 40x40 canvas-pixel square round the point that differ clearly between two
    // frames.
    static float ChangedAround(const engine::Bitmap& a, const engine::Bitmap& b, glm::vec2 centre) {
        int changed = 0, all = 0;
        for (float y = -20; y < 20; y += 2)
            for (float x = -20; x < 20; x += 2) {
                const std::uint8_t *p = At(a, centre + glm::vec2(x, y)), *q = At(b, centre + glm::vec2(x, y));
                int d = 0;
                for (int ch = 0; ch < 3; ++ch)
                    d = std::max(d, std::abs(p[ch] - q[ch]));
                changed += d > 40;
                ++all;
            }
        return static_cast<float>(changed) / static_cast<float>(all);
    }
};

TEST_P(CustomWeaponScreenshotTest, ARifleWithTwoStickersAndACharmShowsThemOnItsModel) {
    if (!error.empty()) GTEST_SKIP() << "OpenGL cannot start here, so the screen cannot be drawn: " << error;
    const glm::vec3 sticker{-0.03f, 0.0f, 0.0f}, sticker2{0.035f, -0.125f, 0.0f};
    const glm::vec3 charm{-0.1737f, 0.0006f - 0.0002f, 0.0395f};
    int bare = Storage::AddItem(ItemType::Weapon, std::to_string(kRifle));
    int decorated = Storage::AddItem(ItemType::Weapon, std::to_string(kRifle));
    CustomData& custom = Storage::AddCustom(decorated);
    custom.CustomElementData = {{kSticker, sticker}, {kCharm, charm}, {kSticker2, sticker2}};
    Storage::Save();

    engine::Bitmap plain = Inspect(bare);
    ASSERT_EQ(plain.width, 540);
    Hub()->CloseInspectWeapon();
    Step();
    engine::Bitmap frame = Inspect(decorated);
    ASSERT_EQ(frame.width, 540);
    // Each sticker's middle and the charm below its ring are drawn over the bare skin; the muzzle, far from
    // all of them, is not touched.
    for (glm::vec3 at : {sticker, sticker2, charm + glm::vec3(0.0f, -0.06f, 0.0f)}) {
        glm::vec2 p = OnCanvas(at);
        SCOPED_TRACE(::testing::Message() << "at canvas " << p.x << ", " << p.y);
        EXPECT_GT(ChangedAround(frame, plain, p), 0.3f);
    }
    EXPECT_EQ(ChangedAround(frame, plain, OnCanvas({0.46f, 0.03f, 0.03f})), 0.0f);
    engine::render::MatchesReference(frame, "inspect_customised_rifle");
}

INSTANTIATE_TEST_SUITE_P(GlProfiles, CustomWeaponScreenshotTest, kGlProfiles, GlProfileName);

} // namespace
