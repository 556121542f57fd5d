/*
 * Drives the inventory grid of a running scene from saves made in each test and checks what the
 * player would see. UseSave fills the storage, and the entries get storage ids from their place in
 * the list, starting at 0, so an expected order such as {2, 1, 0} can be read straight off the
 * save. Order and Tiles then give the grid from the top, while taps and reopenings change it. Item
 * pointers from before a rebuild must not be used after it, so the tests fetch tiles again.
 * Language, number locale, prefs and decoded pictures are shared state, which a test that changes
 * them has to put back.
 */
#include "support/InventoryFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Image.h"
#include "game/common/LanguageContoller.h"
#include "game/common/NumberFormat.h"
#include "game/data/CatalogueLookup.h"
#include "game/storage/ItemLocks.h"

#include <algorithm>
#include <functional>

namespace {

using InventoryPanelTest = InventoryFixture;
using engine::PlayerPrefs;

// Builds the whole English caption. The figure stands after the closing colour tag, so a caption
// that put the number inside the grey part would not match.
std::string Count(int n) {
    return "<color=#808080>Items: </color>" + std::to_string(n);
}

TEST_F(InventoryPanelTest, TheGridShowsTheNewestEntryFirstWithOneTilePerFragmentKind) {
    // The places in this list are the storage ids: fragment 799 sits at 1, 4, 7, 10, 11 and 12,
    // fragment 798 at 2 and 9, and 805 at 5. Adding or moving an entry shifts every id expected
    // below.
    UseSave({Weapon(1), Fragment(799), Fragment(798), CaseEntry("1C"), Fragment(799), Fragment(805),
             BoxEntry("1B"), Fragment(799), GiftEntry(), Fragment(798), Fragment(799), Fragment(799),
             Fragment(799)});

    // The fragment tiles stand for the newest fragment of their kind; 805 names no fragment kind.
    EXPECT_EQ(Order(), (std::vector<int>{12, 9, 8, 6, 3, 0}));
    // Thirteen entries give a count of 6, because the caption counts tiles: the eight known
    // fragments share two of them and 805 has none.
    EXPECT_EQ(Label(std::string(kPanel) + "/Toolbar/CountOfItems"), Count(6));
    Item* rare = TileFor(12);
    Item* uncommon = TileFor(9);
    ASSERT_TRUE(rare && uncommon);
    // The list runs from the newest fragment to the oldest, so its front is the id by which the
    // tile is found and ordered, and its back is the fragment that is used up first.
    EXPECT_EQ(rare->_storageIds, (std::vector<int>{12, 11, 10, 7, 4, 1}));
    EXPECT_EQ(uncommon->_storageIds, (std::vector<int>{9, 2}));
    EXPECT_EQ(rare->_countText->text, "<color=white>6</color>/10");
    EXPECT_EQ(uncommon->_countText->text, "<color=white>2</color>/10");
    // This image belongs to a full set of ten; with six fragments it has to stay off.
    EXPECT_FALSE(rare->_fragmentImage->gameObject()->activeSelf());

    // One tile of each kind, since the name comes from a different source for each: a fragment, a
    // gift, a box, a case and a weapon.
    struct Shows {
        int storageId;
        const char* name;
    };
    for (Shows s : {Shows{12, "Rare Fragment"}, Shows{8, "Gift"}, Shows{6, "Foundry Sticker Capsule"},
                    Shows{3, "Foundry Case"}, Shows{0, "Kestrel | Ember Lattice"}})
        EXPECT_EQ(TileFor(s.storageId)->_nameText->text, s.name) << "tile " << s.storageId;
}

TEST_F(InventoryPanelTest, ALongInventoryHasTilesOnlyInViewAndEachEntryInItsCellAfterScrollingAndSorting) {
    std::vector<StorageItem> entries;
    // Weapon ids run from 1 to 60 and then from 1 to 30 again, so weapon 5 is in the save twice,
    // at i = 4 and i = 64. The price set below makes those two the dearest.
    for (int i = 0; i < 90; ++i)
        entries.push_back(Weapon(1 + i % 60));
    SetPrices({{5, 1e6f}}); // storage ids 4 and 64
    UseSave(entries);
    EXPECT_EQ(Label(std::string(kPanel) + "/Toolbar/CountOfItems"), Count(90));
    std::vector<int> order = Order();
    // At least nine tiles are wanted, so that a nearly empty grid cannot pass the loop below
    // without checking much.
    ASSERT_GE(order.size(), 9u);
    EXPECT_LT(order.size(), 30u) << "only the rows in view and the row below have tiles";
    // The newest entry has id 89, and each cell after it goes back by one: cell 0 shows 89, cell 1
    // shows 88.
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i], 89 - static_cast<int>(i));

    // Position 0 is the bottom of the scroll and 1 the top. The tiles are read again after a Step,
    // because the ones in view are now others.
    Scroll()->SetVerticalNormalizedPosition(0);
    Step();
    order = Order();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), 0) << "the oldest entry closes the grid";
    // Neighbours must differ by exactly one, which rules out a gap, a double or a tile left over
    // from the old view. The loop starts at 1 since it looks back.
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_EQ(order[i], order[i - 1] - 1);
    // The finger finds the tile where its cell is, and its menu opens.
    Item* oldest = TileFor(0);
    // A tile that showed the right entry but lay in another cell would miss this tap, so the check
    // covers position as well as content.
    ASSERT_TRUE(TapTile(oldest));
    EXPECT_FALSE(MenuButtons(oldest).empty());
    ASSERT_TRUE(TapTile(oldest));

    // The dearest weapons were far above; the sort brings them, and the grid, to the top.
    ASSERT_TRUE(Tap(std::string(kPanel) + "/Toolbar/PriceButton"));
    // The scroll was at the bottom before the press; without the jump to the top the player would
    // be looking at the far end of the new order.
    EXPECT_FLOAT_EQ(Scroll()->verticalNormalizedPosition(), 1.0f);
    std::vector<Item*> tiles = Tiles();
    ASSERT_GE(tiles.size(), 2u);
    // Both copies of weapon 5 cost the same, so the test asks for the weapon id and leaves open
    // which of the storage ids 4 and 64 comes first.
    for (Item* t : {tiles[0], tiles[1]}) {
        ASSERT_TRUE(t->currentWeapon);
        EXPECT_EQ(t->currentWeapon->id, 5);
    }
    // The tap shows that the tiles can still be hit where they stand after the sort.
    EXPECT_TRUE(TapTile(tiles[0]));
}

TEST_F(InventoryPanelTest, TheCountCaptionCountsTilesInRussianUkrainianOrElseEnglish) {
    // Three entries but two tiles, since both fragments 800 share one. A caption that counted
    // entries would say 3.
    UseSave({Fragment(800), Fragment(800), Weapon(6)});
    EXPECT_EQ(Label(std::string(kPanel) + "/Toolbar/CountOfItems"), Count(2));

    struct Case {
        SystemLanguage language;
        const char* caption;
    };
    // German stands for the languages without a caption of their own, which fall back to English.
    for (Case c : {Case{SystemLanguage::Russian, "<color=#808080>Предметов: </color>2"},
                   Case{SystemLanguage::Ukrainian, "<color=#808080>Предметів: </color>2"},
                   Case{SystemLanguage::German, "<color=#808080>Items: </color>2"}}) {
        // The language is changed while the panel exists, so the panel is opened again and given a
        // Step before its caption is read.
        LanguageContoller::ChangeLanguage(c.language);
        Hub()->OpenInventoryPanel();
        Step();
        EXPECT_EQ(Label(std::string(kPanel) + "/Toolbar/CountOfItems"), c.caption);
    }
    // Back to English before the empty save, whose caption is compared with the English text of
    // Count.
    LanguageContoller::ChangeLanguage(SystemLanguage::English);

    // Zero entries must still write a caption with a 0 in it and not keep the figure of the save
    // before.
    UseSave({});
    EXPECT_TRUE(Tiles().empty());
    EXPECT_EQ(Label(std::string(kPanel) + "/Toolbar/CountOfItems"), Count(0));
}

TEST_F(InventoryPanelTest, ATapWhileAMenuIsOpenOnlyClosesIt) {
    UseSave({Weapon(1), Weapon(6)});
    // The newest entry comes first, so the tile with id 1 is the first in the grid and id 0 the
    // second.
    Item* first = TileFor(1);
    Item* second = TileFor(0);

    ASSERT_TRUE(TapTile(first));
    EXPECT_FALSE(MenuButtons(first).empty());
    // The open menu hides the tile's name behind its backdrop, so no letters show between its buttons.
    world().RunLayout();
    // The rectangles compared below are valid only after the layout has run, as the menu has just
    // been opened.
    engine::GameObject* menu = first->gameObject()->Find("MenuPanel");
    ASSERT_NE(menu, nullptr);
    auto* backdrop = menu->GetComponent<engine::Image>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->enabled);
    // Alpha has to be exactly 1, as any lower value would let the name shine through the backdrop.
    EXPECT_EQ(backdrop->color.a, 1.0f);
    // An opaque backdrop is of no use if it lies elsewhere, so the centre of the name must fall
    // inside the menu.
    EXPECT_TRUE(menu->rectTransform()->WorldRect().Contains(
        first->gameObject()->Find("NameText")->rectTransform()->WorldRect().center()));

    // The first tile's menu is still open here, so this tap is spent on closing it although it
    // lands on another tile.
    ASSERT_TRUE(TapTile(second));
    EXPECT_TRUE(MenuButtons(first).empty());
    EXPECT_TRUE(MenuButtons(second).empty()) << "the tap that closes a menu opens none";

    // Nothing is open now, so the same tap on the same tile opens the menu this time.
    ASSERT_TRUE(TapTile(second));
    EXPECT_FALSE(MenuButtons(second).empty());
    ASSERT_TRUE(TapTile(second));
    EXPECT_TRUE(MenuButtons(second).empty()) << "the open tile's own tap closes it too";
}

TEST_F(InventoryPanelTest, AfterARebuildTheOldSelectionIsGone) {
    UseSave({Weapon(1), Weapon(6)});
    ASSERT_TRUE(TapTile(TileFor(1)));
    // The panel is rebuilt while the menu of tile 1 is open, which leaves the selection pointing
    // at a tile that no longer exists.
    Hub()->OpenInventoryPanel();
    Step();

    Item* fresh = TileFor(1);
    // If the old selection still counted as an open menu, this tap would be used up in closing it
    // and no buttons would appear.
    ASSERT_TRUE(TapTile(fresh));
    EXPECT_FALSE(MenuButtons(fresh).empty()) << "a destroyed tile counts as no selection";
    ASSERT_TRUE(TapTile(fresh));
    EXPECT_TRUE(MenuButtons(fresh).empty());
}

// Gives each sort test the same seven entries, with different rarities and prices, and containers
// between them. The helpers take paths relative to the toolbar, so a test names just the button or
// the part of it.
class InventorySortTest : public InventoryFixture {
  protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        // 0 common 4.81, 1 rare 42.12, 2 a case, 3 legendary 481, 4 epic fragment 12, 5 uncommon 21, 6 a
        // gift.
        UseSave({Weapon(1), Weapon(10), CaseEntry("1C"), Weapon(16), Fragment(800), Weapon(6), GiftEntry()});
    }
    // Hides the fixture's helper of the same name, which takes a full path from the canvas. Inside
    // this class a part such as "PriceButton/PriceArrow" is expected.
    bool Shown(const char* part) const {
        return Find(std::string(kPanel) + "/Toolbar/" + part)->activeSelf();
    }
    // The arrow's direction is its turn about z in degrees: 0 after the first press of a button
    // and 180 after the second.
    float Turn(const char* arrow) const {
        return Find(std::string(kPanel) + "/Toolbar/" + arrow)->transform()->localEulerAngles().z;
    }
    engine::Color CaptionColor(const char* caption) const {
        return Find(std::string(kPanel) + "/Toolbar/" + caption)->GetComponent<engine::Text>()->color;
    }
    // ASSERT_TRUE can be used here because the function returns void. A failed tap ends this
    // helper, not the calling test, whose checks then still run.
    void Press(const char* button) { ASSERT_TRUE(Tap(std::string(kPanel) + "/Toolbar/" + button)); }
};

// White marks the caption of the sort in use and grey that of a sort at rest.
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

TEST_F(InventorySortTest, ByRarityTheFirstPressPutsTheRarestOnTopAndTheSecondTheContainers) {
    // Before a press the grid is in its plain order, newest first, with no arrow and a grey
    // caption.
    EXPECT_EQ(Order(), (std::vector<int>{6, 5, 4, 3, 2, 1, 0}));
    EXPECT_FALSE(Shown("RarityButton/RarityArrow"));
    EXPECT_EQ(CaptionColor("RarityButton/RarityText"), kGrey);

    Press("RarityButton");
    // Legendary 3, rare 1, uncommon 5 and common 0 come first, then 2, 4 and 6. The epic fragment
    // 4 ranks with the case and the gift here, not between legendary and rare.
    EXPECT_EQ(Order(), (std::vector<int>{3, 1, 5, 0, 2, 4, 6}));
    EXPECT_TRUE(Shown("RarityButton/RarityArrow"));
    EXPECT_NEAR(Turn("RarityButton/RarityArrow"), 0, 0.01);
    EXPECT_EQ(CaptionColor("RarityButton/RarityText"), kWhite);
    EXPECT_EQ(CaptionColor("PriceButton/PriceText"), kGrey);

    Press("RarityButton");
    // The exact reverse of the first order, so the containers and the fragment move to the top and
    // the legendary to the end.
    EXPECT_EQ(Order(), (std::vector<int>{6, 4, 2, 0, 5, 1, 3}));
    EXPECT_NEAR(Turn("RarityButton/RarityArrow"), 180, 0.01);
}

TEST_F(InventorySortTest, ByPriceContainersStayOnTopAboveTheDearestAndThenTheCheapest) {
    Press("RarityButton");
    // Rarity is pressed first so that the change of sort is tested too: the price sort must take
    // over the arrow and the white caption, and count this as its own first press.
    Press("PriceButton");
    // The case 2 and the gift 6 lead, then the prices fall: 481, 42.12, 21, 12, 4.81. Unlike in
    // the rarity sort, the fragment takes its place among the weapons by its price of 12.
    EXPECT_EQ(Order(), (std::vector<int>{2, 6, 3, 1, 5, 4, 0}));
    EXPECT_FALSE(Shown("RarityButton/RarityArrow"));
    EXPECT_TRUE(Shown("PriceButton/PriceArrow"));
    EXPECT_NEAR(Turn("PriceButton/PriceArrow"), 0, 0.01);
    EXPECT_EQ(CaptionColor("RarityButton/RarityText"), kGrey);
    EXPECT_EQ(CaptionColor("PriceButton/PriceText"), kWhite);

    Press("PriceButton");
    // This is not the reverse of the first order: 2 and 6 keep their places at the top, and just
    // the priced part turns round, from 4.81 up to 481.
    EXPECT_EQ(Order(), (std::vector<int>{2, 6, 0, 4, 5, 1, 3}));
    EXPECT_NEAR(Turn("PriceButton/PriceArrow"), 180, 0.01);
}

TEST_F(InventorySortTest, ReopeningTheScreenStartsTheSortsAgain) {
    Press("PriceButton");
    // One press has been made by now. If the panel kept that state, the press after reopening
    // would be the second and put the cheapest first.
    Hub()->OpenInventoryPanel();
    Step();
    EXPECT_FALSE(Shown("PriceButton/PriceArrow"));
    EXPECT_EQ(CaptionColor("PriceButton/PriceText"), kGrey);
    EXPECT_FALSE(Handler()->_isPriceUp);
    Press("PriceButton");
    EXPECT_EQ(Order(), (std::vector<int>{2, 6, 3, 1, 5, 4, 0}))
        << "the press after reopening is a first press";
}

TEST_F(InventoryPanelTest, EntriesAreMarkedNewUntilTheirTileHasBeenBuiltOnce) {
    UseSave({Weapon(1), Weapon(6)});
    EXPECT_TRUE(MarkerShown(TileFor(0)));
    EXPECT_TRUE(MarkerShown(TileFor(1)));
    // The key is the storage id, a slash and the item id: weapon 6 is entry 1. A value of 1
    // records that the tile has been built, although the marker still shows during this first
    // visit.
    EXPECT_EQ(PlayerPrefs::GetInt("1/6"), 1);

    // The new weapon gets storage id 2. Together with the deleted key there are now two entries to
    // mark, one really new and one made new again.
    Storage::AddItem(ItemType::Weapon, "10");
    PlayerPrefs::DeleteKey("0/1"); // as the inspect screen does after decorating that weapon
    Hub()->OpenInventoryPanel();
    Step();
    EXPECT_TRUE(MarkerShown(TileFor(2)));
    // Entry 1 kept its key from the first visit, so it is the one tile without a marker.
    EXPECT_FALSE(MarkerShown(TileFor(1)));
    EXPECT_TRUE(MarkerShown(TileFor(0)));
    EXPECT_EQ(Order(), (std::vector<int>{2, 1, 0}));

    ASSERT_TRUE(Tap(std::string(kPanel) + "/Toolbar/RarityButton"));
    // Kept before the next sort, because the check is that the flag stays as it was, whichever
    // value the press gave it.
    bool rarityUp = Handler()->_isRarityUp;
    Hub()->SortInventoryPanel();
    // Entries 0 and 2, which were marked on this visit, go to the front, and entry 1, seen before,
    // goes last, although the grid was sorted by rarity a moment ago.
    EXPECT_EQ(Order(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(Handler()->_isRarityUp, rarityUp) << "the new-items order leaves the sort buttons alone";
}

TEST_F(InventoryPanelTest, TheBalanceShowsTwoDecimalsAtMostAndZeroAsZeroPointZeroZero) {
    struct Case {
        float coins;
        const char* locale;
        const char* shown;
    };
    // Zero has a form of its own, "0.00". Other amounts are rounded to two decimals and lose a
    // leading zero, so 1234.567 gives 1234.57, 0.5 gives .5, and 0.004 rounds away to an empty
    // text. The Russian locale changes the decimal mark and adds no grouping.
    const Case cases[] = {
        {0.0f, "C", "0.00"},    {0.5f, "C", ".5"},     {1234.567f, "C", "1234.57"},     {0.004f, "C", ""},
        {2000.0f, "C", "2000"}, {0.5f, "ru_RU", ",5"}, {1234.567f, "ru_RU", "1234,57"},
    };
    for (const Case& c : cases) {
        // The locale has to be set before UseSave, since the label is written with the locale in
        // force at that moment.
        NumberFormat::UseLocale(c.locale);
        UseSave({}, c.coins);
        EXPECT_EQ(Label(std::string(kPanel) + "/TopBar/Coins/MoneyText"), c.shown)
            << c.coins << " in " << c.locale;
    }
    // The locale outlives this test, and other tests compare figures written with a point.
    NumberFormat::UseLocale("C");
}

} // namespace

namespace {

// An empty inventory says what to do; the first entry takes the words away.
TEST_F(InventoryPanelTest, AnEmptyInventorySaysHowToFillIt) {
    UseSave({});
    EXPECT_TRUE(Shown("Canvas/InventoryPanel/Empty"));
    // The wording is left free; the test needs only that there is some.
    EXPECT_NE(Label("Canvas/InventoryPanel/Empty"), "");
    UseSave({CaseEntry("4C")});
    EXPECT_FALSE(Shown("Canvas/InventoryPanel/Empty"));
}

} // namespace

namespace {

// A return to the inventory patches the grid of the last visit: whatever changed while away (sales,
// openings, fragments gathered or used), the grid is the one a fresh start builds, and the marker shows on
// exactly the entries first seen now.
TEST_F(InventoryPanelTest, AReturnShowsTheGridAFreshStartBuildsWhateverChangedWhileAway) {
    // A step taken while the player is away, with the markers expected on return. The ids in
    // marked must be in ascending order, as the found ones are sorted before the comparison.
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::vector<int> marked; // storage ids whose tile shows the marker on return
    };
    // The steps build on each other: each one starts from the save the step before left behind, so
    // their order matters and ids count on from there. The list begins with ids 0 to 6, which is
    // why the first skin won gets 7 and the next fragment 8.
    const std::vector<Change> changes = {
        {"a skin won", [] { Storage::AddItem(ItemType::Weapon, "10"); }, {7}},
        {"the newest sold and another won under its id",
         [] {
             // Once 7 is gone, the next entry gets 7 again. The id alone looks unchanged, so the
             // grid must notice that weapon 10 became weapon 6, and the marker must show, since
             // its key holds the item id too.
             Storage::RemoveItem(7);
             Storage::AddItem(ItemType::Weapon, "6");
         },
         {7}},
        {"a skin sold", [] { Storage::RemoveItem(0); }, {}},
        {"a sticker applied",
         [] {
             Storage::AddCustom(2).CustomElementData.push_back({301, {0, 0, 0}});
             Storage::Save();
         },
         {}},
        {"a skin locked", [] { ItemLocks::SetLocked(5, "4", true); }, {}},
        {"a fragment of a kind already held", [] { Storage::AddItem(ItemType::Fragment, "799"); }, {8}},
        {"a fragment of a new kind and a skin",
         [] {
             Storage::AddItem(ItemType::Fragment, "800");
             Storage::AddItem(ItemType::Weapon, "6");
         },
         {9, 10}},
        {"the newest fragment of a kind used", [] { Storage::RemoveItem(8); }, {}},
        {"an older fragment used", [] { Storage::RemoveItem(1); }, {}},
        {"several sold at once",
         [] {
             Storage::RemoveItems({3, 10});
         },
         {}},
    };
    // The save is kept short so that the whole grid is in view. Order lists existing tiles, and
    // its size could not be compared with the count caption if some cells had none.
    UseSave({Weapon(1), Fragment(799), Weapon(3), CaseEntry("1C"), Fragment(799), Weapon(4), Fragment(798)});
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Going to the shop makes the next opening a real return, with the change made while the
        // inventory is not the current panel.
        Hub()->OpenShop();
        Step();
        change.apply();
        Hub()->OpenInventoryPanel();
        Step();
        // Order, fragments, total and names are copied out as plain values, because they must be
        // compared with the grid that exists after Relaunch.
        const std::vector<int> order = Order();
        std::vector<std::vector<int>> fragments;
        std::vector<int> marked;
        for (Item* tile : Tiles()) {
            fragments.push_back(tile->_storageIds);
            if (MarkerShown(tile)) marked.push_back(tile->StorageId());
        }
        // The tiles come in grid order, for example 10 before 9, and are sorted to match the
        // ascending lists above.
        std::sort(marked.begin(), marked.end());
        EXPECT_EQ(marked, change.marked);
        EXPECT_EQ(Label(std::string(kPanel) + "/Toolbar/CountOfItems"),
                  Count(static_cast<int>(order.size())));
        const std::string total = Label(std::string(kPanel) + "/SellAllButton");
        std::vector<std::string> names;
        for (Item* tile : Tiles())
            names.push_back(tile->_nameText->text);

        // Starts again from the stored save alone, which gives the reference grid. The next step
        // of the loop continues from this restarted game.
        Relaunch();
        EXPECT_EQ(Order(), order) << "a fresh start orders the grid the same";
        EXPECT_EQ(Label(std::string(kPanel) + "/SellAllButton"), total) << "and sells everything for as much";
        std::vector<std::string> freshNames;
        for (Item* tile : Tiles())
            freshNames.push_back(tile->_nameText->text);
        EXPECT_EQ(freshNames, names);
        std::vector<std::vector<int>> fresh;
        for (Item* tile : Tiles()) {
            fresh.push_back(tile->_storageIds);
            // The seen keys are kept across the restart, so a marker here would mean that the
            // return had shown an entry without recording it.
            EXPECT_FALSE(MarkerShown(tile)) << "every entry was seen before the restart";
        }
        EXPECT_EQ(fresh, fragments) << "each fragment tile gathers the same fragments";
    }
}

} // namespace

// A skin's maps for the inspect screen are decoded ahead once its tile's menu is open, one tap from it, and
// not for every tile in view, which would keep the decoder busy through every scroll.
TEST_F(InventoryPanelTest, ASkinsInspectPicturesAreDecodedAheadWhenItsMenuOpensNotWhenItsTileShows) {
    // The global name is needed, because inside the fixture Weapon is the helper that makes a
    // storage entry.
    const ::Weapon* skin = FindWeaponById(17);
    ASSERT_NE(skin, nullptr);
    ASSERT_TRUE(skin->albedo);
    // Pictures decoded earlier would make the first check fail and the second one pass for the
    // wrong reason, so the test starts with none.
    engine::Pictures::Clear();
    engine::Pictures::SetLookAhead(true);
    UseSave({Weapon(17)});
    // Waits for decoding already under way. Without it, finding no picture could just mean that
    // the decoder had not got there yet.
    engine::Pictures::WaitForPrefetch();
    EXPECT_EQ(engine::Pictures::Peek(skin->albedo.path), nullptr) << "decoded for a tile in view";
    ASSERT_TRUE(TapTile(TileFor(0)));
    engine::Pictures::WaitForPrefetch();
    EXPECT_NE(engine::Pictures::Peek(skin->albedo.path), nullptr) << "not decoded once the menu is open";
    // Look-ahead and the decoded pictures are shared by the whole program, so both are put back
    // for the tests that follow.
    engine::Pictures::SetLookAhead(false);
    engine::Pictures::Clear();
}
