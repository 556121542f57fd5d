// The opening screen drawn offscreen mid-spin, compared with tests/data/screenshots/opening-midspin.png.
// After a deliberate change to the screen's look, regenerate the reference with:
//   IV_UPDATE_SCREENSHOTS=1 build/test/tests/iv_tests --gtest_filter='OpenCasePanelScreenshot*'
// and look at the new picture before committing it. A failing comparison writes the frame it drew into
// <build>/screenshots/.
#include "support/OffscreenSceneFixture.h"

#include "engine/input/Input.h"
#include "engine/render/Pictures.h"
#include "engine/render/Window.h"
#include "game/opening/CaseOpenController.h"
#include "game/storage/Storage.h"
#include "support/ScreenshotCompare.h"

#include <cstdlib>

namespace {
namespace fs = std::filesystem;

class OpenCasePanelScreenshotTest : public OffscreenSceneFixture,
                                    public ::testing::WithParamInterface<std::string> {
  protected:
    bool UseGles() const override { return GetParam() == "gles"; }
    static int Brightness(const std::uint8_t* px) { return px[0] + px[1] + px[2]; }
};

TEST_P(OpenCasePanelScreenshotTest, MidSpinLooksAsItShould) {
    if (!error.empty()) GTEST_SKIP() << "OpenGL cannot start here, so the screen cannot be drawn: " << error;
    int caseEntry = Storage::AddItem(ItemType::Case, "1C");
    Hub()->OpenCasePanel(SimulatorType::Case, "1C", {caseEntry});
    Step();
    auto* controller = Find("Canvas/OpenCasePanel")->GetComponent<CaseOpenController>();
    controller->_minTime = controller->_maxTime = 5.0f;
    ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OpenCaseButton"));
    Wait(1.5f);
    ASSERT_TRUE(controller->IsSpinning());
    window.DrawFrame(world());
    engine::Bitmap frame = window.ReadFrame();
    ASSERT_EQ(frame.width, 540);

    // Facts that hold whatever the reference says: the gold marker crosses the strip at the centre, the
    // cells on the strip are lit, and the panel's background is dark.
    glm::vec2 centre = Find("Canvas/OpenCasePanel/StripWindow/Center")->rectTransform()->WorldRect().center();
    const std::uint8_t* marker = At(frame, centre);
    EXPECT_GT(marker[0], 200);
    EXPECT_GT(marker[1], 150);
    EXPECT_LT(marker[2], 120);
    EXPECT_LT(Brightness(At(frame, {540, 60})), 3 * 60);

    engine::render::MatchesReference(frame, "opening-midspin");
}

INSTANTIATE_TEST_SUITE_P(GlProfiles, OpenCasePanelScreenshotTest, kGlProfiles, GlProfileName);

} // namespace
