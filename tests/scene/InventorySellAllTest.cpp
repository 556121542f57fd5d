/*
 * Checks the button that sells the whole inventory at once, from its caption through the
 * confirmation to the stored result. The caption and the confirmation show the full worth of the
 * sellable weapons and their stickers, while the player is paid 80 percent of it. Prices are set
 * before UseSave, which builds the panel that shows them. A sale is judged by the entries left and
 * the coins paid, and one test also restarts the game to see that both were saved.
 */
#include "support/InventoryFixture.h"

#include "game/common/LanguageContoller.h"

namespace {

class InventorySellAllTest : public InventoryFixture {
  protected:
    static constexpr const char* kButton = "Canvas/InventoryPanel/SellAllButton";
    static constexpr const char* kConfirm = "Canvas/InventoryPanel/SellAllItemPanel";
    // The total is passed as text, so a test also fixes how the figure is written, such as 12.5
    // without a trailing zero.
    static std::string Caption(const char* total) {
        return std::string("Sell all for <color=#FFE5BD>G ") + total + "</color>";
    }
    // The full worth of what is sold, the same figure as on the button.
    std::string Total() const { return Label(std::string(kConfirm) + "/Window/Price"); }
    // What the player receives, 80 percent of the figure above.
    std::string Paid() const { return Label(std::string(kConfirm) + "/Window/RealPrice"); }
};

TEST_F(InventorySellAllTest, SellsEveryWeaponForEightyPercentAndKeepsTheContainers) {
    SetPrices({{1, 10}, {6, 5}});
    UseSave({Weapon(1), Weapon(6), CaseEntry("1C")}, 100);
    // 10 + 5 = 15, with nothing for the case. The confirmation then offers 15 × 0.8 = 12, and 100
    // coins become 112.
    EXPECT_EQ(Label(kButton), Caption("15"));

    ASSERT_TRUE(Tap(kButton));
    ASSERT_TRUE(Shown(kConfirm));
    EXPECT_EQ(Total(), "15");
    EXPECT_EQ(Paid(), "12");

    ASSERT_TRUE(Tap(std::string(kConfirm) + "/Window/Sell"));
    EXPECT_FALSE(Shown(kConfirm));
    EXPECT_EQ(ItemIds(), std::vector<std::string>{"1C"});
    EXPECT_FLOAT_EQ(Storage::Coins(), 112);
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    // The case keeps its storage id 2; the sale does not number the remaining entries anew.
    EXPECT_EQ(Order(), std::vector<int>{2});
    EXPECT_EQ(Label(kButton), Caption("0"));

    Relaunch();
    EXPECT_EQ(ItemIds(), std::vector<std::string>{"1C"});
    EXPECT_FLOAT_EQ(Storage::Coins(), 112);
}

// One save with its expected figures. Customs name their weapon by its place in entries, and a
// gift appears in left as an empty id.
struct TotalCase {
    const char* what;
    std::vector<StorageItem> entries;
    std::vector<CustomData> customs;
    const char* total;
    const char* paid;
    std::vector<std::string> left; // item ids after the sale
};

TEST_F(InventorySellAllTest, TheTotalCountsWeaponsWithTheirPricedStickersAndNothingElse) {
    // Fragment 798 has a price here on purpose: the total of 5 in the third case shows that
    // fragments are left out for their kind, not for lack of a price.
    SetPrices({{1, 10}, {6, 5}, {301, 2}, {302, 0}, {401, 2.5f}, {798, 1.5f}});
    const std::vector<TotalCase> cases = {
        {"stickers of 2 and 0", {Weapon(1)}, {Custom(0, {301, 302})}, "12", "9.6", {}},
        {"an unsellable sticker adds nothing", {Weapon(1)}, {Custom(0, {340, 401})}, "12.5", "10", {}},
        {"fragments, boxes and gifts stay",
         {Fragment(798), Weapon(6), BoxEntry("7B"), GiftEntry(), Fragment(798)},
         {},
         "5",
         "4",
         {"798", "7B", "", "798"}},
        {"no weapons", {CaseEntry("2C"), Fragment(802)}, {}, "0", "0", {"2C", "802"}},
        {"an empty inventory", {}, {}, "0", "0", {}},
    };
    for (const TotalCase& c : cases) {
        SCOPED_TRACE(c.what);
        UseSave(c.entries, 50, c.customs);
        EXPECT_EQ(Label(kButton), Caption(c.total));
        ASSERT_TRUE(Tap(kButton));
        EXPECT_EQ(Total(), c.total);
        EXPECT_EQ(Paid(), c.paid);
        // Read before the sale so that the gain is measured from the real balance: 50 coins and a
        // payment of 9.6 give 59.6. With nothing to sell, the button still works and pays 0.
        float before = Storage::Coins();
        ASSERT_TRUE(Tap(std::string(kConfirm) + "/Window/Sell"));
        EXPECT_EQ(ItemIds(), c.left);
        EXPECT_FLOAT_EQ(Storage::Coins(), before + std::stof(c.paid));
        EXPECT_TRUE(Storage::GetCustomStorage().CustomDataItem.empty())
            << "sold weapons take their stickers along";
    }
}

// Selling all keeps what cannot be sold (price -1) and what the catalogue does not know, instead of removing
// them for nothing or, for the unsellable ones, for a charge of one coin each.
TEST_F(InventorySellAllTest, WhatCannotBeSoldOrNamesNothingStaysInTheInventory) {
    SetPrices({{1, 10}});
    // Only the second entry can be sold: 190 and 340 are unsellable and 77777 is in no catalogue.
    // The sale pays 10 × 0.8 = 8, so 20 coins become 28, and ids 0, 2 and 3 stay.
    UseSave({Weapon(190), Weapon(1), {ItemType::Weapon, "77777", 0}, Weapon(340)}, 20);
    EXPECT_EQ(Label(kButton), Caption("10"));
    ASSERT_TRUE(Tap(kButton));
    EXPECT_EQ(Paid(), "8");
    ASSERT_TRUE(Tap(std::string(kConfirm) + "/Window/Sell"));
    EXPECT_EQ(StorageIds(), (std::vector<int>{0, 2, 3}));
    EXPECT_FLOAT_EQ(Storage::Coins(), 28);
    EXPECT_TRUE(Logged("name no catalogue weapon"));
}

TEST_F(InventorySellAllTest, ClosingTheConfirmationSellsNothing) {
    UseSave({Weapon(1), Weapon(6)}, 10);
    ASSERT_TRUE(Tap(kButton));
    // Closing must hide the panel and leave both the entries and the coins untouched.
    ASSERT_TRUE(Tap(std::string(kConfirm) + "/Window/Close"));
    EXPECT_FALSE(Shown(kConfirm));
    EXPECT_EQ(StorageIds(), (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(Storage::Coins(), 10);
}

TEST_F(InventorySellAllTest, TheCaptionSpeaksThePlayersLanguage) {
    SetPrices({{1, 7.5f}});
    struct Case {
        SystemLanguage language;
        const char* caption;
    };
    // The number keeps its point in each language, and French, which has no caption of its own,
    // gets the English one.
    for (Case c : {Case{SystemLanguage::Russian, "Продавать все за <color=#FFE5BD>G 7.5</color>"},
                   Case{SystemLanguage::Ukrainian, "Продати все за <color=#FFE5BD>G 7.5</color>"},
                   Case{SystemLanguage::French, "Sell all for <color=#FFE5BD>G 7.5</color>"}}) {
        // The language is set first, because UseSave builds the panel whose caption is read.
        LanguageContoller::ChangeLanguage(c.language);
        UseSave({Weapon(1)});
        EXPECT_EQ(Label(kButton), c.caption);
    }
    LanguageContoller::ChangeLanguage(SystemLanguage::English);
}

} // namespace
