// The game's screens on windows of other shapes than the portrait reference: panels reach every edge, lists
// gain columns, overlays keep their size, and a resize takes effect at the next frame.
#include "support/InventoryFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace {

class WideScreenTest : public InventoryFixture {
  protected:
    void TearDown() override {
        InventoryFixture::TearDown();
        engine::CanvasScaler::Reset();
    }
    void Resize(glm::ivec2 screen) {
        engine::CanvasScaler::SetScreen(screen);
        Step(2);
    }
    engine::Rect RectOf(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go && go->rectTransform() ? go->rectTransform()->WorldRect() : engine::Rect{};
    }
    // Tiles of the inventory grid that show at least partly inside its viewport.
    int TilesInView() {
        world().RunLayout();
        engine::Rect view = RectOf(std::string(kPanel) + "/ScrollRect/Viewport");
        int count = 0;
        engine::GameObject* content = Find(kContent);
        for (int i = 0; i < content->childCount(); ++i) {
            engine::GameObject* tile = content->GetChild(i);
            if (!tile->activeInHierarchy() || tile->isDestroying()) continue;
            engine::Rect r = tile->rectTransform()->WorldRect();
            if (r.y < view.yMax() && r.yMax() > view.y) ++count;
        }
        return count;
    }
};

TEST_F(WideScreenTest, FullScreenPanelsAndTheirBarsReachEveryEdgeOfEveryShape) {
    const glm::ivec2 screens[] = {{1920, 1080}, {1080, 2400}, {800, 600}, {540, 960}};
    struct Screen {
        void (PanelController::*open)();
        const char* panel;
    };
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
            EXPECT_EQ(bar.yMax(), canvas.y);
        }
        engine::Rect nav = RectOf("Canvas/InventoryPanel/NavBar");
        EXPECT_EQ(nav.width, canvas.x);
        // The tabs share the bar's width, wherever it ends.
        EXPECT_NEAR(RectOf("Canvas/InventoryPanel/NavBar/PresentAdsButton").center().x, canvas.x * 11 / 12,
                    1);
    }
}

TEST_F(WideScreenTest, TheInventoryGridGainsColumnsAsTheWindowWidensWithoutARestart) {
    std::vector<StorageItem> entries;
    for (int i = 0; i < 120; ++i)
        entries.push_back(Weapon(1 + i % 40));
    UseSave(entries);
    const int portrait = TilesInView();
    const float firstRow = RectOf(std::string(kContent) + "/inventoryItem[0]").y;
    // Three columns at the reference: the fourth tile starts the second row.
    EXPECT_LT(RectOf(std::string(kContent) + "/inventoryItem[3]").y, firstRow);
    EXPECT_EQ(RectOf(std::string(kContent) + "/inventoryItem[2]").y, firstRow);

    Resize({1920, 1080}); // nine columns
    const int landscape = TilesInView();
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
    for (glm::ivec2 screen : {glm::ivec2{540, 960}, glm::ivec2{1920, 1080}, glm::ivec2{1080, 2400},
                              glm::ivec2{800, 600}, glm::ivec2{540, 960}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        Resize(screen);
        const glm::vec2 canvas = engine::Canvas::size();
        engine::Rect card = RectOf("Canvas/MarketItemPanel/ItemCard");
        engine::Rect sellers = RectOf("Canvas/MarketItemPanel/Auctions");
        engine::Rect heading = RectOf("Canvas/MarketItemPanel/SellersTitle");
        if (canvas.x > canvas.y) {
            EXPECT_LE(card.xMax(), sellers.x);      // the card at the left, the sellers at its right
            EXPECT_EQ(card.yMax(), heading.yMax()); // both start under the top bar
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

} // namespace
