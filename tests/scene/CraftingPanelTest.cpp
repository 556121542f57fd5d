/*
 * Drives the crafting screen in the running game scene through taps and reads the result back from
 * labels, tile marks, the stored inventory and the log. A typical test writes a save, opens
 * crafting from an inventory tile, picks more tiles and then looks at the counter, the Craft
 * button or what storage holds afterwards. Entries are known by storage id, which in these saves
 * is the entry's position in the list given to UseSave, while tiles are addressed by their
 * position on screen. The two agree only in some tests, so the helpers keep them apart.
 */
#include "support/InventoryFixture.h"

#include "engine/ui/Text.h"
#include "game/common/LanguageContoller.h"
#include "game/data/CatalogueLookup.h"
#include "game/inventory/CraftingItem.h"
#include "game/inventory/CraftingSystem.h"
#include "game/progression/BattlePassCore.h"

#include <algorithm>

namespace {

// Keeps no state of its own: each helper looks its object up by scene path when called, so nothing
// found earlier is carried over a tap, a scroll or a new save.
class CraftingPanelTest : public InventoryFixture {
  protected:
    static constexpr const char* kPanel = "Canvas/CraftingPanel";
    static constexpr const char* kTiles = "Canvas/CraftingPanel/ScrollRect/Viewport/Content";
    static constexpr const char* kCounter = "Canvas/CraftingPanel/Footer/CountOfSelectedItems";
    static constexpr const char* kCraft = "Canvas/CraftingPanel/Footer/SelectButton";

    // Opens crafting from the entry's inventory tile, as the player does.
    ::testing::AssertionResult OpenCrafting(int storageId) {
        Item* tile = TileFor(storageId);
        // A failed tap is returned as it is, so the caller's ASSERT_TRUE reports the step that
        // broke and the menu is not tried.
        if (auto r = TapTile(tile); !r) return r;
        return TapMenu(TileFor(storageId), "CraftingButton");
    }
    // Works while the panel is closed too; the tests read the emptied list through it after going
    // back.
    CraftingSystem* System() const { return Find(kPanel)->GetComponent<CraftingSystem>(); }
    // The storage ids of the tiles, in order.
    std::vector<int> Listed() const {
        std::vector<int> ids;
        for (const StorageItem& entry : System()->listed())
            ids.push_back(entry.storageId);
        return ids;
    }
    ::testing::AssertionResult TapTileAt(int index) {
        // Layout runs first so that the tap is aimed at where the tile stands now. The index
        // counts the children of Content, not storage ids or positions in a scrolled list.
        world().RunLayout();
        return Tap(std::string(kTiles) + "/*[" + std::to_string(index) + "]");
    }
    bool Checked(int index) const {
        return Find(std::string(kTiles) + "/*[" + std::to_string(index) + "]/CheckMark")->activeSelf();
    }
    bool CraftOffered() const { return Find(kCraft)->GetComponent<engine::Button>()->interactable(); }
    static std::vector<StorageItem> Times(int n, StorageItem e) { return std::vector<StorageItem>(n, e); }
};

// Records of the shipped catalogue: plain common skins 1, 3, 4; a StatTrak common 2; a common sticker 301;
// an arcane knife 201; the uncommon fragment 798 and an uncommon skin 6.
TEST_F(CraftingPanelTest, ThePartnersShareTierAndStatTrakFlagAndFragmentsCountButNotKnivesStickersOrCharms) {
    // Positions become storage ids: 0 and 6 are plain uncommon skins, 2 and 9 uncommon fragments,
    // 3 the StatTrak uncommon, 8 the knife. The common skin at 1, the sticker at 4, the charm at 5
    // and the case at 7 must stay out of the list.
    UseSave({Weapon(6), Weapon(1), Fragment(798), Weapon(7), Weapon(301), Weapon(401), Weapon(9),
             CaseEntry("1C"), Weapon(201), Fragment(798)});
    ASSERT_TRUE(OpenCrafting(0));
    EXPECT_EQ(CurrentPanelName(), "CraftingPanel");
    EXPECT_EQ(Listed(), (std::vector<int>{0, 2, 6, 9})) << "uncommon plain skins and uncommon fragments";
    EXPECT_EQ(Label(kCounter), "1/10");
    EXPECT_TRUE(Checked(0));
    EXPECT_FALSE(Checked(1));
    EXPECT_FALSE(CraftOffered());

    ASSERT_TRUE(Tap(std::string(kPanel) + "/TopBar/BackButton"));
    ASSERT_TRUE(OpenCrafting(3)); // the StatTrak uncommon
    EXPECT_EQ(Listed(), std::vector<int>{3});
    ASSERT_TRUE(Tap(std::string(kPanel) + "/TopBar/BackButton"));
    ASSERT_TRUE(OpenCrafting(8)); // a knife: listed as chosen, with arcane plain skins as partners
    // The ids index storageItems directly, which holds because nothing has been removed from this
    // save. Entry 8 passes by its id alone, since it is the knife that crafting was opened from.
    for (int id : Listed()) {
        const ::Weapon* w = FindWeapon(Storage::GetStorage().storageItems[id].itemId);
        EXPECT_TRUE(id == 8 || !w->isKnife) << id;
    }
}

TEST_F(CraftingPanelTest, TenAtMostAreChosenAndTheChosenEntryCanBeTakenBack) {
    // Two more than can be chosen, so tiles are left over to show that a full choice refuses them.
    UseSave(Times(12, Weapon(3)));
    ASSERT_TRUE(OpenCrafting(0));
    ASSERT_EQ(Listed().size(), 12u);
    // Opening already chose entry 0, so eight taps on tiles 1 to 8 make nine, one short of what
    // Craft needs.
    for (int i = 1; i < 9; ++i)
        ASSERT_TRUE(TapTileAt(i));
    EXPECT_EQ(Label(kCounter), "9/10");
    EXPECT_FALSE(CraftOffered());
    ASSERT_TRUE(TapTileAt(9));
    EXPECT_EQ(Label(kCounter), "10/10");
    EXPECT_TRUE(CraftOffered());
    ASSERT_TRUE(TapTileAt(10));
    EXPECT_EQ(Label(kCounter), "10/10") << "an eleventh tap changes nothing";
    EXPECT_FALSE(Checked(10));
    ASSERT_TRUE(TapTileAt(0));
    EXPECT_FALSE(Checked(0)) << "the chosen entry leaves like any other";
    EXPECT_EQ(Label(kCounter), "9/10");
    // The same tile was refused at ten; with entry 0 gone there is room for it, which leaves
    // entries 1 to 10 chosen.
    ASSERT_TRUE(TapTileAt(10));
    EXPECT_TRUE(Checked(10));
    EXPECT_EQ(System()->storageIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // The outcome lists every skin of the next tier with its equal chance.
    engine::GameObject* outcome = Find(std::string(kPanel) + "/Footer/Outcome/Viewport/Content");
    ASSERT_NE(outcome, nullptr);
    int next = 0;
    // Each match adds 1 to the count. The expected number comes from the catalogue itself, so the
    // test survives added skins; records with a negative price are not counted as outcomes.
    for (const ::Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
        next += w.rarityCaseId == "UNCOMMON" && !w.isStatTrack && !w.isKnife && !w.isFragment &&
                !w.isSticker && !w.isCharm && w.price >= 0;
    EXPECT_EQ(outcome->childCount(), next);
    // The chance is an equal share with at most one decimal: 8 possible skins would read "12.5 %".
    EXPECT_EQ(Label(std::string(kPanel) + "/Footer/Outcome/Viewport/Content/*[0]/Chance"),
              NumberFormat::Format(100.0f / next, "0.#") + " %");

    // Leaving forgets the choice.
    ASSERT_TRUE(Tap(std::string(kPanel) + "/TopBar/BackButton"));
    EXPECT_EQ(Label(kCounter), "0/10");
    EXPECT_TRUE(System()->listed().empty());
}

TEST_F(CraftingPanelTest, TenSkinsOfATierBecomeOneOfTheNextShownOverTheInventory) {
    std::vector<StorageItem> save = Times(10, Weapon(150)); // arcane plain skins
    save.push_back(Weapon(1));
    UseSave(save);
    // Decorates entry 4, one of the ten to be crafted, directly in storage after UseSave has run.
    // It is therefore saved and the inventory opened again before any tile is tapped.
    Storage::AddCustom(4).CustomElementData.push_back({301, {0, 0, 0}});
    Storage::Save();
    Hub()->OpenInventoryPanel();
    Step();
    ASSERT_TRUE(OpenCrafting(0));
    for (int i = 1; i < 10; ++i)
        ASSERT_TRUE(TapTileAt(i));
    ASSERT_TRUE(CraftOffered());
    ASSERT_TRUE(Tap(kCraft));
    // One of the ten carries a sticker: the craft asks first, and keeping them changes nothing.
    ASSERT_TRUE(Shown(std::string(kPanel) + "/DecoratedWarning"));
    EXPECT_EQ(Label(std::string(kPanel) + "/DecoratedWarning/Window/Message"),
              "1 of the chosen skins carry stickers or a charm. They are lost in the craft.");
    ASSERT_TRUE(Tap(std::string(kPanel) + "/DecoratedWarning/Window/CancelButton"));
    // Ten arcane skins and the one common skin are all still there after cancelling.
    EXPECT_EQ(Storage::GetStorage().storageItems.size(), 11u);
    ASSERT_TRUE(Tap(kCraft));
    ASSERT_TRUE(Tap(std::string(kPanel) + "/DecoratedWarning/Window/CraftAnywayButton"));

    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    EXPECT_TRUE(Shown("Canvas/InspectWeapon"));
    // 11 entries less the ten used plus one result leave 2. The common skin moves to the front and
    // the result comes last, hence index 1 below.
    ASSERT_EQ(Storage::GetStorage().storageItems.size(), 2u);
    const ::Weapon* result = FindWeapon(Storage::GetStorage().storageItems[1].itemId);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->rarityCaseId, "CASE4") << "arcane crafts into the tier after it";
    EXPECT_FALSE(result->isStatTrack || result->isKnife || result->isSticker || result->isCharm ||
                 result->isFragment);
    // The sticker record of entry 4 has to go with its skin, or it would be left pointing at a
    // storage id that no longer means that skin.
    EXPECT_TRUE(Storage::GetCustomStorage().CustomDataItem.empty());
    EXPECT_EQ(Label("Canvas/InspectWeapon/WeaponText").find(result->weaponName) != std::string::npos, true);
    // Counts finished crafts only: the cancelled attempt before it added nothing.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BattlePassCore::CraftTag(), 0), 1);
    EXPECT_EQ(Order().size(), 2u) << "the inventory was built after the result arrived";
    // The id is copied out before the relaunch, so the last check does not lean on a catalogue
    // pointer obtained earlier.
    const std::string resultId = std::to_string(result->id);
    Relaunch();
    EXPECT_EQ(ItemIds(), (std::vector<std::string>{"1", resultId}));
}

TEST_F(CraftingPanelTest, FillTenChoosesTheTenCheapestByWhatEachSellsFor) {
    SetPrices({{1, 1}, {3, 3}, {4, 0.5f}, {301, 5}});
    std::vector<StorageItem> save = Times(5, Weapon(1));
    for (const StorageItem& e : Times(5, Weapon(3)))
        save.push_back(e);
    save.push_back(Weapon(4));
    save.push_back(Weapon(4));
    UseSave(save, 100, {Custom(11, {301})}); // the last is worth 5.5 with its sticker
    ASSERT_TRUE(OpenCrafting(0));
    ASSERT_TRUE(Tap(std::string(kPanel) + "/FillTenButton"));
    EXPECT_EQ(Label(kCounter), "10/10");
    std::vector<int> chosen = System()->selection().StorageIds();
    std::sort(chosen.begin(), chosen.end());
    // Entry 10 sells for 0.5, entries 0 to 4 for 1 each and entries 5 to 9 for 3 each. That gives
    // 1 + 5 = 6 entries, and four of the equal 3s fill the rest in listed order, so 9 is left out.
    // Entry 11 is the same skin as 10, but its sticker makes it 0.5 + 5 = 5.5, the dearest of all.
    EXPECT_EQ(chosen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10}));
    const std::vector<int> listed = Listed();
    // Checked takes the tile's position while the exclusions are storage ids, so each position is
    // translated through the list.
    for (std::size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(Checked(static_cast<int>(i)), listed[i] != 9 && listed[i] != 11) << listed[i];
    EXPECT_TRUE(CraftOffered());
    ASSERT_TRUE(Tap(kCraft));
    EXPECT_FALSE(Shown(std::string(kPanel) + "/DecoratedWarning")) << "nothing chosen carries a sticker";
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
}

TEST_F(CraftingPanelTest, FillTenReadsOnOneLineInEveryLanguage) {
    UseSave(Times(2, Weapon(1)));
    ASSERT_TRUE(OpenCrafting(0));
    for (SystemLanguage language :
         {SystemLanguage::English, SystemLanguage::Russian, SystemLanguage::Ukrainian}) {
        LanguageContoller::ChangeLanguage(language);
        // The language changes while the panel is open; a frame and a layout pass come before
        // measuring, so the new text is judged at its drawn size.
        Step();
        world().RunLayout();
        auto* label =
            Find(std::string(kPanel) + "/FillTenButton")->GetComponentInChildren<engine::Text>(true);
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->wrapsAsDrawn()) << label->text;
        EXPECT_FALSE(label->CheckOverflow().has_value()) << label->text;
    }
    // The language is set through a static call, so it is put back for whatever runs next.
    LanguageContoller::ChangeLanguage(SystemLanguage::English);
}

TEST_F(CraftingPanelTest, WhereNoHigherSkinAwaitsCraftIsNotOfferedAndNothingIsTaken) {
    // Relics, the tier after arcane, have nothing priced above them: the tile offers no crafting, and the
    // screen opened for them anyway offers no Craft button.
    UseSave(Times(10, Weapon(152)));
    ASSERT_TRUE(TapTile(TileFor(0)));
    const std::vector<std::string> menu = MenuButtons(TileFor(0));
    // Without this, a menu that failed to open would also contain no CraftingButton and the next
    // check would pass for the wrong reason.
    ASSERT_FALSE(menu.empty()) << "the tile menu is open";
    EXPECT_EQ(std::count(menu.begin(), menu.end(), "CraftingButton"), 0);
    // Goes round the tile menu, which has no entry for this, to reach the screen with entry 0
    // chosen.
    Hub()->OpenCraftingPanel(0);
    Step();
    for (int i = 1; i < 10; ++i)
        ASSERT_TRUE(TapTileAt(i));
    // A full choice rules out the count as the reason why Craft is not offered; only the missing
    // outcome is left.
    EXPECT_EQ(Label(kCounter), "10/10");
    EXPECT_FALSE(CraftOffered());
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Footer/NoteText"));
    System()->Craft(); // even when asked directly
    EXPECT_EQ(Storage::GetStorage().storageItems.size(), 10u);
    EXPECT_TRUE(Logged("Nothing was crafted"));
}

} // namespace

namespace {

// With fewer than ten skins of the tier, the screen says how many more to collect; ten take the note away.
TEST_F(CraftingPanelTest, FewerThanTenSkinsOfATierSayHowManyMoreToCollect) {
    const std::string note = std::string(kPanel) + "/Footer/NoteText";
    UseSave(Times(7, Weapon(1)));
    ASSERT_TRUE(OpenCrafting(0));
    ASSERT_TRUE(Shown(note));
    // 10 - 7 = 3 are still needed. Only the digit is looked for, so the wording of the note may
    // change.
    EXPECT_NE(Label(note).find('3'), std::string::npos) << Label(note);
    EXPECT_FALSE(CraftOffered());
    UseSave(Times(10, Weapon(1)));
    ASSERT_TRUE(OpenCrafting(0));
    EXPECT_FALSE(Shown(note));
}

} // namespace

namespace {

// A long list has tiles only for the rows in view: the choice, its marks, Fill ten and the count work on the
// entries, and a tile scrolled back into view shows its mark.
TEST_F(CraftingPanelTest, ALongListMakesTilesOnlyInViewAndItsChoiceOutlivesTheTiles) {
    UseSave(Times(300, Weapon(1)));
    ASSERT_TRUE(OpenCrafting(299)); // the newest, first in the inventory
    ASSERT_EQ(Listed().size(), 300u);
    engine::GameObject* content = Find(kTiles);
    ASSERT_NE(content, nullptr);
    EXPECT_LT(content->childCount(), 80) << "a screenful of tiles, not one per entry";
    EXPECT_TRUE(Checked(0));

    auto* scroll = Find(std::string(kPanel) + "/ScrollRect")->GetComponent<engine::ScrollRect>();
    // Position 0 is the bottom of the list and 1 the top.
    scroll->SetVerticalNormalizedPosition(0); // the end of the list
    Step();
    // TileOf takes the position in the whole list and gives null where no tile exists at the
    // moment.
    CraftingItem* last = System()->TileOf(299);
    ASSERT_NE(last, nullptr) << "the last entry has a tile once scrolled to";
    EXPECT_EQ(last->item().storageId, Listed().back());
    EXPECT_EQ(System()->TileOf(0), nullptr) << "the first tile went as it left the view";
    EXPECT_LT(content->childCount(), 80);
    // The last entry is at list position 299, but Content holds fewer than 80 children, so the tap
    // needs the tile's own sibling index.
    ASSERT_TRUE(TapTileAt(last->gameObject()->GetSiblingIndex()));
    EXPECT_EQ(Label(kCounter), "2/10");

    scroll->SetVerticalNormalizedPosition(1);
    Step();
    ASSERT_NE(System()->TileOf(0), nullptr);
    EXPECT_TRUE(Checked(0)) << "a tile made again shows the choice";
    ASSERT_TRUE(Tap(std::string(kPanel) + "/FillTenButton"));
    EXPECT_EQ(Label(kCounter), "10/10");
    // Fill ten replaces the choice instead of adding to it: the entry picked at the end of the
    // list is no longer among the ten, as the marks on the first ten show.
    EXPECT_EQ(System()->storageIds().size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(Checked(i)) << "equal prices: the first ten listed, marked in view, " << i;
    EXPECT_TRUE(CraftOffered());
}

} // namespace
