/*
 * Checks which records the market lists, in what order, and what happens to that list when it is
 * filtered, sorted, scrolled or left. Expected lists are computed from the catalogue with a
 * predicate and compared with the ids the market reports, which cover the whole list and not just
 * the rows that have objects. Filters go through the filter screen and come back as chips, while
 * sorts are taps on the toolbar. Each test opens the market first, because the list and its
 * controls are read from that panel.
 */
#include "support/MarketFixture.h"

#include <set>

namespace {

using Ids = std::vector<int>;

class MarketPanelTest : public MarketFixture {};

TEST_F(MarketPanelTest, WithNoFilterEveryPricedRecordIsListedInCatalogueOrderAndStockIsDrawnOnce) {
    ASSERT_TRUE(OpenMarket());
    EXPECT_EQ(CurrentPanelName(), "MarketPanel");
    // A predicate that accepts everything gives the full expected list, which also serves below as
    // the fixed set of ids for comparing stock.
    Ids all = Listed([](const ::Weapon&) { return true; });
    EXPECT_EQ(Rows(), all);
    for (int id : Rows())
        EXPECT_GE(Record(id).price, 0);
    EXPECT_FALSE(Shown(std::string(kMarket) + "/Toolbar/PriceButton/Arrow"));
    EXPECT_TRUE(Shown(std::string(kMarket) + "/NoFilters"));
    // Only the rows in view have objects: the first of the list, in order.
    engine::GameObject* content = Find(kRows);
    ASSERT_NE(content, nullptr);
    // The full list is far longer than this, so a count under 20 shows that rows are made for the
    // view and not for each record.
    EXPECT_LT(content->childCount(), 20);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(content->GetChild(i)->GetComponent<MarketScrollItem>()->weapon()->id,
                  all[static_cast<std::size_t>(i)]);

    // Stock counts are drawn once: sorting, filtering, scrolling and leaving keep them.
    std::vector<int> counts;
    // Counts are kept by record id, so they can be compared after the sort and the filter have
    // moved or hidden the rows.
    for (int id : all)
        counts.push_back(Market()->Stock(id));
    ASSERT_TRUE(Tap(std::string(kMarket) + "/Toolbar/PriceButton"));
    ASSERT_TRUE(ApplyFilters({{"CategoryContent", "Knife"}}));
    ASSERT_TRUE(Tap(std::string(kMarket) + "/TopBar/BackButton"));
    ASSERT_TRUE(OpenMarket());
    // This goes over the unfiltered ids, so records the Knife filter leaves out must keep their
    // stock too. Both ends of the range are allowed: 5 and 9999 pass.
    for (std::size_t i = 0; i < all.size(); ++i) {
        int count = Market()->Stock(all[i]);
        EXPECT_EQ(count, counts[i]);
        EXPECT_GE(count, 5);
        EXPECT_LE(count, 9999);
    }
    // The first id is read afresh, since the sort and filter above may have put another record at
    // the top.
    EXPECT_EQ(Label(std::string(kRows) + "/*[0]/CountText"),
              std::to_string(Market()->Stock(Rows()[0])) + " pcs");
    // A row scrolled to shows its record's count.
    const int last = Rows().back();
    auto* scroll = Find(std::string(kMarket) + "/ScrollRect")->GetComponent<engine::ScrollRect>();
    // Position 0 is the bottom of the list and 1 the top. The frame that follows lets the list
    // make the rows now in view; before it, the last record may have no row to find.
    scroll->SetVerticalNormalizedPosition(0);
    Step();
    ASSERT_NE(Market()->Row(last), nullptr);
    EXPECT_EQ(Market()->Row(last)->_countText->text, std::to_string(Market()->Stock(last)) + " pcs");
    EXPECT_EQ(Market()->Row(Rows()[0]), nullptr) << "the first row went as it left the view";
}

TEST_F(MarketPanelTest, KnifeAndStatTrakListKnivesThenStatTrakRecords) {
    ASSERT_TRUE(OpenMarket());
    ASSERT_TRUE(ApplyFilters({{"CategoryContent", "Knife"}, {"CategoryContent", "StatTrack"}}));
    EXPECT_EQ(CurrentPanelName(), "MarketPanel");
    // A StatTrak knife is placed by its second appearance, among the StatTrak records.
    Ids expected = Listed([](const ::Weapon& w) { return w.isKnife && !w.isStatTrack; });
    for (int id : Listed([](const ::Weapon& w) { return w.isStatTrack; }))
        expected.push_back(id);
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(ChipLabels(kChips), (std::vector<std::string>{"Knife", "StatTrack"}));
    EXPECT_FALSE(Shown(std::string(kMarket) + "/NoFilters"));
}

TEST_F(MarketPanelTest, ACollectionAndATierTogetherListOnlyRecordsOfBoth) {
    ASSERT_TRUE(OpenMarket());
    ASSERT_TRUE(ApplyFilters({{"RarityContent", "Rare"}, {"CollectionContent", "Emberfall"}}));
    // Filters from different groups narrow each other, unlike two from the same group. A record
    // may carry its tier as either a case or a box rarity, so both ids are tried, and nameless
    // records are left out.
    Ids expected = Listed([](const ::Weapon& w) {
        return w.collectionId == "EMBER" && !w.isNameless &&
               (w.rarityCaseId == "RARE" || w.rarityBoxId == "RARE");
    });
    // Without this, two empty lists would compare equal and the test would pass having shown
    // nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Rows(), expected);
}

// Filters that leave no row say what to do, and removing the filter takes the words away with it.
TEST_F(MarketPanelTest, FiltersThatMatchNothingSayHowToSeeRowsAgain) {
    ASSERT_TRUE(OpenMarket());
    EXPECT_FALSE(Shown(std::string(kMarket) + "/NoMatch"));
    ASSERT_TRUE(Tap(std::string(kMarket) + "/Toolbar/FilterButton"));
    ASSERT_TRUE(TypeName("no such skin anywhere"));
    ASSERT_TRUE(Tap(std::string(kFilter) + "/ApplyButton"));
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Shown(std::string(kMarket) + "/NoMatch"));
    // Tapping a chip removes its filter and refills the list at once, with no trip back through
    // the filter screen.
    ASSERT_TRUE(Tap(std::string(kChips) + "/filterMarketItem[0]"));
    EXPECT_FALSE(Rows().empty());
    EXPECT_FALSE(Shown(std::string(kMarket) + "/NoMatch"));
}

TEST_F(MarketPanelTest, ANameTypedInCapitalsFindsItInAnyCase) {
    ASSERT_TRUE(OpenMarket());
    ASSERT_TRUE(Tap(std::string(kMarket) + "/Toolbar/FilterButton"));
    ASSERT_TRUE(TypeName("KESTREL"));
    // The typed name has already been taken as a filter by now, so the empty field does not mean
    // an empty search.
    EXPECT_EQ(Label(std::string(kFilter) + "/Form/NameRow/InputField/Text"), "") << "the field is emptied";
    ASSERT_TRUE(Tap(std::string(kFilter) + "/ApplyButton"));
    // The search here is case-sensitive and uses the catalogue's own spelling, so the expected
    // list does not depend on the matching being tested.
    Ids expected =
        Listed([](const ::Weapon& w) { return w.weaponName.find("Kestrel") != std::string::npos; });
    ASSERT_GT(expected.size(), 1u);
    EXPECT_EQ(Rows(), expected);
}

TEST_F(MarketPanelTest, PriceSortShowsDearestFirstThenCheapestAndAChipTakenAwayKeepsTheDirection) {
    ASSERT_TRUE(OpenMarket());
    const std::string arrow = std::string(kMarket) + "/Toolbar/PriceButton/Arrow";
    auto prices = [this] {
        std::vector<float> p;
        for (int id : Rows())
            p.push_back(Record(id).price);
        return p;
    };
    ASSERT_TRUE(Tap(std::string(kMarket) + "/Toolbar/PriceButton"));
    std::vector<float> p = prices();
    // Read from the back, a list with the dearest first must rise. Equal prices are allowed: 9, 5,
    // 5 reads as 5, 5, 9 and passes.
    EXPECT_TRUE(std::is_sorted(p.rbegin(), p.rend())) << "dearest first";
    // A sort may only reorder, so the size is compared with the unfiltered list to catch rows lost
    // on the way.
    EXPECT_EQ(p.size(), Listed([](const ::Weapon&) { return true; }).size());
    EXPECT_TRUE(Shown(arrow));
    EXPECT_NEAR(Find(arrow)->transform()->localEulerAngles().z, 0, 0.01);
    ASSERT_TRUE(Tap(std::string(kMarket) + "/Toolbar/PriceButton"));
    p = prices();
    EXPECT_TRUE(std::is_sorted(p.begin(), p.end())) << "cheapest first";
    // The arrow is one picture turned round: 0 degrees for dearest first, 180 for cheapest first.
    // The small tolerance absorbs rounding in the angle.
    EXPECT_NEAR(Find(arrow)->transform()->localEulerAngles().z, 180, 0.01);

    ASSERT_TRUE(ApplyFilters({{"CategoryContent", "Knife"}, {"CategoryContent", "Sticker"}}));
    p = prices();
    EXPECT_TRUE(std::is_sorted(p.begin(), p.end())) << "a new filter set keeps the direction";
    // Chips stand in the order the filters were chosen, so index 0 is Knife and Sticker stays.
    ASSERT_TRUE(Tap(std::string(kChips) + "/filterMarketItem[0]"));
    EXPECT_EQ(ChipLabels(kChips), std::vector<std::string>{"Sticker"});
    // The stored filters have to shrink along with the chips, or the next refill would still list
    // knives.
    EXPECT_EQ(FilterStorage::Filters().size(), 1u);
    p = prices();
    EXPECT_EQ(p.size(), Listed([](const ::Weapon& w) { return w.isSticker; }).size());
    EXPECT_TRUE(std::is_sorted(p.begin(), p.end())) << "removing a chip keeps the direction";
    EXPECT_NEAR(Find(arrow)->transform()->localEulerAngles().z, 180, 0.01);
}

TEST_F(MarketPanelTest, RaritySortShowsTheRarestTierFirstAndHidesThePriceArrow) {
    ASSERT_TRUE(OpenMarket());
    // Sorting by price first puts its arrow on screen, so finding it hidden afterwards is a real
    // change.
    ASSERT_TRUE(Tap(std::string(kMarket) + "/Toolbar/PriceButton"));
    ASSERT_TRUE(Tap(std::string(kMarket) + "/Toolbar/RarityButton"));
    EXPECT_FALSE(Shown(std::string(kMarket) + "/Toolbar/PriceButton/Arrow"));
    EXPECT_TRUE(Shown(std::string(kMarket) + "/Toolbar/RarityButton/Arrow"));
    const auto& tiers = DataBaseHandler::RarityDatabase().rarities;
    // Gives the place of the first tier that matches either rarity id, or -1 when none does. The
    // tier table runs from common to rare, so a larger number is rarer and a record without a tier
    // belongs at the very end: 4, 4, 2, -1 is in order, while 2, 4 is not.
    auto tierIndex = [&tiers](int id) {
        const ::Weapon& w = Record(id);
        for (std::size_t i = 0; i < tiers.size(); ++i)
            if (tiers[i].chanceId == w.rarityCaseId || tiers[i].chanceId == w.rarityBoxId)
                return static_cast<int>(i);
        return -1;
    };
    std::vector<int> order;
    for (int id : Rows())
        order.push_back(tierIndex(id));
    EXPECT_TRUE(std::is_sorted(order.rbegin(), order.rend())) << "rarest first";
    // Order alone would also hold for a list lacking the top tier, so the first row must belong to
    // the table's last entry.
    EXPECT_EQ(order.front(), static_cast<int>(tiers.size()) - 1);
}

TEST_F(MarketPanelTest, ARowOpensTheItemScreenAndItsBackButtonReturnsToTheListAsItWas) {
    ASSERT_TRUE(OpenMarket());
    ASSERT_TRUE(Tap(std::string(kMarket) + "/Toolbar/PriceButton"));
    // Taken after the price sort, so the comparison at the end fails if coming back restores
    // catalogue order.
    const Ids before = Rows();
    ASSERT_TRUE(TapRow(before[3]));
    EXPECT_EQ(CurrentPanelName(), "MarketItemPanel");
    // The tapped record reaches the item screen through this shared slot. It is checked before
    // being dereferenced, so an empty slot fails the test instead of crashing it.
    ASSERT_TRUE(MarketStorage::currentClickedWeapon);
    EXPECT_EQ(MarketStorage::currentClickedWeapon->id, before[3]);
    EXPECT_EQ(Label(std::string(kItem) + "/TopBar/Title"), Record(before[3]).weaponName);
    ASSERT_TRUE(Tap(std::string(kItem) + "/TopBar/BackButton"));
    EXPECT_EQ(CurrentPanelName(), "MarketPanel");
    EXPECT_EQ(Rows(), before);
}

TEST_F(MarketPanelTest, ASortShowsTheListFromItsFirstRowWhileLeavingAndComingBackKeepsThePlace) {
    ASSERT_TRUE(OpenMarket());
    auto* scroll = Find(std::string(kMarket) + "/ScrollRect")->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // The frames after the drag give the list time to come to rest, so a position read later does
    // not drift. Requiring less than 0.99 makes the later 1.0 meaningful, since a list that never
    // moved would be there already.
    auto scrollDown = [&] {
        ASSERT_TRUE(Drag(std::string(kMarket) + "/ScrollRect", {0, 600}));
        for (int i = 0; i < 60; ++i)
            Step();
        ASSERT_LT(scroll->verticalNormalizedPosition(), 0.99f) << "the list scrolled down";
    };
    scrollDown();
    ASSERT_TRUE(Tap(std::string(kMarket) + "/Toolbar/PriceButton"));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    // Scrolled down again, because the price sort has just left the list at the top and the rarity
    // sort would otherwise have nothing to undo.
    scrollDown();
    ASSERT_TRUE(Tap(std::string(kMarket) + "/Toolbar/RarityButton"));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    // Opening a row and coming back is not a new order: the player's place in the list stays.
    scrollDown();
    const float place = scroll->verticalNormalizedPosition();
    bool opened = false;
    // The index counts row objects, not places in the whole list, and some of those objects may
    // not take a tap where they sit. Each is tried in turn until one accepts; the list's full size
    // is just an upper bound that ends the search.
    for (std::size_t i = 0; i < Rows().size() && !opened; ++i)
        opened = Tap(std::string(kRows) + "/*[" + std::to_string(i) + "]"); // the first row in view
    ASSERT_TRUE(opened);
    ASSERT_EQ(CurrentPanelName(), "MarketItemPanel");
    ASSERT_TRUE(Tap(std::string(kItem) + "/TopBar/BackButton"));
    ASSERT_EQ(CurrentPanelName(), "MarketPanel");
    // Compared with the place noted before the row was opened, allowing a hundredth of the scroll
    // range for rounding.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), place, 0.01f);
}

} // namespace
