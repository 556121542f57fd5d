/*
 * Calls the hub's open, close and reopen methods in the game scene and checks what a player and
 * the event log would notice: the shown panel, the overlays above it, the click sound and the
 * logged screen views. The helpers turn scene and sound state into name lists and a flag, which
 * the tests compare whole, so an extra panel fails as surely as a missing one. The table test runs
 * its cases one after another in the same scene, so each pass restores a known panel and empties
 * the records before its operation. The other tests cover closing overlays, reopening, the
 * starting state and a back button.
 */
#include "support/GameSceneFixture.h"

#include "engine/audio/AudioSource.h"
#include "game/common/SoundContoller.h"
#include "game/data/DataBaseHandler.h"
#include "game/storage/Storage.h"

#include <functional>

namespace {

// The panels the hub switches between; overlays come after them under the canvas.
const char* const kPanels[] = {
    "InventoryPanel",  "OpenCasePanel",  "WinPanel",      "SettingsPanel",   "PresentAdsPanel",
    "ShopPanel",       "PromocodePanel", "ProfilePanel",  "AvatarPanel",     "MarketPanel",
    "MarketItemPanel", "FilterPanel",    "CraftingPanel", "BattlePassPanel", "BattlePassTasksPanel"};
// ShownOverlays reports names in this order, so an expected list with several overlays must follow
// it too.
const char* const kOverlays[] = {"InspectWeapon", "CustomWeaponPanel", "BuyPanel", "GiftPanel", "AgreePanel"};

// Counts how often its object is enabled and disabled.
class EnableProbe : public engine::Behaviour {
  public:
    int enables = 0, disables = 0;

  protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class HubTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        // The fixture's set-up has to run first, because the next statement writes through
        // SoundContoller::instance.
        GameSceneFixture::SetUp();
        // A recognisable click, whatever the baked clip sounds like.
        SoundContoller::instance->_click = engine::AudioClip::Create(
            "test click", 1, engine::audio::Mixer::kRate, std::vector<float>(4800, 0.1f));
    }
    // Clears every effect source, so ClickPlayed sees only what comes next.
    void ForgetSounds() {
        // A source without a clip cannot match the click, so one still sounding from an earlier
        // call is not counted again.
        for (auto& s : SoundContoller::instance->_sources)
            s->SetClip(nullptr);
    }
    // A source counts only while it both holds the clip installed by SetUp and is still playing.
    // The answer can therefore turn false as time passes, so ask right after the operation.
    bool ClickPlayed() const {
        for (auto& s : SoundContoller::instance->_sources)
            if (s->clip() == SoundContoller::instance->_click && s->isPlaying()) return true;
        return false;
    }
    // The panels (not overlays) that are shown.
    std::vector<std::string> ShownPanels() const {
        // Collects names in kPanels order, whatever order the panels were opened in.
        std::vector<std::string> shown;
        for (const char* p : kPanels)
            if (Shown(std::string("Canvas/") + p)) shown.push_back(p);
        return shown;
    }
    std::vector<std::string> ShownOverlays() const {
        std::vector<std::string> shown;
        for (const char* o : kOverlays)
            if (Shown(std::string("Canvas/") + o)) shown.push_back(o);
        return shown;
    }
    // The first weapon will do, since these tests check which panels open and not what they
    // display.
    static const Weapon& AnyWeapon() { return DataBaseHandler::WeaponDatabase().weapons.at(0); }
};

// One row of the table: an operation and the whole state expected after it. Overlays and screens
// are compared exactly, so an empty list demands that nothing was shown or logged.
struct HubCase {
    const char* operation;
    std::function<void(PanelController&)> run;
    bool clicks;
    const char* current;               // the current panel afterwards; the starting one when unchanged
    std::vector<std::string> overlays; // overlays shown afterwards
    std::vector<std::string> screens;  // screen views logged
};

// The OpenInspectWeapon rows show how the entry number matters. Entry 5 leaves SettingsPanel
// current and logs nothing, while entry 0 moves the hub to the panel named by the TypeBack value,
// InventoryPanel or MarketItemPanel, and logs WinPanel. The overlay appears in all three.
TEST_F(HubTest, EveryOperationClicksSwitchesAndLogsAsItsTableSays) {
    // Must name the panel opened at the top of each pass, because rows that leave the current
    // panel alone expect to find it again.
    const char* start = "SettingsPanel";
    // OpenCasePanel is given an entry from storage, so one is added before the table is built and
    // its lambda captures the number.
    int caseEntry = Storage::AddItem(ItemType::Case, DataBaseHandler::CaseDatabase().cases.at(0).caseId);
    // Logged screen names are not always panel names, so the two are listed separately:
    // PromocodePanel logs PromoPanel, and BattlePassTasksPanel logs BattlePassPanel.
    // OpenSettingsPanel runs while its panel is already current and must still click and log.
    const HubCase cases[] = {
        {"OpenInventoryPanel",
         [](PanelController& h) { h.OpenInventoryPanel(); },
         true,
         "InventoryPanel",
         {},
         {"InventoryPanel"}},
        {"OpenSettingsPanel",
         [](PanelController& h) { h.OpenSettingsPanel(); },
         true,
         "SettingsPanel",
         {},
         {"Settings"}},
        {"OpenPresentADSPanel",
         [](PanelController& h) { h.OpenPresentADSPanel(); },
         true,
         "PresentAdsPanel",
         {},
         {"PresentADS"}},
        {"OpenShop", [](PanelController& h) { h.OpenShop(); }, true, "ShopPanel", {}, {"ShopPanel"}},
        {"OpenPromocode",
         [](PanelController& h) { h.OpenPromocode(); },
         true,
         "PromocodePanel",
         {},
         {"PromoPanel"}},
        {"OpenProfilePanel",
         [](PanelController& h) { h.OpenProfilePanel(); },
         true,
         "ProfilePanel",
         {},
         {"ProfilePanel"}},
        {"OpenAvatarPanel",
         [](PanelController& h) { h.OpenAvatarPanel(); },
         true,
         "AvatarPanel",
         {},
         {"AvatarPanel"}},
        {"OpenBattlePassPanel",
         [](PanelController& h) { h.OpenBattlePassPanel(); },
         true,
         "BattlePassPanel",
         {},
         {"BattlePassPanel"}},
        {"OpenBattlePasswTasksPanel",
         [](PanelController& h) { h.OpenBattlePasswTasksPanel(); },
         true,
         "BattlePassTasksPanel",
         {},
         {"BattlePassPanel"}},
        {"OpenCraftingPanel",
         [](PanelController& h) { h.OpenCraftingPanel(0); },
         true,
         "CraftingPanel",
         {},
         {"CraftingPanel"}},
        {"OpenMarket", [](PanelController& h) { h.OpenMarket(); }, true, "MarketPanel", {}, {"MarketPanel"}},
        {"OpenFilter", [](PanelController& h) { h.OpenFilter(); }, true, "FilterPanel", {}, {"FilterPanel"}},
        {"OpenMarketItemFromMarket",
         [](PanelController& h) { h.OpenMarketItemFromMarket(); },
         true,
         "MarketItemPanel",
         {},
         {"MarketItemPanel"}},
        {"OpenMarketItemFromInventory",
         [](PanelController& h) { h.OpenMarketItemFromInventory(); },
         true,
         "MarketItemPanel",
         {},
         {"MarketItemPanel"}},
        {"OpenCasePanel",
         [caseEntry](PanelController& h) {
             // Uses the same first case that caseEntry was created from, so the case id and the
             // entry agree.
             h.OpenCasePanel(SimulatorType::Case, DataBaseHandler::CaseDatabase().cases.at(0).caseId,
                             {caseEntry});
         },
         true,
         "OpenCasePanel",
         {},
         {"OpenCasePanel"}},
        {"OpenInspectPanel",
         [](PanelController& h) { h.OpenInspectPanel(AnyWeapon()); },
         false,
         "WinPanel",
         {},
         {"WinPanel"}},
        {"OpenWinGiftPanel",
         [](PanelController& h) { h.OpenWinGiftPanel(DataBaseHandler::GiftDatabase().gifts.at(0)); },
         false,
         "WinPanel",
         {},
         {"GiftPanel"}},
        {"OpenBuyPanel",
         [](PanelController& h) {
             // A purchase opens as an overlay: it clicks and logs like a panel, but the current
             // panel stays the starting one.
             h.OpenBuyPanel(DataBaseHandler::CaseDatabase().cases.at(0).caseId, ItemType::Case);
         },
         true,
         start,
         {"BuyPanel"},
         {"BuyPanel"}},
        {"OpenInspectWeapon of an owned entry",
         [](PanelController& h) { h.OpenInspectWeapon(AnyWeapon(), 5, TypeBack::Inventory); },
         false,
         start,
         {"InspectWeapon"},
         {}},
        {"OpenInspectWeapon of a drop, back to the inventory",
         [](PanelController& h) { h.OpenInspectWeapon(AnyWeapon(), 0, TypeBack::Inventory); },
         false,
         "InventoryPanel",
         {"InspectWeapon"},
         {"WinPanel"}},
        {"OpenInspectWeapon of a purchase, back to the market item",
         [](PanelController& h) { h.OpenInspectWeapon(AnyWeapon(), 0, TypeBack::MarketItem); },
         false,
         "MarketItemPanel",
         {"InspectWeapon"},
         {"WinPanel"}},
        {"OpenCustomWeapon",
         [](PanelController& h) { h.OpenCustomWeapon(3, AnyWeapon()); },
         false,
         start,
         {"CustomWeaponPanel"},
         {}},
        {"OpenNickNameModule",
         [](PanelController& h) { h.OpenNickNameModule(false); },
         false,
         start,
         {},
         {"NicknamePanel"}},
        {"ReOpenPanel", [](PanelController& h) { h.ReOpenPanel(); }, false, start, {}, {}},
        {"SortInventoryPanel", [](PanelController& h) { h.SortInventoryPanel(); }, false, start, {}, {}},
    };
    for (const HubCase& c : cases) {
        // Adds the operation's name to any failure, since all rows fail on the same lines.
        SCOPED_TRACE(c.operation);
        // Opening the settings also clicks and logs a Settings view, which is why the records are
        // cleared only after this reset.
        Hub()->OpenSettingsPanel();
        // Hides whatever overlay the previous row left open, so it cannot appear in this row's
        // list.
        for (const char* o : kOverlays)
            Find(std::string("Canvas/") + o)->SetActive(false);
        Step();
        ClearEvents();
        ForgetSounds();

        c.run(*Hub());
        // Checked before the scene steps on, while the click is still playing.
        EXPECT_EQ(ClickPlayed(), c.clicks);
        Step();
        EXPECT_EQ(CurrentPanelName(), c.current);
        EXPECT_EQ(ShownPanels(), std::vector<std::string>{c.current}) << "exactly the current panel is shown";
        EXPECT_EQ(ShownOverlays(), c.overlays);
        EXPECT_EQ(ScreenViews(), c.screens);
    }
}

TEST_F(HubTest, ClosingTheOverlaysLeavesTheCurrentPanelAsItWas) {
    Hub()->OpenShop();
    // A non-zero entry keeps ShopPanel current beneath the overlay, which the checks at the end
    // rely on.
    Hub()->OpenInspectWeapon(AnyWeapon(), 4, TypeBack::Inventory);
    Hub()->OpenCustomWeapon(4, AnyWeapon());
    // Drops the views logged while opening, so the final check sees only what closing logs.
    ClearEvents();
    Hub()->CloseCustomWeapon();
    // Closing the upper overlay must leave the one opened before it showing.
    EXPECT_EQ(ShownOverlays(), std::vector<std::string>{"InspectWeapon"});
    Hub()->CloseInspectWeapon();
    EXPECT_TRUE(ShownOverlays().empty());
    EXPECT_EQ(CurrentPanelName(), "ShopPanel");
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"ShopPanel"});
    EXPECT_TRUE(ScreenViews().empty());
}

TEST_F(HubTest, ReOpeningTheCurrentPanelMakesItBuildItselfAgain) {
    engine::GameObject* inventory = Find("Canvas/InventoryPanel");
    auto* probe = inventory->AddComponent<EnableProbe>();
    // The inventory is the starting panel and already active, so adding the probe enables it at
    // once. The later counts build on this 1.
    ASSERT_EQ(probe->enables, 1);
    Hub()->ReOpenPanel();
    // Reopening switches the object off and on again within the call, with no step between:
    // disables go from 0 to 1 and enables from 1 to 2.
    EXPECT_EQ(probe->disables, 1);
    EXPECT_EQ(probe->enables, 2);
    EXPECT_TRUE(inventory->activeInHierarchy());
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
}

TEST_F(HubTest, TheSceneStartsOnTheInventoryWithEveryOtherPanelAndOverlayHidden) {
    EXPECT_EQ(Hub(), Find("Canvas")->GetComponent<PanelController>());
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"InventoryPanel"});
    EXPECT_TRUE(ShownOverlays().empty());
    // Every panel and overlay is a direct child of the canvas, overlays drawn last.
    engine::GameObject* canvas = Find("Canvas");
    // Both start just outside the valid sibling indexes, so the first child looked at replaces
    // them. If the 15 panels sat at 0 to 14 and the 5 overlays at 15 to 19, the final comparison
    // would be 14 < 15.
    int lastPanel = -1, firstOverlay = canvas->childCount();
    for (const char* p : kPanels) {
        // Stops the test on a missing panel, because the next lines dereference the result.
        ASSERT_NE(canvas->Find(p), nullptr) << p;
        EXPECT_EQ(canvas->Find(p)->parent(), canvas) << p;
        lastPanel = std::max(lastPanel, canvas->Find(p)->GetSiblingIndex());
    }
    for (const char* o : kOverlays) {
        ASSERT_NE(canvas->Find(o), nullptr) << o;
        firstOverlay = std::min(firstOverlay, canvas->Find(o)->GetSiblingIndex());
    }
    EXPECT_LT(lastPanel, firstOverlay);
    // A returning player's start logs no screen view of its own.
    EXPECT_TRUE(ScreenViews().empty());
}

TEST_F(HubTest, AScreensTopBarBackButtonReturnsToTheInventory) {
    Hub()->OpenProfilePanel();
    // Removes the view logged by opening the profile, leaving only the one caused by the back
    // button.
    ClearEvents();
    // A tap that does not land ends the test here, since the checks below would then say nothing
    // about the button.
    ASSERT_TRUE(Tap("Canvas/ProfilePanel/TopBar/BackButton"));
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    EXPECT_EQ(ScreenViews(), std::vector<std::string>{"InventoryPanel"});
}

} // namespace
