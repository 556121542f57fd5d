// What a drop and a reward end on, drawn offscreen at 540x960 and compared with the references in
// tests/data/screenshots/ (result_case, result_gift, reward_panel, rank_prize). After a deliberate change to
// their look, regenerate the references with:
//   IV_UPDATE_SCREENSHOTS=1 build/test/tests/iv_tests --gtest_filter='ResultScreenshot*'
// and look at the new pictures before committing them. A failing comparison writes the frame it drew into
// <build>/screenshots/.
#include "support/OffscreenSceneFixture.h"

#include "engine/render/Pictures.h"
#include "engine/render/Window.h"
#include "game/common/Settings.h"
#include "game/opening/DropResult.h"
#include "game/progression/BattlePassCore.h"
#include "game/storage/Storage.h"
#include "support/ScreenshotCompare.h"

namespace {

class ResultScreenshotTest : public OffscreenSceneFixture {
  protected:
    void BeforeLaunch() override {
        OffscreenSceneFixture::BeforeLaunch();
        engine::PlayerPrefs::SetInt("Count", 1); // no rating prompt
        Settings::SetSkipOpening(true);
    }
    void TearDown() override {
        Settings::SetSkipOpening(false);
        OffscreenSceneFixture::TearDown();
    }
    void Open(SimulatorType type, const std::string& id, int storageId) {
        Hub()->OpenCasePanel(type, id, {storageId});
        Step();
        ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OpenCaseButton"));
        Wait(DropResult::kRevealSeconds + DropResult::kFadeSeconds + 0.2f);
    }
    engine::Bitmap Frame() {
        window.DrawFrame(world());
        return window.ReadFrame();
    }
    // The gold of the coin icon beside the value.
    static bool Gold(const std::uint8_t* px) { return px[0] > 180 && px[1] > 120 && px[2] < 110; }
};

TEST_F(ResultScreenshotTest, ACaseDropShowsItsValueAndTheThreeWaysOn) {
    if (!error.empty()) GTEST_SKIP() << "OpenGL cannot start here, so the screen cannot be drawn: " << error;
    Storage::AddItem(ItemType::Case, "1C");
    Open(SimulatorType::Case, "1C", Storage::AddItem(ItemType::Case, "1C"));
    ASSERT_TRUE(Shown("Canvas/InspectWeapon/ResultBar"));
    engine::Bitmap frame = Frame();
    ASSERT_EQ(frame.width, 540);
    glm::vec2 coin =
        Find("Canvas/InspectWeapon/ResultBar/ValueRow/CoinIcon")->rectTransform()->WorldRect().center();
    EXPECT_TRUE(Gold(At(frame, coin))) << "no coin icon beside the value";
    engine::render::MatchesReference(frame, "result_case");
}

TEST_F(ResultScreenshotTest, AGiftsWeaponShowsItsValueUnderTheCard) {
    if (!error.empty()) GTEST_SKIP() << "OpenGL cannot start here, so the screen cannot be drawn: " << error;
    // The seeded gifts are opened until one holds a weapon, each straight from the last one's result.
    for (int i = 0; i < 30; ++i) {
        Open(SimulatorType::Gift, "", Storage::AddItem(ItemType::Gift, ""));
        if (Storage::GetStorage().storageItems.back().itemType == ItemType::Weapon) break;
    }
    ASSERT_TRUE(Shown("Canvas/WinPanel/ResultBar/ValueRow")) << "no gift held a weapon";
    engine::render::MatchesReference(Frame(), "result_gift");
}

TEST_F(ResultScreenshotTest, ThePassRewardsOfThreeLevelsAreListedOnTheRewardPanel) {
    if (!error.empty()) GTEST_SKIP() << "OpenGL cannot start here, so the screen cannot be drawn: " << error;
    engine::PlayerPrefs::SetInt(BattlePassCore::kStarsKey, 25);
    engine::PlayerPrefs::SetInt(BattlePassCore::kGoldPassKey, 1);
    Hub()->ReOpenPanel();
    Wait(0.2f);
    ASSERT_TRUE(Shown("Canvas/RewardPanel"));
    engine::render::MatchesReference(Frame(), "reward_panel");
}

TEST_F(ResultScreenshotTest, ARankPrizeShowsItsPictureWithTheAmountOnAGoldBadge) {
    if (!error.empty()) GTEST_SKIP() << "OpenGL cannot start here, so the screen cannot be drawn: " << error;
    Storage::AddPoints(5000);
    Hub()->OpenRankPanel();
    Wait(0.2f);
    ASSERT_TRUE(Shown("Canvas/RankPanel/PrizePanel"));
    engine::Bitmap frame = Frame();
    glm::vec2 badge = Find("Canvas/RankPanel/PrizePanel/Window/PrizeWell/CountPanel")
                          ->rectTransform()
                          ->WorldRect()
                          .center();
    // The badge is gold around its amount (its left edge holds no text).
    EXPECT_TRUE(Gold(At(frame, badge - glm::vec2(70, 0)))) << "the amount's badge is not gold";
    engine::render::MatchesReference(frame, "rank_prize");
}

} // namespace
