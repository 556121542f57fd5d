// What a drop ends on: the value, the tier's sweep and the ways on (sell, open another, keep) on the inspect
// screen after a case and on the result screen after a gift, played through the real scene.
#include "support/GameSceneFixture.h"

#include "engine/ui/Image.h"
#include "game/common/Counter.h"
#include "game/common/Settings.h"
#include "game/data/CatalogueLookup.h"
#include "game/opening/DropResult.h"
#include "game/progression/BattlePassCore.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"

namespace {

const std::string kInspect = "Canvas/InspectWeapon";
const std::string kWin = "Canvas/WinPanel";

class DropResultTest : public GameSceneFixture {
  protected:
    void BeforeLaunch() override {
        engine::PlayerPrefs::SetInt("Count", 1); // no rating prompt over the first closing
        Settings::SetSkipOpening(true);
    }
    void TearDown() override {
        Settings::SetSkipOpening(false);
        GameSceneFixture::TearDown();
    }
    int Owned(ItemType type, const std::string& id = "") {
        int n = 0;
        for (const StorageItem& e : Storage::GetStorage().storageItems)
            if (e.itemType == type && (type == ItemType::Gift || e.itemId == id)) ++n;
        return n;
    }
    // Opens the first owned container of the kind as its tile's Open does, at the skip pace.
    void OpenOne(SimulatorType type, ItemType itemType, const std::string& id) {
        for (const StorageItem& e : Storage::GetStorage().storageItems) {
            if (e.itemType != itemType || (itemType != ItemType::Gift && e.itemId != id)) continue;
            Hub()->OpenCasePanel(type, id, {e.storageId});
            Step();
            ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OpenCaseButton"));
            return;
        }
        FAIL() << "nothing of " << id << " is owned";
    }
    // The rating prompt comes whenever the opened total is a multiple of seven; it is closed as a player
    // would.
    void DismissPrompt() {
        if (Shown("Canvas/RatePanel")) {
            ASSERT_TRUE(Tap("Canvas/RatePanel/Window/CloseButton"));
        }
    }
    const StorageItem& Newest() { return Storage::GetStorage().storageItems.back(); }
    float Fill(const std::string& path) { return Find(path)->GetComponent<engine::Image>()->FillFraction(); }
};

TEST_F(DropResultTest, ACaseDropShowsItsValueSweepsItsTierAndOpensAnotherUntilNoneIsLeft) {
    Storage::AddItem(ItemType::Case, "1C");
    Storage::AddItem(ItemType::Case, "1C");
    OpenOne(SimulatorType::Case, ItemType::Case, "1C");
    ASSERT_TRUE(Shown(kInspect + "/ResultBar"));
    const Weapon* drop = FindWeapon(Newest().itemId);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(Label(kInspect + "/ResultBar/ValueRow/Value"), DropResult::ValueText(drop->price));
    EXPECT_TRUE(Shown(kInspect + "/ResultBar/ValueRow/CoinIcon"));
    EXPECT_TRUE(Shown(kInspect + "/ResultBar/SellButton"));
    EXPECT_TRUE(Shown(kInspect + "/ResultBar/OpenAnotherButton"));
    EXPECT_TRUE(Shown(kInspect + "/BackButton")) << "the back arrow stays beside Keep";

    // The sweep starts empty in the tier's colour and is full once it has run.
    const std::string reveal = kInspect + "/RevealBand/Reveal";
    ASSERT_TRUE(Shown(reveal));
    EXPECT_LT(Fill(reveal), 0.2f);
    engine::Color colour = Find(reveal)->GetComponent<engine::Image>()->color;
    EXPECT_EQ(glm::vec3(colour.r, colour.g, colour.b),
              glm::vec3(DisplayTier(*drop)->chanceColor.r, DisplayTier(*drop)->chanceColor.g,
                        DisplayTier(*drop)->chanceColor.b));
    Wait(DropResult::kRevealSeconds + 0.05f);
    EXPECT_FLOAT_EQ(Fill(reveal), 1.0f);
    // It then fades and goes, leaving the band as the screen draws it.
    Wait(DropResult::kFadeSeconds + 0.05f);
    EXPECT_FALSE(Shown(reveal));

    // Open another uses the second case at once and ends on a drop again, with no case left to offer.
    ASSERT_TRUE(Tap(kInspect + "/ResultBar/OpenAnotherButton"));
    EXPECT_EQ(Owned(ItemType::Case, "1C"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Count", 0), 3);
    ASSERT_TRUE(Shown(kInspect + "/ResultBar"));
    EXPECT_FALSE(Shown(kInspect + "/ResultBar/OpenAnotherButton"));

    // Keep leaves as the back arrow does: the inventory holds both drops.
    DismissPrompt();
    ASSERT_TRUE(Tap(kInspect + "/ResultBar/KeepButton"));
    EXPECT_FALSE(Shown(kInspect));
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    int weapons = 0;
    for (const StorageItem& e : Storage::GetStorage().storageItems)
        if (e.itemType == ItemType::Weapon) ++weapons;
    EXPECT_EQ(weapons, 2);
}

TEST_F(DropResultTest, SellGoesThroughTheInventorysConfirmationWithItsPaymentCountersAndHistory) {
    Storage::AddItem(ItemType::Case, "1C");
    const float before = Storage::Coins();
    OpenOne(SimulatorType::Case, ItemType::Case, "1C");
    const StorageItem drop = Newest();
    const Weapon* weapon = FindWeapon(drop.itemId);
    ASSERT_NE(weapon, nullptr);
    EXPECT_FALSE(Shown(kInspect + "/ResultBar/OpenAnotherButton")) << "no other case is owned";

    ASSERT_TRUE(Tap(kInspect + "/ResultBar/SellButton"));
    EXPECT_FALSE(Shown(kInspect));
    ASSERT_TRUE(Shown("Canvas/InventoryPanel/SellPanel"));
    EXPECT_EQ(Owned(ItemType::Weapon, drop.itemId), 1) << "nothing is sold before the confirmation";
    ASSERT_TRUE(Tap("Canvas/InventoryPanel/SellPanel/Window/SellButton"));
    EXPECT_FLOAT_EQ(Storage::Coins(), before + weapon->price);
    for (const StorageItem& e : Storage::GetStorage().storageItems)
        EXPECT_NE(e.storageId, drop.storageId) << "the sold drop is still owned";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BattlePassCore::SellTag(), 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BattlePassCore::DailySellTag(), 0), 1);
    std::vector<DropHistory::Row> rows = DropHistory::Last(1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].source, DropHistory::Source::kSell);
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
}

// Every gift ends on the result screen: a weapon inside shows its value and can be sold, anything else
// shows neither; the back button reads Keep and leaves as ever, and another gift is offered while one is
// left.
TEST_F(DropResultTest, GiftContentsShowAValueOnlyForWeaponsAndTheBackButtonReadsKeep) {
    const std::string continueText = Label(kWin + "/BackButton");
    constexpr int kGifts = 12;
    for (int i = 0; i < kGifts; ++i)
        Storage::AddItem(ItemType::Gift, "");
    bool sawWeapon = false, sawOther = false;
    for (int i = 0; Owned(ItemType::Gift) > 0; ++i) {
        SCOPED_TRACE("gift " + std::to_string(i));
        DismissPrompt();
        OpenOne(SimulatorType::Gift, ItemType::Gift, "");
        ASSERT_EQ(CurrentPanelName(), "WinPanel");
        const StorageItem& content = Newest();
        const bool weapon = content.itemType == ItemType::Weapon;
        (weapon ? sawWeapon : sawOther) = true;
        EXPECT_EQ(Shown(kWin + "/ResultBar/ValueRow"), weapon);
        EXPECT_EQ(Shown(kWin + "/ResultBar/SellButton"), weapon);
        if (weapon) {
            EXPECT_EQ(Label(kWin + "/ResultBar/ValueRow/Value"),
                      DropResult::ValueText(FindWeapon(content.itemId)->price));
        }
        EXPECT_EQ(Shown(kWin + "/ResultBar/OpenAnotherButton"), Owned(ItemType::Gift) > 0);
        EXPECT_FALSE(Find(kWin + "/ResultBar/KeepButton")) << "the result screen's own back is its Keep";
        EXPECT_NE(Label(kWin + "/BackButton"), continueText);
        ASSERT_TRUE(Tap(kWin + "/BackButton"));
        EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    }
    EXPECT_TRUE(sawWeapon && sawOther) << "the seeded gifts gave only one kind of content";

    // The market's look at a weapon on the same screen is no drop: no bar, and back reads as before.
    DismissPrompt();
    Hub()->OpenInspectPanel(*FindWeaponById(1));
    Step();
    EXPECT_FALSE(Shown(kWin + "/ResultBar"));
    EXPECT_EQ(Label(kWin + "/BackButton"), continueText);
}

TEST_F(DropResultTest, InspectingAnOwnedWeaponOrAMarketItemShowsNoDropBar) {
    const Weapon* weapon = FindWeaponById(1);
    ASSERT_NE(weapon, nullptr);
    int entry = Storage::AddItem(ItemType::Weapon, "1");
    Hub()->OpenInspectWeapon(*weapon, entry, TypeBack::Inventory);
    Step();
    EXPECT_TRUE(Shown(kInspect));
    EXPECT_FALSE(Shown(kInspect + "/ResultBar"));
    EXPECT_FALSE(Shown(kInspect + "/RevealBand/Reveal"));
    ASSERT_TRUE(Tap(kInspect + "/BackButton"));
    Hub()->OpenInspectWeapon(*weapon, 0, TypeBack::MarketItem);
    Step();
    EXPECT_FALSE(Shown(kInspect + "/ResultBar"));
}

} // namespace
