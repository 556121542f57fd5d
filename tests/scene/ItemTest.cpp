/*
 * Follows a single inventory tile through its look, its menu and the screens its buttons lead to.
 * A typical test makes a save, finds the tile by storage id, taps it to open the menu, presses a
 * button with TapMenu and then checks the panel, the storage and the coins. A tap while a menu is
 * open just closes it, so a test that goes on to another tile closes the first menu before that.
 * The tile under test often sits at id 1 behind a different entry at 0, so a button that acted on
 * the wrong entry would be noticed.
 */
#include "support/InventoryFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/common/LanguageContoller.h"
#include "game/customization/InspectWeapon.h"
#include "game/data/CatalogueLookup.h"
#include "game/market/MarketStorage.h"
#include "game/opening/CaseOpenController.h"
#include "game/progression/BattlePassCore.h"
#include "scene/Theme.h"

namespace {

using InventoryItemTest = InventoryFixture;
using Buttons = std::vector<std::string>;

// The copies are equal here and become separate entries when UseSave gives them their storage ids.
// The count must not be negative, as it becomes the size of a vector.
std::vector<StorageItem> Repeat(StorageItem entry, int times) {
    return std::vector<StorageItem>(times, entry);
}

// One kind of entry and the buttons its open menu must show. The lists are compared whole, so a
// missing, extra or misplaced button fails the case.
struct MenuCase {
    const char* what;
    std::vector<StorageItem> entries;
    std::vector<CustomData> customs;
    Buttons shown;
};

// The full set for a plain skin. The cases below take buttons away from it or add to it.
TEST_F(InventoryItemTest, EachKindOfTileOffersItsOwnActions) {
    const Buttons skin = {"InspectOpenButton", "SellButton", "FindInTheMarket", "CraftingButton",
                          "LockButton"};
    // Each save gives a single tile, as fragments of a kind share one. RemoveCustom depends on
    // stickers being present, not on the record, so an emptied record gives the plain menu. An
    // unsellable skin can just be inspected. Fragments gain their two exchange buttons at ten, but
    // nameless ones have no kind above them and get no UpperRarityButton.
    const std::vector<MenuCase> cases = {
        {"a skin", {Weapon(1)}, {}, skin},
        {"a customised skin",
         {Weapon(1)},
         {Custom(0, {301})},
         {"InspectOpenButton", "SellButton", "FindInTheMarket", "CraftingButton", "RemoveCustom",
          "LockButton"}},
        {"a skin whose record was emptied", {Weapon(1)}, {Custom(0, {})}, skin},
        {"an unsellable skin", {Weapon(190)}, {}, {"InspectOpenButton"}},
        {"a relic-tier skin",
         {Weapon(152)},
         {},
         {"InspectOpenButton", "SellButton", "FindInTheMarket", "LockButton"}},
        {"a nameless skin",
         {Weapon(185)},
         {},
         {"InspectOpenButton", "SellButton", "FindInTheMarket", "LockButton"}},
        {"a sticker", {Weapon(301)}, {}, {"InspectOpenButton", "SellButton", "FindInTheMarket", "UseButton"}},
        {"a charm", {Weapon(401)}, {}, {"InspectOpenButton", "SellButton", "FindInTheMarket", "UseButton"}},
        {"an unsellable sticker", {Weapon(340)}, {}, {"InspectOpenButton", "UseButton"}},
        {"a case", {CaseEntry("1C")}, {}, {"InspectOpenButton"}},
        {"a box", {BoxEntry("7B")}, {}, {"InspectOpenButton"}},
        {"a gift", {GiftEntry()}, {}, {"InspectOpenButton"}},
        {"nine fragments", Repeat(Fragment(798), 9), {}, {"FindInTheMarket"}},
        {"ten fragments",
         Repeat(Fragment(798), 10),
         {},
         {"FindInTheMarket", "CreateWeaponButton", "UpperRarityButton"}},
        {"ten nameless fragments", Repeat(Fragment(803), 10), {}, {"FindInTheMarket", "CreateWeaponButton"}},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.what);
        UseSave(c.entries, 2000, c.customs);
        Item* tile = Tiles().front();
        ASSERT_TRUE(TapTile(tile));
        EXPECT_EQ(MenuButtons(tile), c.shown);
        // The second tap also proves that the list of buttons empties when the menu closes.
        ASSERT_TRUE(TapTile(tile));
        EXPECT_EQ(MenuButtons(tile), Buttons{});
    }
}

TEST_F(InventoryItemTest, FragmentCounterLightsUpAtTen) {
    UseSave(Repeat(Fragment(801), 9));
    Item* tile = Tiles().front();
    // Below ten, just the held number is white and "/10" keeps the text's own colour. At ten the
    // whole counter is white and the fragment image comes on.
    EXPECT_EQ(tile->_countText->text, "<color=white>9</color>/10");
    EXPECT_FALSE(tile->_fragmentImage->gameObject()->activeSelf());

    UseSave(Repeat(Fragment(801), 10));
    // Fetched again, because the second UseSave replaced the tiles.
    tile = Tiles().front();
    EXPECT_EQ(tile->_countText->text, "<color=white>10/10</color>");
    EXPECT_TRUE(tile->_fragmentImage->gameObject()->activeSelf());
}

TEST_F(InventoryItemTest, CaptionsFollowTheLanguage) {
    // The weapon and all that is on it are sold together: 10 + 1.5 + 1.5 + 3 = 16, the figure in
    // each sell caption. The 100 for stripping is a fixed fee and does not depend on these prices.
    SetPrices({{1, 10}, {301, 1.5f}, {302, 1.5f}, {401, 3}});
    struct Case {
        SystemLanguage language;
        const char* inspect;
        const char* open;
        const char* sell;
        const char* strip;
    };
    const Case cases[] = {
        {SystemLanguage::English, "INSPECT", "OPEN", "SELL FOR <color=#FFE5BD>16 G</color>",
         "remove custom for <color=#FFE5BD>100 G</color>"},
        {SystemLanguage::Russian, "ОСМОТРЕТЬ", "ОТКРЫТЬ", "ПРОДАТЬ ЗА <color=#FFE5BD>16 G</color>",
         "Снять кастом за <color=#FFE5BD>100 G</color>"},
        {SystemLanguage::Ukrainian, "ОГЛЯД", "ВІДЧИНИТИ", "ПРОДАТИ ЗА <color=#FFE5BD>16 G</color>",
         "Снять кастом за <color=#FFE5BD>100 G</color>"},
    };
    for (const Case& c : cases) {
        LanguageContoller::ChangeLanguage(c.language);
        // The case is entry 0 and the decorated weapon entry 1, which is also the id Custom refers
        // to. Both are needed, since the same button reads "inspect" on one and "open" on the
        // other.
        UseSave({CaseEntry("1C"), Weapon(1)}, 2000, {Custom(1, {301, 302, 401})});
        Item* weapon = TileFor(1);
        ASSERT_TRUE(TapTile(weapon));
        EXPECT_EQ(MenuLabel(weapon, "InspectOpenButton"), c.inspect);
        EXPECT_EQ(MenuLabel(weapon, "SellButton"), c.sell);
        EXPECT_EQ(MenuLabel(weapon, "RemoveCustom"), c.strip);
        // Closes the weapon's menu; otherwise the next tap would be spent on closing it and the
        // case's menu would stay shut.
        ASSERT_TRUE(TapTile(weapon));
        Item* box = TileFor(0);
        ASSERT_TRUE(TapTile(box));
        EXPECT_EQ(MenuLabel(box, "InspectOpenButton"), c.open);
        ASSERT_TRUE(TapTile(box));
    }
    LanguageContoller::ChangeLanguage(SystemLanguage::English);
}

TEST_F(InventoryItemTest, AppliedStickersAndTheCharmShowOnTheTileAndAStatTrakSkinWearsItsBadge) {
    // The record mixes stickers 301 and 302 with charm 401 and an unknown 9999. The charm comes
    // between the stickers to show that it takes no sticker slot.
    UseSave({Weapon(2), Weapon(1)}, 2000, {Custom(1, {301, 401, 302, 9999})});
    Item* decorated = TileFor(1);
    ASSERT_EQ(decorated->stickers.size(), 4u);
    EXPECT_TRUE(decorated->stickers[0]->gameObject()->activeSelf());
    EXPECT_EQ(decorated->stickers[0]->overrideSprite.path, "Textures/Weapons/301_albedo");
    // 302 is third in the record but second among the stickers, so it belongs in slot 1. Slot 2
    // stays hidden, because 9999 fills none.
    EXPECT_EQ(decorated->stickers[1]->overrideSprite.path, "Textures/Weapons/302_albedo");
    EXPECT_FALSE(decorated->stickers[2]->gameObject()->activeSelf());
    EXPECT_TRUE(decorated->charms[0]->gameObject()->activeSelf());
    // A charm shows its icon from the sprites, whereas a sticker shows its albedo texture.
    EXPECT_EQ(decorated->charms[0]->overrideSprite.path, "Sprites/Weapons/401");
    EXPECT_TRUE(Logged("9999")) << "an applied item the catalogue lacks is told about";
    // A plain skin has no badge at all, not a hidden one, which is why the pointer itself is
    // tested.
    EXPECT_FALSE(decorated->_statTrack);

    Item* statTrak = TileFor(0);
    ASSERT_TRUE(statTrak->_statTrack);
    EXPECT_TRUE(statTrak->_statTrack->gameObject()->activeSelf());
    // A tile without decoration has no sticker slots, while the decorated one has four even with
    // two in use.
    EXPECT_TRUE(statTrak->stickers.empty());
    EXPECT_TRUE(statTrak->_gradImage->gameObject()->activeSelf());
    EXPECT_EQ(statTrak->_gradImage->overrideSprite.path, "Sprites/Rarity/COMMON_grad");
}

// Each figure of the sell panels and its letter G sit centred together under their caption, short or long.
TEST_F(InventoryItemTest, TheSellPanelsFiguresAreCentredWithTheirCoinLetter) {
    const std::string sell = std::string(kPanel) + "/SellPanel",
                      sellAll = std::string(kPanel) + "/SellAllItemPanel";
    // One figure of a single digit and one of many, because a fixed distance between number and
    // letter could look right for one width alone.
    for (float price : {3.0f, 98765.43f}) {
        SCOPED_TRACE(price);
        SetPrices({{1, price}});
        UseSave({Weapon(1)});
        ASSERT_TRUE(TapTile(TileFor(0)));
        ASSERT_TRUE(TapMenu(TileFor(0), "SellButton"));
        // The panel has just been filled, so it needs a Step and a layout run before its
        // rectangles match the new text.
        Step();
        world().RunLayout();
        // Treats the figure and its letter as one block. The block's middle lies halfway between
        // the left edge of the number and the right edge of the G, and must be within 2 units of
        // the card's centre. The letter's object is found by adding "G" to the name of the figure.
        auto expectCentred = [&](const std::string& window, const std::string& figure) {
            engine::Rect card = Find(window)->rectTransform()->WorldRect();
            engine::Rect number = Find(window + "/" + figure)->rectTransform()->WorldRect();
            engine::Rect g = Find(window + "/" + figure + "G")->rectTransform()->WorldRect();
            EXPECT_NEAR((number.x + g.xMax()) / 2, card.center().x, 2.0f) << figure;
            // The two may touch but not overlap; 0.01 leaves room for rounding.
            EXPECT_LT(number.xMax(), g.x + 0.01f) << figure << ": the G follows the figure";
        };
        expectCentred(sell + "/Window", "PriceNoCommission");
        expectCentred(sell + "/Window", "PriceWithCommission");
        // The sell panel is closed before the button of the other panel is pressed.
        ASSERT_TRUE(Tap(sell + "/Window/CloseButton"));
        ASSERT_TRUE(Tap(std::string(kPanel) + "/SellAllButton"));
        Step();
        world().RunLayout();
        expectCentred(sellAll + "/Window", "Price");
        expectCentred(sellAll + "/Window", "RealPrice");
        ASSERT_TRUE(Tap(sellAll + "/Window/Close"));
    }
}

TEST_F(InventoryItemTest, SellingShowsThePriceWithAndWithoutCommissionThenPaysAndCounts) {
    // Weapon and sticker are worth 10 + 2.5 = 12.5 together, and that is what is paid, with no 80
    // percent cut as when selling all. The panel's other figure, 15, is 12.5 raised by a fifth.
    SetPrices({{1, 10}, {301, 2.5f}});
    UseSave({CaseEntry("1C"), Weapon(1)}, 100, {Custom(1, {301})});
    const std::string daily = BattlePassCore::DailySellTag(), total = BattlePassCore::SellTag();
    // The total starts at 4 so that a counter that was set to 1 instead of raised would show. The
    // daily one is not set here and must end at 1.
    engine::PlayerPrefs::SetInt(total, 4);

    Item* tile = TileFor(1);
    ASSERT_TRUE(TapTile(tile));
    EXPECT_EQ(MenuLabel(tile, "SellButton"), "SELL FOR <color=#FFE5BD>12.5 G</color>");
    ASSERT_TRUE(TapMenu(tile, "SellButton"));
    const std::string panel = std::string(kPanel) + "/SellPanel";
    ASSERT_TRUE(Shown(panel));
    EXPECT_EQ(Label(panel + "/Window/PriceNoCommission"), "15");
    EXPECT_EQ(Label(panel + "/Window/PriceWithCommission"), "12.5");
    EXPECT_EQ(Label(panel + "/Window/WeaponName"), "Kestrel | Ember Lattice");
    EXPECT_TRUE(Shown(panel + "/Window/GradSprite"));

    // The observer counts commits to the store. With several, a stop between them could leave the
    // player paid and still holding the weapon, so the whole sale has to arrive in one.
    int saves = 0;
    engine::PlayerPrefs::SetCommitObserver([&] { ++saves; });
    ASSERT_TRUE(Tap(panel + "/Window/SellButton"));
    // The observer refers to the local counter, so it is taken away before later commits, such as
    // those around Relaunch, and before the counter goes out of scope.
    engine::PlayerPrefs::SetCommitObserver({});
    EXPECT_EQ(saves, 1) << "the payment, the removal and the pass counters reach the store in one save";
    EXPECT_FALSE(Shown(panel));
    EXPECT_FLOAT_EQ(Storage::Coins(), 112.5f);
    // The case keeps its id 0. The sold weapon's sticker does not come back as an entry, as it
    // would after stripping.
    EXPECT_EQ(StorageIds(), std::vector<int>{0});
    EXPECT_TRUE(Storage::GetCustomStorage().CustomDataItem.empty()) << "the stickers go with the weapon";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(daily), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(total), 5);
    EXPECT_EQ(Order(), std::vector<int>{0});
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");

    // The restart reads the store, so it shows that the single commit held both the coins and the
    // removal.
    Relaunch();
    EXPECT_FLOAT_EQ(Storage::Coins(), 112.5f) << "the sale is on disk";
    EXPECT_EQ(StorageIds(), std::vector<int>{0});
}

TEST_F(InventoryItemTest, CancellingTheSaleKeepsEverything) {
    UseSave({Weapon(6)}, 50);
    ASSERT_TRUE(TapTile(Tiles().front()));
    ASSERT_TRUE(TapMenu(Tiles().front(), "SellButton"));
    // Reaches the same panel as a sale but leaves by the close button, after which neither the
    // coins nor the entry may have changed.
    ASSERT_TRUE(Tap(std::string(kPanel) + "/SellPanel/Window/CloseButton"));
    EXPECT_FALSE(Shown(std::string(kPanel) + "/SellPanel"));
    EXPECT_FLOAT_EQ(Storage::Coins(), 50);
    EXPECT_EQ(StorageIds(), std::vector<int>{0});
}

TEST_F(InventoryItemTest, ASellableSkinShowsWhatItSellsForOnItsTile) {
    // The sticker's third decimal tests the rounding: 10 + 2.345 = 12.345 is shown as 12.35, and
    // the sticker's own tile shows 2.35.
    SetPrices({{1, 10}, {301, 2.345f}});
    UseSave({Weapon(1), Weapon(190), CaseEntry("1C"), Weapon(301)}, 2000, {Custom(0, {301})});
    struct PriceCase {
        int storageId;
        const char* price; // "" when the tile shows none
    };
    for (PriceCase c :
         {PriceCase{0, "G 12.35"}, PriceCase{1, ""}, PriceCase{2, ""}, PriceCase{3, "G 2.35"}}) {
        engine::GameObject* label = TileFor(c.storageId)->gameObject()->Find("PriceText");
        ASSERT_TRUE(label);
        // A hidden label counts as no price, whatever text it may still hold, so the unsellable
        // skin and the case are compared with an empty text.
        EXPECT_EQ(label->activeSelf() ? label->GetComponent<engine::Text>()->text : "", c.price)
            << c.storageId;
    }
}

TEST_F(InventoryItemTest, ASkinWithoutATierShowsNoGradientOnTheSellPanel) {
    // Works on a copy of the catalogue, in which weapon 6 gets a tier that does not exist, and
    // then puts the copy in use. That has to happen before UseSave, which builds the tile from the
    // catalogue.
    Catalogue catalogue = DataBaseHandler::All();
    for (::Weapon& w : catalogue.weapons.weapons)
        if (w.id == 6) w.rarityCaseId = "NO_SUCH_TIER";
    DataBaseHandler::Use(std::move(catalogue));
    UseSave({GiftEntry(), Weapon(6)});
    Item* tile = TileFor(1);
    EXPECT_FALSE(tile->_gradImage->gameObject()->activeSelf()) << "the template's gradient state stays";
    ASSERT_TRUE(TapTile(tile));
    // Without a tier there is no CraftingButton either, while selling and locking remain.
    EXPECT_EQ(MenuButtons(tile),
              (Buttons{"InspectOpenButton", "SellButton", "FindInTheMarket", "LockButton"}));
    ASSERT_TRUE(TapMenu(tile, "SellButton"));
    // The sell panel must hide its gradient instead of showing one left from another weapon.
    EXPECT_FALSE(Shown(std::string(kPanel) + "/SellPanel/Window/GradSprite"));
}

// One menu action and where it leads. Screens that open over the inventory leave the hub's current
// panel as it is, so they are named separately in overlay.
struct RouteCase {
    const char* what;
    std::vector<StorageItem> entries;
    const char* button;
    const char* panel;   // the hub's current panel afterwards
    const char* overlay; // an overlay shown afterwards, or null
};

TEST_F(InventoryItemTest, ActionsLeadToTheirScreens) {
    // The entry at 0 is of another kind than the one at 1, which is tapped. For the two container
    // types that open the same panel, the next test checks what was handed over.
    const std::vector<RouteCase> cases = {
        {"opening a case", {GiftEntry(), CaseEntry("1C")}, "InspectOpenButton", "OpenCasePanel", nullptr},
        {"opening a box", {GiftEntry(), BoxEntry("1B")}, "InspectOpenButton", "OpenCasePanel", nullptr},
        {"opening a gift", {CaseEntry("1C"), GiftEntry()}, "InspectOpenButton", "OpenCasePanel", nullptr},
        {"inspecting an owned skin",
         {GiftEntry(), Weapon(1)},
         "InspectOpenButton",
         "InventoryPanel",
         "Canvas/InspectWeapon"},
        {"inspecting a sticker",
         {GiftEntry(), Weapon(301)},
         "InspectOpenButton",
         "InventoryPanel",
         "Canvas/InspectWeapon"},
        {"the market", {GiftEntry(), Weapon(1)}, "FindInTheMarket", "MarketItemPanel", nullptr},
        {"crafting", {GiftEntry(), Weapon(1)}, "CraftingButton", "CraftingPanel", nullptr},
        {"applying a sticker",
         {GiftEntry(), Weapon(301)},
         "UseButton",
         "InventoryPanel",
         "Canvas/CustomWeaponPanel"},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.what);
        UseSave(c.entries);
        // Switched off first, so that finding it shown afterwards can be due to nothing but the
        // tap.
        if (c.overlay) Find(c.overlay)->SetActive(false);
        Item* tile = TileFor(1);
        ASSERT_TRUE(TapTile(tile));
        ASSERT_TRUE(TapMenu(tile, c.button));
        EXPECT_EQ(CurrentPanelName(), c.panel);
        if (c.overlay) {
            EXPECT_TRUE(Shown(c.overlay));
            // Put away again, so that the overlay does not cover the inventory when the next case
            // taps its tile.
            Find(c.overlay)->SetActive(false);
        }
        Hub()->OpenInventoryPanel();
        Step();
    }
}

TEST_F(InventoryItemTest, TheOpeningScreenGetsTheContainerOfTheTile) {
    // The gift at 0 is a container too. Type and id are both checked, as together they tell the
    // opening screen what to open.
    UseSave({GiftEntry(), BoxEntry("7B")});
    Item* tile = TileFor(1);
    ASSERT_TRUE(TapTile(tile));
    ASSERT_TRUE(TapMenu(tile, "InspectOpenButton"));
    auto* opening = Find("Canvas/OpenCasePanel")->GetComponent<CaseOpenController>();
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->simulatorType(), SimulatorType::Box);
    EXPECT_EQ(opening->caseId(), "7B");
}

TEST_F(InventoryItemTest, TheMarketIsHandedTheTilesWeapon) {
    UseSave({GiftEntry(), Fragment(800)});
    Item* tile = TileFor(1);
    ASSERT_TRUE(TapTile(tile));
    ASSERT_TRUE(TapMenu(tile, "FindInTheMarket"));
    // The market learns of the weapon through this static pointer. It is tested first because the
    // next line reads through it.
    ASSERT_TRUE(MarketStorage::currentClickedWeapon);
    EXPECT_EQ(MarketStorage::currentClickedWeapon->id, 800);
    EXPECT_EQ(CurrentPanelName(), "MarketItemPanel");
}

TEST_F(InventoryItemTest, TenFragmentsBecomeASkinFromTheOldestTen) {
    // Entry 0 is a gift; 1 to 11 are eleven epic fragments, 1 the oldest.
    std::vector<StorageItem> entries = {GiftEntry()};
    for (StorageItem e : Repeat(Fragment(800), 11))
        entries.push_back(e);
    UseSave(entries);
    // The newest fragment has id 11, so the shared fragment tile stands first in the grid, above
    // the gift.
    Item* tile = Tiles()[0];
    ASSERT_TRUE(TapTile(tile));
    ASSERT_TRUE(TapMenu(tile, "CreateWeaponButton"));
    EXPECT_EQ(CurrentPanelName(), "OpenCasePanel");
    auto* opening = Find("Canvas/OpenCasePanel")->GetComponent<CaseOpenController>();
    EXPECT_EQ(opening->simulatorType(), SimulatorType::Fragment);
    EXPECT_EQ(opening->caseId(), "800");

    // The choice in the menu leads to the opening screen, and the storage is looked at once the
    // opening has been started there.
    ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OpenCaseButton"));
    std::vector<int> left = StorageIds();
    // Single ids are looked up instead of the whole list, because the skin won is now among the
    // entries too and the test does not say which one it is.
    EXPECT_NE(std::find(left.begin(), left.end(), 11), left.end()) << "the newest fragment stays";
    for (int id = 1; id <= 10; ++id)
        EXPECT_EQ(std::find(left.begin(), left.end(), id), left.end()) << id;
}

TEST_F(InventoryItemTest, ExchangingTakesTheTenOldestFragmentsForOneOfTheNextKind) {
    std::vector<StorageItem> entries = {GiftEntry()};
    // Twelve fragments, two more than needed, get ids 1 to 12 after the gift at 0.
    for (StorageItem e : Repeat(Fragment(799), 12))
        entries.push_back(e);
    UseSave(entries);
    Item* tile = Tiles()[0];
    ASSERT_TRUE(TapTile(tile));
    ASSERT_TRUE(TapMenu(tile, "UpperRarityButton"));

    // Ids 1 to 10 are used up, 11 and 12 stay, and the fragment of the next kind, 800, gets 13.
    // Unlike making a skin, the exchange happens at once, without the opening screen.
    EXPECT_EQ(ItemIds(), (std::vector<std::string>{"", "799", "799", "800"}));
    EXPECT_EQ(StorageIds(), (std::vector<int>{0, 11, 12, 13}));
    EXPECT_TRUE(Shown("Canvas/InspectWeapon")) << "the new fragment is shown";
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    // The new fragment 13 leads, then the tile of the two left over, known by its newest id 12,
    // then the gift.
    EXPECT_EQ(Order(), (std::vector<int>{13, 12, 0})) << "the grid is rebuilt behind it";

    Relaunch();
    EXPECT_EQ(ItemIds(), (std::vector<std::string>{"", "799", "799", "800"})) << "the exchange is on disk";
}

// The limit lies at 99 while the price is 100, and the balance stops at 0 instead of going below
// it: 99 and 99.5 both end at 0, and 250 ends at 150. With 98.99 nothing happens and the coins
// stay.
TEST_F(InventoryItemTest, StrippingCostsAHundredFromNinetyNineCoinsOnAndGivesTheItemsBack) {
    struct Case {
        float coins;
        bool strips;
        float after;
    };
    for (Case c :
         {Case{99.5f, true, 0}, Case{99, true, 0}, Case{98.99f, false, 98.99f}, Case{250, true, 150}}) {
        SCOPED_TRACE(c.coins);
        // The customs belong to entry 1, the weapon. The gift at 0 must come through unchanged.
        UseSave({GiftEntry(), Weapon(1)}, c.coins, {Custom(1, {301, 401})});
        Item* tile = TileFor(1);
        ASSERT_TRUE(TapTile(tile));
        ASSERT_TRUE(TapMenu(tile, "RemoveCustom"));
        EXPECT_FLOAT_EQ(Storage::Coins(), c.after);
        if (c.strips) {
            // The sticker and the charm return as new entries at the end, in the order they had on
            // the weapon.
            EXPECT_EQ(ItemIds(), (std::vector<std::string>{"", "1", "301", "401"}));
            ASSERT_EQ(Storage::GetCustomStorage().CustomDataItem.size(), 1u) << "the record itself stays";
            EXPECT_TRUE(Storage::GetCustomStorage().CustomDataItem[0].CustomElementData.empty());
            // Gift, weapon, sticker and charm make four tiles, where there were two before.
            EXPECT_EQ(Tiles().size(), 4u) << "the grid is rebuilt with the items back";
        } else {
            EXPECT_EQ(ItemIds(), (std::vector<std::string>{"", "1"}));
            // When the coins do not reach, both decorations must still be on the weapon; losing
            // them without getting the items back would be the worst outcome.
            EXPECT_EQ(Storage::GetCustomStorage().CustomDataItem[0].CustomElementData.size(), 2u);
        }
    }
}

TEST_F(InventoryItemTest, AnEntryThatNamesNothingKeepsAnEmptyTileAndIsToldAbout) {
    // Three ways of naming nothing: a weapon, a case and a box, each with an id its catalogue
    // lacks. They are mixed with a good entry to show that the rest of the grid is still built.
    UseSave({Weapon(1), {ItemType::Weapon, "0042", 0}, CaseEntry("NOPE"), {ItemType::Box, "X", 0}});
    EXPECT_EQ(Tiles().size(), 4u);
    // The quotes are part of the search, so the log has to give the id as it is stored, leading
    // zeros included.
    EXPECT_TRUE(Logged("\"0042\""));
    EXPECT_TRUE(Logged("\"NOPE\""));
    EXPECT_TRUE(Logged("\"X\""));
    Item* unknown = TileFor(1);
    // The tile stays without a weapon and without a name, so code that reads currentWeapon has to
    // allow for null.
    EXPECT_FALSE(unknown->currentWeapon);
    EXPECT_EQ(unknown->_nameText->text, "");
    EXPECT_EQ(StorageIds(), (std::vector<int>{0, 1, 2, 3})) << "nothing is dropped from the save";
}

} // namespace

namespace {
using InventoryInspectTest = InventoryFixture;
} // namespace

// The first entry of an inventory has storage id 0, which elsewhere means "not an entry": inspecting it from
// its own tile must still show its sticker and charm, and a drop of the same skin must not.
TEST_F(InventoryInspectTest, AnOwnedWeaponWithStorageIdZeroShowsItsOwnCustomisation) {
    // With a single entry the weapon gets id 0, and its customs are tied to that same 0.
    UseSave({Weapon(17)}, 2000, {Custom(0, {301, 401})});
    Item* tile = TileFor(0);
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(TapTile(tile));
    ASSERT_TRUE(TapMenu(tile, "InspectOpenButton"));
    // Gives the screen a moment of game time to set itself up before it is asked what it shows.
    Wait(0.1f);
    auto* screen = Find("Canvas/InspectWeapon")->GetComponent<WeaponCustomization::InspectWeapon>();
    ASSERT_TRUE(Shown("Canvas/InspectWeapon"));
    EXPECT_TRUE(screen->showsCustomisation()) << "the tile's own entry";
    // The screen is left before it is used again, so what it showed for the owned weapon must not
    // carry over to the drop.
    ASSERT_TRUE(Tap("Canvas/InspectWeapon/BackButton"));

    // The weapon and the 0 are the same as the tile's, yet here 0 means no entry. The id alone
    // therefore cannot tell the two calls apart, and the way from the tile has to make the
    // difference known.
    Hub()->OpenInspectWeapon(*FindWeaponById(17), 0, TypeBack::Inventory);
    Wait(0.1f);
    EXPECT_FALSE(screen->showsCustomisation()) << "a fresh drop of the same skin";
}
