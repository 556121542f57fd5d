// The interface size of the settings, played through the real scene: each step resizes the interface at
// once and is kept, a larger interface shows a smaller view of the canvas that the wheel and the keys pan
// over, and a stored size the settings do not offer is taken to the nearest one they do.
#include "support/GameSceneFixture.h"
#include "support/LogCapture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyNavigation.h"
#include "game/common/Settings.h"

namespace {

using engine::CanvasScaler;

const std::string kRow = "Canvas/SettingsPanel/Card/UiScaleRow";

class UiScaleTest : public GameSceneFixture {
  protected:
    void BeforeLaunch() override { CanvasScaler::SetScreen({1920, 1080}); }
    void TearDown() override {
        engine::KeyNavigation::Reset();
        GameSceneFixture::TearDown();
        Settings::Init(); // the store is gone: the interface is back at 100 %
        CanvasScaler::Reset();
    }
    void OpenSettings() {
        Hub()->OpenSettingsPanel();
        Step();
    }
    bool Interactable(const std::string& path) const {
        return Find(path)->GetComponent<engine::Button>()->IsInteractable();
    }
    // The view's rectangle on the canvas.
    static engine::Rect View() {
        const glm::vec2 at = CanvasScaler::pan(), size = CanvasScaler::viewSize();
        return {at.x, at.y, size.x, size.y};
    }
    static bool Inside(const engine::Rect& outer, const engine::Rect& inner) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
               inner.yMax() <= outer.yMax();
    }
};

TEST_F(UiScaleTest, EachStepResizesTheInterfaceAtOnceAndIsKeptForTheNextStart) {
    OpenSettings();
    EXPECT_EQ(Label(kRow + "/Value"), "100 %");
    EXPECT_EQ(engine::Canvas::size(), glm::vec2(3413, 1920));
    // Up to the largest: the view shrinks by the scale, the canvas keeps the reference's height.
    const struct {
        int percent;
        glm::vec2 view, canvas;
    } steps[] = {{110, {3103, 1745}, {3103, 1920}},
                 {120, {2844, 1600}, {2844, 1920}},
                 {130, {2626, 1477}, {2626, 1920}},
                 {140, {2438, 1371}, {2438, 1920}},
                 {150, {2276, 1280}, {2276, 1920}}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.percent);
        ASSERT_TRUE(Tap(kRow + "/MoreButton"));
        EXPECT_EQ(Label(kRow + "/Value"), std::to_string(s.percent) + " %");
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Settings::kUiScaleKey), s.percent);
        EXPECT_EQ(CanvasScaler::viewSize(), s.view);
        // The screen is laid out for the new canvas at the next frame.
        Step();
        EXPECT_EQ(engine::Canvas::size(), s.canvas);
        EXPECT_EQ(Find("Canvas/SettingsPanel")->rectTransform()->WorldRect().width, s.canvas.x);
    }
    EXPECT_FALSE(Interactable(kRow + "/MoreButton")) << "150 % is the largest";
    EXPECT_TRUE(Interactable(kRow + "/LessButton"));

    Relaunch();
    EXPECT_EQ(Settings::UiScale(), 150);
    EXPECT_EQ(CanvasScaler::viewSize(), glm::vec2(2276, 1280));
    OpenSettings();
    EXPECT_EQ(Label(kRow + "/Value"), "150 %");
    // Down past 100 % to the smallest, where the whole canvas is in view and larger than the reference.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(Interactable(kRow + "/LessButton"));
        ASSERT_TRUE(Tap(kRow + "/LessButton"));
    }
    EXPECT_EQ(Label(kRow + "/Value"), "90 %");
    EXPECT_FALSE(Interactable(kRow + "/LessButton"));
    EXPECT_EQ(CanvasScaler::viewSize(), glm::vec2(3793, 2133));
    EXPECT_EQ(CanvasScaler::canvasSize(), CanvasScaler::viewSize());
}

TEST_F(UiScaleTest, TheWheelAwayFromListsAndTheFocusedControlPanALargeInterfacesView) {
    Settings::SetUiScale(150);
    Hub()->OpenInventoryPanel();
    Step();
    const engine::Rect canvas{0, 0, engine::Canvas::size().x, engine::Canvas::size().y};
    ASSERT_GT(canvas.height, CanvasScaler::viewSize().y);
    // The view starts at the top, where the top bar is.
    EXPECT_TRUE(Inside(View(), Find("Canvas/InventoryPanel/TopBar")->rectTransform()->WorldRect()));
    const engine::Rect navBar = Find("Canvas/InventoryPanel/NavBar")->rectTransform()->WorldRect();
    EXPECT_FALSE(Inside(View(), navBar));

    // The wheel over the top bar, which scrolls nothing, moves the view down, and no further than the foot.
    engine::EventSystem* events = engine::EventSystem::Ensure(world());
    const glm::vec2 overBar =
        Find("Canvas/InventoryPanel/TopBar/Title")->rectTransform()->WorldRect().center();
    const float top = View().yMax();
    events->HandleScroll(overBar, {0, -1});
    EXPECT_LT(View().yMax(), top);
    for (int i = 0; i < 20; ++i)
        events->HandleScroll(glm::vec2(View().center().x, View().yMax() - 10), {0, -1});
    EXPECT_EQ(View().y, 0.0f);
    EXPECT_TRUE(Inside(View(), navBar));
    EXPECT_TRUE(Inside(canvas, View()));
    const float bottomTop = View().yMax();

    // Keys moving the focus up from the navigation bar bring each control it takes into view.
    engine::KeyNavigation::Focus(Find("Canvas/InventoryPanel/NavBar/ShopButton"));
    engine::KeyNavigation::KeyDown(engine::KeyCode::Up);
    for (int i = 0;
         i < 8 && !Inside(View(), Find("Canvas/InventoryPanel/TopBar")->rectTransform()->WorldRect()); ++i)
        engine::KeyNavigation::KeyDown(engine::KeyCode::Up);
    engine::GameObject* focused = engine::KeyNavigation::focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(Inside(View(), focused->rectTransform()->WorldRect())) << focused->Path();
    EXPECT_GT(View().yMax(), bottomTop) << "the view followed the focus up";

    // At 100 % the view is the whole canvas and nothing pans.
    Settings::SetUiScale(100);
    events->HandleScroll(overBar, {0, -3});
    EXPECT_EQ(View(), (engine::Rect{0, 0, 3413, 1920}));
}

// A window that opens over a large interface comes into the middle of the view with its buttons, wherever
// the view was left.
TEST_F(UiScaleTest, AnOverlayThatOpensOverALargeInterfaceIsBroughtIntoTheView) {
    Settings::SetUiScale(150);
    Hub()->OpenShop();
    Step();
    ASSERT_GT(engine::Canvas::size().y, CanvasScaler::viewSize().y);
    const std::string buttons[] = {"Canvas/BuyPanel/Window/BuyButton", "Canvas/BuyPanel/Window/CloseButton"};
    for (const char* start : {"the top", "the foot"}) {
        SCOPED_TRACE(start);
        CanvasScaler::PanBy({0, std::string(start) == "the top" ? 5000.0f : -5000.0f});
        ASSERT_TRUE(Tap("Canvas/ShopPanel/Shop/Viewport/Content/ShopItem_4C"));
        Step(2);
        ASSERT_TRUE(Shown("Canvas/BuyPanel"));
        for (const std::string& button : buttons)
            EXPECT_TRUE(Inside(View(), Find(button)->rectTransform()->WorldRect()))
                << button << " at " << Find(button)->rectTransform()->WorldRect().y << ".."
                << Find(button)->rectTransform()->WorldRect().yMax() << ", view " << View().y << ".."
                << View().yMax();
        ASSERT_TRUE(Tap("Canvas/BuyPanel/Window/CloseButton"));
        Step();
    }
}

TEST_F(UiScaleTest, AStoredSizeTheSettingsDoNotOfferIsTakenToTheNearestOneTheyDo) {
    const struct { int stored, used; } cases[] = {{999, 150}, {-20, 90}, {124, 120}, {126, 130}, {100, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::SetInt(Settings::kUiScaleKey, c.stored);
        LogCapture log;
        Settings::Init();
        EXPECT_EQ(Settings::UiScale(), c.used);
        EXPECT_FLOAT_EQ(CanvasScaler::uiScale(), c.used / 100.0f);
        EXPECT_EQ(log.Count("interface size " + std::to_string(c.stored) + " %"), c.stored != c.used ? 1 : 0);
    }
}

} // namespace
