/*
 * Works the market's filter panel through its entries and buttons and compares the chips on the
 * panel, the applied list in FilterStorage and the rows of the market. SetUp leaves the panel
 * open, so a test can start tapping at once. The choice reaches the market through ApplyButton,
 * which also returns to it; a reset left through BackButton keeps the applied filters in force.
 */
#include "support/MarketFixture.h"

namespace {

class FilterPanelTest : public MarketFixture {
  protected:
    void SetUp() override {
        MarketFixture::SetUp();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // to tap a panel that did not open.
        ASSERT_TRUE(OpenMarket());
        ASSERT_TRUE(Tap(std::string(kMarket) + "/Toolbar/FilterButton"));
        ASSERT_EQ(CurrentPanelName(), "FilterPanel");
    }
    // The labels come in chip order, which is the order of the taps, so comparisons with this list
    // check the order too.
    std::vector<std::string> Chosen() const {
        return ChipLabels(std::string(kFilter) + "/Form/SelectedContent");
    }
    std::vector<std::string> Entries(const std::string& group) const {
        return ChipLabels(std::string(kFilter) + "/Form/" + group);
    }
};

TEST_F(FilterPanelTest, EveryTierCollectionAndCategoryIsOfferedButTheRewardCollections) {
    std::vector<std::string> tiers;
    for (const Rarity& r : DataBaseHandler::RarityDatabase().rarities)
        tiers.push_back(r.chanceName);
    EXPECT_EQ(Entries("RarityContent"), tiers);
    std::vector<std::string> collections = Entries("CollectionContent");
    // Exactly two fewer than the catalogue, together with the two absent names below, shows that
    // no other collection was left out.
    EXPECT_EQ(collections.size(), DataBaseHandler::CollectionDatabase().collections.size() - 2);
    for (const char* hidden : {"Reward Cache", "Kitsu Festival"})
        EXPECT_EQ(std::count(collections.begin(), collections.end(), hidden), 0) << hidden;
    EXPECT_EQ(Entries("CategoryContent"),
              (std::vector<std::string>{"Weapon", "Knife", "Charm", "Sticker", "StatTrack"}));
    EXPECT_TRUE(Chosen().empty());
}

TEST_F(FilterPanelTest, ASecondTapOnAnEntryTakesItsFilterAway) {
    ASSERT_TRUE(Tap(Entry("RarityContent", "Epic")));
    EXPECT_EQ(Chosen(), std::vector<std::string>{"Epic"});
    EXPECT_TRUE(Shown(Entry("RarityContent", "Epic") + "/Chosen"));
    ASSERT_TRUE(Tap(Entry("RarityContent", "Epic")));
    EXPECT_TRUE(Chosen().empty());
    EXPECT_FALSE(Shown(Entry("RarityContent", "Epic") + "/Chosen"));
    // Applying after the second tap shows that the entry was removed from the choice itself and
    // not just from the chips.
    ASSERT_TRUE(Tap(std::string(kFilter) + "/ApplyButton"));
    EXPECT_TRUE(FilterStorage::Filters().empty());
}

TEST_F(FilterPanelTest, AReopenedPanelHoldsTheAppliedFiltersSoAnEntryTakesItsOwnAway) {
    ASSERT_TRUE(Tap(Entry("RarityContent", "Epic")));
    ASSERT_TRUE(Tap(Entry("CategoryContent", "Knife")));
    ASSERT_TRUE(Tap(std::string(kFilter) + "/ApplyButton"));
    ASSERT_EQ(FilterStorage::Filters().size(), 2u);
    // Index 1, because Knife was tapped after Epic. The reference is kept to prove later that
    // reopening and applying again carries the same record on.
    const FilterRef knife = FilterStorage::Filters()[1];

    ASSERT_TRUE(Tap(std::string(kMarket) + "/Toolbar/FilterButton"));
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"Epic", "Knife"}));
    ASSERT_TRUE(Tap(Entry("RarityContent", "Epic")));
    EXPECT_EQ(Chosen(), std::vector<std::string>{"Knife"});
    ASSERT_TRUE(Tap(std::string(kFilter) + "/ApplyButton"));
    ASSERT_EQ(FilterStorage::Filters().size(), 1u);
    EXPECT_EQ(FilterStorage::Filters()[0], knife) << "the same record stays in force";
    EXPECT_EQ(Rows(), Listed([](const ::Weapon& w) { return w.isKnife; }));
}

TEST_F(FilterPanelTest, ResetWithoutApplyLeavesTheMarketAsItWas) {
    ASSERT_TRUE(Tap(Entry("CategoryContent", "Charm")));
    ASSERT_TRUE(Tap(std::string(kFilter) + "/ApplyButton"));
    // Kept as copies, so they still hold the state before the reset when they are compared below.
    const FilterList applied = FilterStorage::Filters();
    const std::vector<int> rows = Rows();

    ASSERT_TRUE(Tap(std::string(kMarket) + "/Toolbar/FilterButton"));
    ASSERT_TRUE(Tap(std::string(kFilter) + "/ResetButton"));
    EXPECT_TRUE(Chosen().empty());
    ASSERT_TRUE(Tap(std::string(kFilter) + "/TopBar/BackButton"));
    EXPECT_EQ(CurrentPanelName(), "MarketPanel");
    EXPECT_TRUE(SameFilters(FilterStorage::Filters(), applied));
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(ChipLabels(kChips), std::vector<std::string>{"Charm"});
}

TEST_F(FilterPanelTest, TheSameNameTwiceIsTwoFilters) {
    ASSERT_TRUE(TypeName("fang"));
    ASSERT_TRUE(TypeName("fang"));
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"fang", "fang"}));
    ASSERT_TRUE(Tap(std::string(kFilter) + "/ApplyButton"));
    ASSERT_EQ(FilterStorage::Filters().size(), 2u);
    // The two compare as different although both hold "fang", so filters are told apart by record
    // and not by text.
    EXPECT_NE(FilterStorage::Filters()[0], FilterStorage::Filters()[1]);
    EXPECT_EQ(ChipLabels(kChips).size(), 2u);
    // Each record matches both, so the rows are the matching records once each.
    EXPECT_EQ(Rows(), Listed([](const ::Weapon& w) {
                  // The expected match ignores case and accepts the text anywhere in the name. The
                  // cast to unsigned char is needed because std::tolower is undefined for negative
                  // char values.
                  std::string lower = w.weaponName;
                  for (char& c : lower)
                      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                  return lower.find("fang") != std::string::npos;
              }));
}

TEST_F(FilterPanelTest, AChosenChipTappedOnThePanelTakesItsFilterAway) {
    ASSERT_TRUE(Tap(Entry("CollectionContent", "Frostline")));
    ASSERT_TRUE(Tap(Entry("CategoryContent", "Weapon")));
    // Chips follow the order of the taps, so index 0 is Frostline. Removing it here must also
    // clear the mark on its entry in the collection group.
    ASSERT_TRUE(Tap(std::string(kFilter) + "/Form/SelectedContent/selectedItem[0]"));
    EXPECT_EQ(Chosen(), std::vector<std::string>{"Weapon"});
    EXPECT_FALSE(Shown(Entry("CollectionContent", "Frostline") + "/Chosen"));
}

} // namespace
