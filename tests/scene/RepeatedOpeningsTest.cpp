// Many openings in a row, as a player who keeps buying and opening the same case: every object an opening
// makes (the grid's rebuilt tiles, the list of possible drops, the strip's looks, the result screen) goes
// again, so the scene is as large after the thirtieth opening as after the first.
#include "support/InventoryFixture.h"

#include "game/common/Settings.h"

#include <map>

namespace {

class RepeatedOpeningsTest : public InventoryFixture {
  protected:
    static constexpr const char* kPreview = "Canvas/OpenCasePanel/PreviewController/Viewport/Content";
    static constexpr const char* kCraftTiles = "Canvas/CraftingPanel/ScrollRect/Viewport/Content";
    static constexpr int kCommonSkin = 3;

    void TearDown() override {
        Settings::SetFastOpening(false);
        Settings::SetSkipOpening(false);
        InventoryFixture::TearDown();
    }

    // Every object under the path, itself included, switched on or not.
    int Objects(const std::string& path) {
        engine::GameObject* go = path.empty() ? world().root() : Find(path);
        return go ? Count(go) : -1;
    }
    static int Count(const engine::GameObject* go) {
        int n = 1;
        for (int i = 0; i < go->childCount(); ++i)
            n += Count(go->GetChild(i));
        return n;
    }
    std::map<std::string, int> Sizes() {
        std::map<std::string, int> sizes;
        for (const char* root : {"", kContent, kPreview, "Canvas/OpenCasePanel", "Canvas/CraftingPanel"})
            sizes[root] = Objects(root);
        return sizes;
    }

    // The rating request and an interstitial may follow an inspection; the player closes them.
    void DismissOverlays() {
        // Battle-pass rewards the openings earn arrive on their panel, taken as a player would.
        if (Shown("Canvas/RewardPanel")) {
            ASSERT_TRUE(Tap("Canvas/RewardPanel/Window/TakeButton"));
        }
        if (Shown("Canvas/RatePanel")) {
            ASSERT_TRUE(Tap("Canvas/RatePanel/Window/CloseButton"));
        }
        for (int i = 0; i < 30 && Shown("Canvas/AdPanel"); ++i) {
            if (Shown("Canvas/AdPanel/CloseButton")) {
                ASSERT_TRUE(Tap("Canvas/AdPanel/CloseButton"));
            } else {
                Wait(1);
            }
        }
        ASSERT_FALSE(Shown("Canvas/AdPanel"));
        // A new rank's banner slides in over the top bar and away again by itself.
        for (int i = 0; i < 10 && Shown("Canvas/RankUpNotice/Banner"); ++i)
            Wait(1);
    }

    // Buys the case in the shop, opens it from its tile at the pace given, and sells what it gave.
    void OpenOne(int seconds) {
        ASSERT_TRUE(Tap("Canvas/InventoryPanel/NavBar/ShopButton"));
        ASSERT_TRUE(Tap("Canvas/ShopPanel/Shop/Viewport/Content/ShopItem_1C"));
        ASSERT_TRUE(Tap("Canvas/BuyPanel/Window/BuyButton"));
        ASSERT_EQ(CurrentPanelName(), "InventoryPanel");
        ASSERT_FALSE(Tiles().empty());
        Item* box = Tiles().front();
        ASSERT_EQ(box->_itemType, ItemType::Case) << "the bought case leads the grid";
        ASSERT_TRUE(TapTile(box));
        ASSERT_TRUE(TapMenu(box, "InspectOpenButton"));
        ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OpenCaseButton"));
        Wait(static_cast<float>(seconds));
        ASSERT_TRUE(Shown("Canvas/InspectWeapon"));
        ASSERT_TRUE(Tap("Canvas/InspectWeapon/BackButton"));
        DismissOverlays();
        ASSERT_TRUE(Tap("Canvas/InventoryPanel/NavBar/ShopButton"));
        DismissOverlays();
        ASSERT_TRUE(Tap("Canvas/ShopPanel/TopBar/BackButton"));
        Item* drop = TileFor(Storage::GetStorage().storageItems.back().storageId);
        ASSERT_TRUE(drop);
        ASSERT_TRUE(TapTile(drop));
        ASSERT_TRUE(TapMenu(drop, "SellButton"));
        ASSERT_TRUE(Tap("Canvas/InventoryPanel/SellPanel/Window/SellButton"));
        DismissOverlays();
    }
};

TEST_F(RepeatedOpeningsTest, ThirtyOpeningsAtEveryPaceLeaveTheSceneAsLargeAsTheFirstAndTheCraftOffered) {
    std::vector<StorageItem> save{GiftEntry()};
    for (int i = 0; i < 10; ++i)
        save.push_back(Weapon(kCommonSkin));
    UseSave(save, 1e6f);
    const int newest = static_cast<int>(save.size()) - 1;

    std::map<std::string, int> first;
    for (int opening = 1; opening <= 30; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        // The full slide, the fast one and the skipped one in turn.
        const int pace = opening % 3;
        Settings::SetFastOpening(pace == 1);
        Settings::SetSkipOpening(pace == 2);
        ASSERT_NO_FATAL_FAILURE(OpenOne(pace == 0 ? 11 : pace == 1 ? 2 : 0));
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Storage::kCountKey, 0), opening);
        ASSERT_EQ(Storage::GetStorage().storageItems.size(), save.size()) << "the drop was sold";
        // Measured on the grid just rebuilt by the sale, before any tile has made its menu.
        if (opening == 1)
            first = Sizes();
        else
            EXPECT_EQ(Sizes(), first);

        // The newest tile is the last common skin again, and ten of them make a craft.
        Item* skin = Tiles().front();
        ASSERT_EQ(skin->StorageId(), newest);
        ASSERT_TRUE(TapTile(skin));
        std::vector<std::string> menu = MenuButtons(skin);
        EXPECT_NE(std::find(menu.begin(), menu.end(), "CraftingButton"), menu.end());
        // Now and then the crafting screen is looked at and left: it lists the ten skins, no more.
        if (opening % 10 == 1) {
            ASSERT_TRUE(TapMenu(skin, "CraftingButton"));
            ASSERT_EQ(CurrentPanelName(), "CraftingPanel");
            EXPECT_TRUE(Find(std::string(kCraftTiles) + "/*[9]"));
            EXPECT_FALSE(Find(std::string(kCraftTiles) + "/*[10]"));
            ASSERT_TRUE(Tap("Canvas/CraftingPanel/TopBar/BackButton"));
        } else {
            ASSERT_TRUE(TapTile(skin)); // closes the menu again
        }
        ASSERT_EQ(CurrentPanelName(), "InventoryPanel");
    }
}

} // namespace
