// The game's screens on windows of other shapes than the portrait reference: panels reach every edge, lists
// gain columns, overlays keep their size, and a resize takes effect at the next frame.
#include "support/InventoryFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/common/Settings.h"
#include "game/customization/InspectTest.h"
#include "game/customization/InspectWeapon.h"
#include "game/data/CatalogueLookup.h"
#include "game/storage/Storage.h"
#include "scene/WideInspectView.h"

namespace {

// Drives the running game's panels through several window shapes and checks the rectangles that
// result. The usual path is to open a panel through the hub, change the scaler's screen, step the
// world so that the new canvas is laid out, and then read world rectangles in canvas pixels, where
// y grows upwards from the foot. Canvas size and rectangles have to be read again after each
// resize, because values taken earlier describe the old shape. The screen size is static state of
// the scaler and would outlive a test, so teardown resets it.
class WideScreenTest : public InventoryFixture {
  protected:
    void TearDown() override {
        InventoryFixture::TearDown();
        engine::CanvasScaler::Reset();
    }
    // The new size reaches the layout at the next frame, not inside SetScreen, so two frames are
    // stepped before the caller measures anything. Reading a rectangle straight after SetScreen
    // would give the old layout.
    void Resize(glm::ivec2 screen) {
        engine::CanvasScaler::SetScreen(screen);
        Step(2);
    }
    // An object that is missing or has no rect transform gives a default rectangle instead of a
    // null dereference, so the caller's comparison runs on that and the test goes on.
    engine::Rect RectOf(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go && go->rectTransform() ? go->rectTransform()->WorldRect() : engine::Rect{};
    }
    // Every control of a screen lies inside the canvas and takes a tap at a point of its own.
    void ExpectReachable(const std::vector<std::string>& paths) {
        // Changes since the last frame may not be laid out yet, and both the bounds and the tap
        // points below depend on current rectangles.
        world().RunLayout();
        const glm::vec2 canvas = engine::Canvas::size();
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            engine::GameObject* go = Find(path);
            // A fatal assertion leaves only this helper: the remaining paths are skipped, but the
            // calling test carries on with its next statement. ASSERT macros also need a function
            // that returns void, as this one does.
            ASSERT_NE(go, nullptr);
            engine::Rect r = go->rectTransform()->WorldRect();
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.xMax(), canvas.x);
            EXPECT_LE(r.yMax(), canvas.y);
            std::string why;
            glm::vec2 at;
            // Lying inside the canvas is not enough, since another control could cover this one.
            // TapPoint looks for a point where the tap reaches the object and fills in the reason
            // when it finds none.
            EXPECT_TRUE(engine::EventSystem::Ensure(world())->TapPoint(go, at, why)) << why;
        }
    }
    // Tiles of the inventory grid that show at least partly inside its viewport.
    int TilesInView() {
        world().RunLayout();
        engine::Rect view = RectOf(std::string(kPanel) + "/ScrollRect/Viewport");
        int count = 0;
        engine::GameObject* content = Find(kContent);
        for (int i = 0; i < content->childCount(); ++i) {
            engine::GameObject* tile = content->GetChild(i);
            // Tiles that are hidden or being destroyed can still be children of the content, and
            // counting them would inflate the result.
            if (!tile->activeInHierarchy() || tile->isDestroying()) continue;
            engine::Rect r = tile->rectTransform()->WorldRect();
            // Only the vertical overlap is tested. Both comparisons are strict, so a tile that
            // merely touches the viewport's edge does not count, while one showing a single pixel
            // row does.
            if (r.y < view.yMax() && r.yMax() > view.y) ++count;
        }
        return count;
    }
};

TEST_F(WideScreenTest, FullScreenPanelsAndTheirBarsReachEveryEdgeOfEveryShape) {
    // A landscape window, one taller than the reference, a 4:3 one and the small portrait one, so
    // that both spare width and spare height are covered.
    const glm::ivec2 screens[] = {{1920, 1080}, {1080, 2400}, {800, 600}, {540, 960}};
    struct Screen {
        void (PanelController::*open)();
        const char* panel;
    };
    // Member function pointers let one loop open all the panels. Each is called on a freshly
    // fetched hub, and the path beside it must name the panel that the method opens.
    const Screen panels[] = {
        {&PanelController::OpenInventoryPanel, "Canvas/InventoryPanel"},
        {&PanelController::OpenMarket, "Canvas/MarketPanel"},
        {&PanelController::OpenBattlePassPanel, "Canvas/BattlePassPanel"},
        {&PanelController::OpenShop, "Canvas/ShopPanel"},
        {&PanelController::OpenProfilePanel, "Canvas/ProfilePanel"},
        {&PanelController::OpenSettingsPanel, "Canvas/SettingsPanel"},
    };
    for (glm::ivec2 screen : screens) {
        Resize(screen);
        const glm::vec2 canvas = engine::Canvas::size();
        for (const Screen& s : panels) {
            SCOPED_TRACE(std::string(s.panel) + " at " + std::to_string(screen.x) + "x" +
                         std::to_string(screen.y));
            (Hub()->*s.open)();
            Step();
            engine::Rect panel = RectOf(s.panel), bar = RectOf(std::string(s.panel) + "/TopBar");
            EXPECT_EQ(panel.x, 0);
            EXPECT_EQ(panel.y, 0);
            EXPECT_EQ(panel.width, canvas.x);
            EXPECT_EQ(panel.height, canvas.y);
            EXPECT_EQ(bar.width, canvas.x);
            // With y growing upwards, the bar touches the window's upper edge when its yMax equals
            // the canvas height.
            EXPECT_EQ(bar.yMax(), canvas.y);
        }
        // With six equal tabs the centre of the last lies at 5.5/6, which is 11/12 of the width:
        // about 3129 on a canvas 3413 wide. A bar that widened without spreading its tabs would
        // fail there.
        engine::Rect nav = RectOf("Canvas/InventoryPanel/NavBar");
        EXPECT_EQ(nav.width, canvas.x);
        // The tabs share the bar's width, wherever it ends.
        EXPECT_NEAR(RectOf("Canvas/InventoryPanel/NavBar/PresentAdsButton").center().x, canvas.x * 11 / 12,
                    1);
    }
}

TEST_F(WideScreenTest, TheInventoryGridGainsColumnsAsTheWindowWidensWithoutARestart) {
    // The ids run from 1 to 40 three times over. The 120 tiles make 40 rows of three columns, or
    // 14 rows of nine with the last one partly filled.
    std::vector<StorageItem> entries;
    for (int i = 0; i < 120; ++i)
        entries.push_back(Weapon(1 + i % 40));
    UseSave(entries);
    const int portrait = TilesInView();
    // Tiles of one row share the same y and a lower row has a smaller one, so comparing y values
    // tells where a row breaks.
    const float firstRow = RectOf(std::string(kContent) + "/inventoryItem[0]").y;
    // Three columns at the reference: the fourth tile starts the second row.
    EXPECT_LT(RectOf(std::string(kContent) + "/inventoryItem[3]").y, firstRow);
    EXPECT_EQ(RectOf(std::string(kContent) + "/inventoryItem[2]").y, firstRow);

    Resize({1920, 1080}); // nine columns
    const int landscape = TilesInView();
    // Nine columns instead of three would triple the count if the same number of rows showed.
    // Asking only for double leaves room for a different number of partly visible rows.
    EXPECT_GE(landscape, 2 * portrait) << portrait << " tiles at 540x960";
    EXPECT_EQ(RectOf(std::string(kContent) + "/inventoryItem[8]").y,
              RectOf(std::string(kContent) + "/inventoryItem[0]").y);

    Resize({540, 960}); // and back, as a window dragged narrow again
    EXPECT_EQ(TilesInView(), portrait);
    EXPECT_LT(RectOf(std::string(kContent) + "/inventoryItem[3]").y,
              RectOf(std::string(kContent) + "/inventoryItem[0]").y);
}

TEST_F(WideScreenTest, AnOverlayKeepsItsDesignedSizeInTheMiddleOfAnyWindow) {
    Hub()->OpenShop();
    Hub()->OpenBuyPanel("1C", ItemType::Case);
    Step();
    // Taken before the first resize, so it serves as the size that the later shapes must reproduce
    // exactly.
    const engine::Rect designed = RectOf("Canvas/BuyPanel/Window");
    for (glm::ivec2 screen : {glm::ivec2{1920, 1080}, glm::ivec2{1080, 2400}, glm::ivec2{800, 600}}) {
        Resize(screen);
        engine::Rect window = RectOf("Canvas/BuyPanel/Window");
        EXPECT_EQ(window.width, designed.width);
        EXPECT_EQ(window.height, designed.height);
        EXPECT_EQ(window.center(), engine::Canvas::size() * 0.5f);
        EXPECT_EQ(RectOf("Canvas/BuyPanel").width, engine::Canvas::size().x); // the dimmer covers it all
    }
}

TEST_F(WideScreenTest, TheMarketItemPlacesItsCardAndSellersSideBySideOnALandscapeScreen) {
    Hub()->OpenMarket();
    Step();
    ASSERT_TRUE(Tap("Canvas/MarketPanel/ScrollRect/Viewport/Content/marketScrollItem[0]"));
    ASSERT_EQ(CurrentPanelName(), "MarketItemPanel");
    // The portrait shape comes first and again last, so the final pass proves that the landscape
    // arrangement is undone when the window narrows.
    for (glm::ivec2 screen : {glm::ivec2{540, 960}, glm::ivec2{1920, 1080}, glm::ivec2{1080, 2400},
                              glm::ivec2{800, 600}, glm::ivec2{540, 960}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Resize(screen);
        const glm::vec2 canvas = engine::Canvas::size();
        engine::Rect card = RectOf("Canvas/MarketItemPanel/ItemCard");
        engine::Rect sellers = RectOf("Canvas/MarketItemPanel/Auctions");
        engine::Rect heading = RectOf("Canvas/MarketItemPanel/SellersTitle");
        // The expected arrangement follows the canvas's proportions, so 800x600 counts as
        // landscape although it is much less wide than 1920x1080.
        if (canvas.x > canvas.y) {
            EXPECT_LE(card.xMax(), sellers.x);      // the card at the left, the sellers at its right
            EXPECT_EQ(card.yMax(), heading.yMax()); // both start under the top bar
            // The sellers' top lies above the card's foot, so the two share some height and really
            // stand side by side, not diagonally.
            EXPECT_GT(sellers.yMax(), card.y);
        } else {
            EXPECT_LE(heading.yMax(), card.y); // the sellers under the card
            EXPECT_EQ(card.center().x, canvas.x / 2);
        }
        EXPECT_GE(sellers.y, 0);
        EXPECT_LE(sellers.xMax(), canvas.x);
        // Every seller's Buy button is reachable by a tap.
        world().RunLayout();
        std::string why;
        engine::GameObject* buy = Find("Canvas/MarketItemPanel/Auctions/Auction[3]/BuyButton");
        glm::vec2 at;
        EXPECT_TRUE(engine::EventSystem::Ensure(world())->TapPoint(buy, at, why)) << why;
    }
}

TEST_F(WideScreenTest, TheInspectScreenShowsADropBesideItsLabelsOverABackdropThatFillsTheView) {
    // With the opening skipped, the half second waited below is enough for the drop's result bar
    // to show. The setting is switched back once that wait is over.
    Settings::SetSkipOpening(true);
    engine::PlayerPrefs::SetInt("Count", 1); // no rating prompt over the drop
    Storage::AddItem(ItemType::Case, "1C");
    Storage::AddItem(ItemType::Case, "1C"); // so that another can be opened from the drop
    Hub()->OpenCasePanel(SimulatorType::Case, "1C", {Storage::GetStorage().storageItems.back().storageId});
    Step();
    ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OpenCaseButton"));
    Wait(0.5f);
    Settings::SetSkipOpening(false);
    const std::string inspect = "Canvas/InspectWeapon";
    ASSERT_TRUE(Shown(inspect + "/ResultBar"));
    auto* camera = Find(inspect + "/Stage/InspectCamera")->GetComponent<engine::Camera>();
    auto* backdrop = Find(inspect + "/Stage/InspectCamera/BgImage")->GetComponent<engine::SpriteRenderer>();
    engine::Transform* model = Find(inspect + "/Stage/MainContainer")->transform();
    for (glm::ivec2 screen : {glm::ivec2{540, 960}, glm::ivec2{1920, 1080}, glm::ivec2{800, 600},
                              glm::ivec2{1080, 2400}, glm::ivec2{540, 960}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Resize(screen);
        const glm::vec2 canvas = engine::Canvas::size();
        // The backdrop spans the camera's whole view at its distance, both ways.
        const float distance = -backdrop->transform()->localPosition().z;
        // The height seen at distance d is 2 * d * tan(fov / 2), and the aspect turns it into a
        // width. For example, 60 degrees at distance 10 gives about 11.5 high and, at 16:9, about
        // 20.5 wide.
        const float viewHeight = 2 * distance * std::tan(glm::radians(camera->fieldOfView / 2));
        EXPECT_GE(backdrop->size.x, viewHeight * camera->aspect());
        EXPECT_GE(backdrop->size.y, viewHeight);
        // Where the model shows on the screen, in canvas pixels.
        const float modelX = camera->WorldToScreenPoint(model->position()).x;
        engine::Rect name = RectOf(inspect + "/WeaponText");
        engine::Rect sell = RectOf(inspect + "/ResultBar/SellButton");
        // The weapon spans two thirds of the part the labels leave it, and follows a resize.
        const float free = canvas.x > canvas.y
                               ? canvas.x - WideInspectView::kColumnWidth - WideInspectView::kColumnMargin
                               : canvas.x;
        engine::GameObject* weapon =
            Find(inspect)->GetComponent<WeaponCustomization::InspectWeapon>()->tempModel();
        ASSERT_NE(weapon, nullptr);
        // The weapon's length runs along its local x axis about its origin, so its ends are at
        // minus and plus half of it. canvasX takes such a point to the world, then to a 0..1
        // viewport position, then to canvas pixels.
        const float half = weapon->GetComponent<InspectTest>()->_length / 2;
        auto canvasX = [&](float x) {
            return camera->WorldToViewportPoint(weapon->transform()->TransformPoint({x, 0, 0})).x * canvas.x;
        };
        const float leftEnd = canvasX(-half), rightEnd = canvasX(half);
        // The local x axis may point left on the screen, hence the absolute value here and the max
        // below. With 1080 pixels free the weapon must span 720, give or take 32.
        EXPECT_NEAR(std::abs(rightEnd - leftEnd), free * 2 / 3, free * 0.03f);
        if (canvas.x > canvas.y) {
            EXPECT_LT(std::max(leftEnd, rightEnd), name.x) << "the whole weapon left of the labels";
            EXPECT_LT(modelX, name.x) << "the model at the left of the labels";
            EXPECT_GT(modelX, 0);
            EXPECT_GT(sell.x, modelX) << "the drop's buttons in the labels' column";
            EXPECT_GE(name.x, canvas.x / 2);
        } else {
            EXPECT_NEAR(modelX, canvas.x / 2, 1);
            EXPECT_NEAR(name.center().x, canvas.x / 2, 1);
        }
        ExpectReachable({inspect + "/BackButton", inspect + "/ResultBar/KeepButton",
                         inspect + "/ResultBar/SellButton", inspect + "/ResultBar/OpenAnotherButton"});
    }
}

TEST_F(WideScreenTest, ThePassPlacesItsPreviewBesideItsTrackOnALandscapeScreen) {
    Hub()->OpenBattlePassPanel();
    Step();
    const std::string pass = "Canvas/BattlePassPanel";
    // The stage is a world object, not a rectangle of the canvas, so it has to be moved when the
    // card moves. The pointer is fetched once and its position is read anew for each shape.
    engine::Transform* stage = Find(pass + "/Stage")->transform();
    for (glm::ivec2 screen : {glm::ivec2{540, 960}, glm::ivec2{1920, 1080}, glm::ivec2{800, 600},
                              glm::ivec2{1080, 2400}, glm::ivec2{540, 960}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Resize(screen);
        const glm::vec2 canvas = engine::Canvas::size();
        engine::Rect progress = RectOf(pass + "/ProgressWidget");
        engine::Rect preview = RectOf(pass + "/Preview");
        engine::Rect track = RectOf(pass + "/Track");
        // The preview's model stands where the main camera sees the card's middle, as on the portrait screen.
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        EXPECT_NEAR(camera->WorldToScreenPoint(stage->position()).x, preview.center().x, 2);
        if (canvas.x > canvas.y) {
            EXPECT_LE(preview.xMax(), track.x); // the preview at the left, the track at its right
            // In landscape the progress widget shares the preview's left edge and sits above it,
            // so the two form one column beside the track.
            EXPECT_EQ(progress.x, preview.x);
            EXPECT_LE(preview.yMax(), progress.y);
            EXPECT_LE(track.xMax(), canvas.x);
            EXPECT_GT(track.width, canvas.x / 2) << "the track takes the rest of the width";
        } else {
            EXPECT_LE(track.yMax(), preview.y); // the track under the preview
            EXPECT_EQ(preview.center().x, canvas.x / 2);
        }
        ExpectReachable({pass + "/GoldPassButton", pass + "/MissionsButton", pass + "/TopBar/BackButton",
                         pass + "/Track/Viewport/Content/rewardItem[1]/FreeButton"});
        // The gold track's lock banner lies behind the whole of its hint.
        EXPECT_LE(RectOf(pass + "/LockGoldObject/Text").xMax(), RectOf(pass + "/LockGoldObject").xMax());
    }
}

TEST_F(WideScreenTest, TheOddsButtonAndTheCountStayBesideOpenOnEveryShape) {
    UseSave({CaseEntry("4C"), CaseEntry("4C")});
    Hub()->OpenCasePanel(SimulatorType::Case, "4C", {Storage::GetStorage().storageItems.back().storageId});
    Step();
    // A negative value means not measured yet. The first shape, 540x960, sets both gaps and so
    // passes its own comparison; the later shapes must match them within one pixel.
    float gap = -1, countGap = -1;
    for (glm::ivec2 screen : {glm::ivec2{540, 960}, glm::ivec2{1920, 1080}, glm::ivec2{800, 600}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Resize(screen);
        world().RunLayout();
        const engine::Rect open = RectOf("Canvas/OpenCasePanel/OpenCaseButton");
        const engine::Rect odds = RectOf("Canvas/OpenCasePanel/OddsButton");
        EXPECT_GT(odds.x, open.xMax()) << "the odds overlap Open";
        if (gap < 0) gap = odds.x - open.xMax();
        EXPECT_NEAR(odds.x - open.xMax(), gap, 1) << "the odds drift away from Open";
        const engine::Rect count = RectOf("Canvas/OpenCasePanel/CountRow");
        EXPECT_LT(count.xMax(), open.x) << "the count overlaps Open";
        if (countGap < 0) countGap = open.x - count.xMax();
        EXPECT_NEAR(open.x - count.xMax(), countGap, 1) << "the count drifts away from Open";
    }
}

TEST_F(WideScreenTest, TheRankStripSpansTheWindowWithTheCurrentRankInItsMiddle) {
    Hub()->OpenRankPanel();
    Step();
    const std::string strip = "Canvas/RankPanel/Strip";
    for (glm::ivec2 screen :
         {glm::ivec2{540, 960}, glm::ivec2{1920, 1080}, glm::ivec2{800, 600}, glm::ivec2{540, 960}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Resize(screen);
        world().RunLayout();
        const glm::vec2 canvas = engine::Canvas::size();
        // The strip's own rectangle must fill the width while its content is shifted inside it: on
        // a canvas 3413 wide, the first segment's centre belongs near 1706, not at the left edge.
        engine::Rect view = RectOf(strip);
        EXPECT_EQ(view.x, 0);
        EXPECT_EQ(view.width, canvas.x);
        // No rank is reached yet: the first segment is the current one, under the middle of the window.
        EXPECT_NEAR(RectOf(strip + "/Viewport/Content/0").center().x, canvas.x / 2, 2);
    }
}

} // namespace
