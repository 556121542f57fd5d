#include "support/InventoryFixture.h"

#include "app/FrameStep.h"
#include "engine/core/DriverCommands.h"
#include "game/data/CatalogueLookup.h"
#include "game/ui/BackTarget.h"
#include "scene/BackTargets.h"

// The back key (Escape in the window, the driver's `back`) closes the topmost overlay first, as its close
// button does, and only then leaves the screen for the inventory.
namespace {

constexpr int kRifle = 17;

class BackKeyTest : public InventoryFixture {
  protected:
    void Back() {
        Hub()->Back();
        Step();
    }
    // The driver's `back`, as a script sends it.
    std::vector<std::string> DriverBack() {
        app::RegisterSceneCommands();
        std::string error;
        std::vector<std::string> out = engine::DriverCommands::Find("back")->run({}, "", error);
        Step();
        if (!error.empty()) out.push_back("error: " + error);
        return out;
    }
};

TEST_F(BackKeyTest, EveryOverlayIsMarkedWithTheButtonThatClosesIt) {
    EXPECT_FALSE(Logged("Back key:")) << "a path of the table names nothing";
    for (const auto& [overlay, close] : BackTargetPaths()) {
        SCOPED_TRACE(std::string(overlay));
        engine::GameObject* go = Find("Canvas/" + std::string(overlay));
        ASSERT_NE(go, nullptr);
        auto* target = go->GetComponent<BackTarget>();
        ASSERT_NE(target, nullptr);
        if (close.empty())
            EXPECT_EQ(target->close, nullptr);
        else
            EXPECT_EQ(target->close ? target->close->gameObject() : nullptr,
                      Find("Canvas/" + std::string(close)));
    }
}

// Each overlay as a player reaches it: the first press closes it and leaves the screen under it; the second
// leaves that screen for the inventory (the opening screen excepted).
TEST_F(BackKeyTest, TheFirstPressClosesTheOverlayAndTheSecondLeavesTheScreen) {
    struct Case {
        const char* what;
        std::vector<std::string> taps; // after the hub opened `screen`
        std::string screen, overlay;
    };
    const std::string inventory = kPanel;
    for (const Case& c : {
             Case{"buy panel over the shop",
                  {"Canvas/ShopPanel/Shop/Viewport/Content/ShopItem_4C"},
                  "ShopPanel",
                  "Canvas/BuyPanel"},
             Case{"language list over the settings",
                  {"Canvas/SettingsPanel/Card/LanguageRow/LanguageButton"},
                  "SettingsPanel",
                  "Canvas/SettingsPanel/LanguagePanel"},
             Case{"odds view over the opening screen",
                  {"Canvas/OpenCasePanel/OddsButton"},
                  "OpenCasePanel",
                  "Canvas/OpenCasePanel/OddsPanel"},
             Case{"sell-all over the inventory",
                  {inventory + "/SellAllButton"},
                  "InventoryPanel",
                  inventory + "/SellAllItemPanel"},
         }) {
        SCOPED_TRACE(c.what);
        UseSave({Weapon(kRifle), Weapon(kRifle)});
        if (c.screen == "ShopPanel") Hub()->OpenShop();
        if (c.screen == "SettingsPanel") Hub()->OpenSettingsPanel();
        if (c.screen == "OpenCasePanel") Hub()->OpenCasePanel(SimulatorType::Case, "4C", {});
        Step();
        for (const std::string& tap : c.taps)
            ASSERT_TRUE(Tap(tap));
        ASSERT_TRUE(Shown(c.overlay));

        Back();
        EXPECT_FALSE(Shown(c.overlay));
        EXPECT_EQ(CurrentPanelName(), c.screen) << "the screen under the overlay stays";
        Back();
        // The opening screen alone stays, so a spin is never cut short.
        EXPECT_EQ(CurrentPanelName(), c.screen == "OpenCasePanel" ? "OpenCasePanel" : "InventoryPanel");
        EXPECT_EQ(Storage::GetStorage().storageItems.size(), 2u) << "closing sold or bought nothing";
    }
}

TEST_F(BackKeyTest, OverlaysStackedOnEachOtherCloseFromTheTopDown) {
    UseSave({Weapon(kRifle)});
    // The sell panel over the inventory, the inspect overlay over it, and the rating prompt it leaves behind.
    ASSERT_TRUE(TapTile(TileFor(0)));
    ASSERT_TRUE(TapMenu(TileFor(0), "SellButton"));
    ASSERT_TRUE(Shown(std::string(kPanel) + "/SellPanel"));
    Hub()->OpenInspectWeapon(*FindWeaponById(kRifle), 0, TypeBack::Inventory, true);
    Step();
    ASSERT_TRUE(Shown("Canvas/InspectWeapon"));

    Back();
    EXPECT_FALSE(Shown("Canvas/InspectWeapon")) << "the inspect overlay is drawn above the sell panel";
    EXPECT_TRUE(Shown(std::string(kPanel) + "/SellPanel"));
    // Closing the inspect overlay asks for a rating the first times: that prompt is now on top.
    ASSERT_TRUE(Shown("Canvas/RatePanel"));
    Back();
    EXPECT_FALSE(Shown("Canvas/RatePanel"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "/SellPanel"));
    Back();
    EXPECT_FALSE(Shown(std::string(kPanel) + "/SellPanel"));
    EXPECT_EQ(Storage::GetStorage().storageItems.size(), 1u) << "closing the sell panel sold nothing";
    Back();
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel") << "with nothing over it the inventory stays";
}

TEST_F(BackKeyTest, AnOverlayThatMustBeAnsweredHoldsTheKey) {
    // The agreement of a first launch lies over the shop and has no way out but accepting.
    engine::PlayerPrefs::DeleteKey(PanelController::AGREE);
    Relaunch();
    ASSERT_TRUE(Shown("Canvas/AgreePanel"));
    ASSERT_EQ(CurrentPanelName(), "ShopPanel");
    Back();
    EXPECT_TRUE(Shown("Canvas/AgreePanel"));
    EXPECT_EQ(CurrentPanelName(), "ShopPanel") << "nothing under the agreement moved";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PanelController::AGREE)) << "the key accepted nothing";
}

TEST_F(BackKeyTest, TheOpeningScreenStaysAndTheDriverPressesTheKey) {
    UseSave({{ItemType::Case, "4C", 0}});
    Hub()->OpenCasePanel(SimulatorType::Case, "4C", {0});
    Step();
    ASSERT_EQ(CurrentPanelName(), "OpenCasePanel");
    EXPECT_EQ(DriverBack(), std::vector<std::string>{"ok"});
    EXPECT_EQ(CurrentPanelName(), "OpenCasePanel") << "a spin is never cut short by the back key";

    Hub()->OpenShop();
    Step();
    EXPECT_EQ(DriverBack(), std::vector<std::string>{"ok"});
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
}

} // namespace

namespace {

// Every route the back key follows with no overlay shown: each screen returns to the one it was opened from,
// step by step, down to the inventory, whatever the screen's own arrow leads to; a screen reached again ends
// the way back there.
TEST_F(BackKeyTest, EachScreenGoesBackToTheScreenItWasOpenedFrom) {
    struct Route {
        const char* what;
        std::vector<std::string> taps;      // from the inventory
        std::vector<std::string> backSteps; // the current screen (or overlay) after each press
    };
    const std::string bar = std::string(kPanel) + "/NavBar/";
    const std::string tile = std::string(kPanel) + "/ScrollRect/Viewport/Content/inventoryItem[0]";
    for (const Route& r : {
             Route{
                 "a market item from the market",
                 {bar + "MarketButton", "Canvas/MarketPanel/ScrollRect/Viewport/Content/marketScrollItem[0]"},
                 {"MarketPanel", "InventoryPanel"}},
             Route{"the filters from the market",
                   {bar + "MarketButton", "Canvas/MarketPanel/Toolbar/FilterButton"},
                   {"MarketPanel", "InventoryPanel"}},
             Route{"a market item from an inventory tile",
                   {tile, tile + "/MenuPanel/FindInTheMarket"},
                   {"InventoryPanel"}},
             Route{"the avatars from the profile",
                   {bar + "ProfileButton", "Canvas/ProfilePanel/Body/AvatarButton"},
                   {"ProfilePanel", "InventoryPanel"}},
             Route{"the missions from the pass",
                   {bar + "BattlePassButton", "Canvas/BattlePassPanel/MissionsButton"},
                   {"BattlePassPanel", "InventoryPanel"}},
             Route{"the ranks from the pass",
                   {bar + "BattlePassButton", "Canvas/BattlePassPanel/TopBar/RankButton"},
                   {"BattlePassPanel", "InventoryPanel"}},
             Route{"the music player from the settings",
                   {std::string(kPanel) + "/TopBar/SettingsButton", "Canvas/SettingsPanel/MusicPlayerButton"},
                   {"SettingsPanel", "InventoryPanel"}},
             Route{"crafting from a skin's menu",
                   {tile, tile + "/MenuPanel/CraftingButton"},
                   {"InventoryPanel"}},
             Route{"the settings from the profile's tabs",
                   {bar + "ProfileButton", "Canvas/ProfilePanel/LeftPanel/SettingsTab"},
                   {"ProfilePanel", "InventoryPanel"}},
             Route{"the music player from the settings reached from the profile",
                   {bar + "ProfileButton", "Canvas/ProfilePanel/LeftPanel/SettingsTab",
                    "Canvas/SettingsPanel/MusicPlayerButton"},
                   {"SettingsPanel", "ProfilePanel", "InventoryPanel"}},
             Route{"a market item after the filters were left",
                   {bar + "MarketButton", "Canvas/MarketPanel/Toolbar/FilterButton",
                    "Canvas/FilterPanel/TopBar/BackButton",
                    "Canvas/MarketPanel/ScrollRect/Viewport/Content/marketScrollItem[0]"},
                   {"MarketPanel", "InventoryPanel"}},
             Route{"the shop", {bar + "ShopButton"}, {"InventoryPanel"}},
             Route{"the promo codes", {bar + "PromocodeButton"}, {"InventoryPanel"}},
             Route{"the ad gift", {bar + "PresentAdsButton"}, {"InventoryPanel"}},
         }) {
        SCOPED_TRACE(r.what);
        UseSave({Weapon(kRifle), Weapon(kRifle)});
        for (const std::string& tap : r.taps)
            ASSERT_TRUE(Tap(tap));
        for (const std::string& expected : r.backSteps) {
            Back();
            EXPECT_FALSE(Shown("Canvas/RankPanel")) << "the ranks stay up over the screen under them";
            EXPECT_EQ(CurrentPanelName(), expected);
        }
    }
}

} // namespace
