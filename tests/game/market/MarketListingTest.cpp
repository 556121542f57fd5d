/*
 * Tests the market's list of rows as sorting and filtering change it. The listing works from the
 * catalogue in DataBaseHandler and the filters in FilterStorage, both shared by the process, and
 * turns them into a row order and two arrow states. Init comes first. After that a sort press
 * reorders the rows, CheckFilter rebuilds them and returns true if the stored filters have
 * changed, and RegenerateObjects rebuilds them after a filter has been removed.
 */
#include "game/market/MarketListing.h"

#include "game/market/FilterStorage.h"
#include "support/MarketCatalogue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MarketListingTest : public ::testing::Test {
  protected:
    // The filters are cleared too, since one left over from another test would narrow the first
    // list.
    void SetUp() override {
        DataBaseHandler::Use(MarketCatalogue());
        FilterStorage::SetFilters({});
    }
    void TearDown() override {
        FilterStorage::SetFilters({});
        DataBaseHandler::Use({});
    }
    // Constructed with the fixture, before SetUp puts the catalogue in place, so the tests call
    // Init once it is there.
    MarketListing listing;
};

using Ids = std::vector<int>;

TEST_F(MarketListingTest, TheFirstBuildListsEveryPricedRecordInCatalogueOrderWithNoArrow) {
    listing.Init();
    EXPECT_EQ(listing.RowOrder(), (Ids{1, 2, 3, 4, 5, 6, 7, 9, 10}))
        << "the record priced -1 is never listed";
    EXPECT_FALSE(listing.PriceArrow().shown);
    EXPECT_FALSE(listing.RarityArrow().shown);
    EXPECT_FALSE(listing.CheckFilter()) << "the empty set is the one already seen";
}

TEST_F(MarketListingTest, EachSortPressFlipsItsDirectionAndHidesTheOtherArrow) {
    listing.Init();
    struct Press {
        bool price;
        Ids order;
        float priceRotation, rarityRotation;
        bool priceShown, rarityShown;
    };
    // Each sort keeps its own direction, and its arrow turns between 0 and 180. Press 3 switches
    // to rarity while price stays at 180, cheapest first; press 5 flips price from there, giving
    // dearest first and 0.
    const std::vector<Press> presses = {
        {true, {4, 3, 7, 2, 10, 9, 1, 6, 5}, 0, 0, true, false},    // dearest first
        {true, {5, 6, 1, 9, 10, 2, 7, 3, 4}, 180, 0, true, false},  // cheapest first
        {false, {10, 7, 6, 4, 3, 2, 9, 5, 1}, 180, 0, false, true}, // rarest first
        {false, {1, 5, 9, 2, 3, 4, 6, 7, 10}, 180, 180, false, true},
        {true, {4, 3, 7, 2, 10, 9, 1, 6, 5}, 0, 180, true, false}, // the price direction went on from where
                                                                   // it was
    };
    for (std::size_t i = 0; i < presses.size(); ++i) {
        SCOPED_TRACE("press " + std::to_string(i + 1));
        const Press& p = presses[i];
        p.price ? listing.SortByPrice() : listing.SortByRarity();
        EXPECT_EQ(listing.RowOrder(), p.order);
        EXPECT_EQ(listing.IsPrice(), p.price);
        EXPECT_EQ(listing.IsRarity(), !p.price);
        EXPECT_EQ(listing.PriceArrow().shown, p.priceShown);
        EXPECT_EQ(listing.RarityArrow().shown, p.rarityShown);
        // The rotation of a hidden arrow is not compared, so the table's value for it just records
        // the direction being kept.
        if (p.priceShown) {
            EXPECT_EQ(listing.PriceArrow().rotation, p.priceRotation);
        }
        if (p.rarityShown) {
            EXPECT_EQ(listing.RarityArrow().rotation, p.rarityRotation);
        }
    }
}

TEST_F(MarketListingTest, ARecordListedTwiceTakesThePlaceOfItsLastAppearance) {
    listing.Init();
    FilterStorage::SetFilters(
        {MakeFilter("Knife", FilterType::Category), MakeFilter("StatTrack", FilterType::Category)});
    ASSERT_TRUE(listing.CheckFilter());
    // The filters give 3, 4, 2, 4, which is four entries but one row per record. Row 4 therefore
    // stands where its second entry does, after 2.
    EXPECT_EQ(listing.Shown().size(), 4u);
    EXPECT_EQ(listing.RowOrder(), (Ids{3, 2, 4}));
}

TEST_F(MarketListingTest, ANewFilterSetRebuildsWithTheSortAndDirectionInForce) {
    listing.Init();
    listing.SortByPrice();
    listing.SortByPrice(); // cheapest first
    FilterRef alpha = MakeFilter("Alpha", FilterType::Collection);
    FilterRef rare = MakeFilter("Rare", FilterType::Rarity);
    FilterStorage::SetFilters({alpha, rare});
    ASSERT_TRUE(listing.CheckFilter());
    // Alpha and Rare together leave 3, 4, 6 in catalogue order; cheapest first puts 6 ahead.
    EXPECT_EQ(listing.RowOrder(), (Ids{6, 3, 4}));
    EXPECT_FALSE(listing.IsPriceUp());
    EXPECT_EQ(listing.PriceArrow().rotation, 180);
    EXPECT_FALSE(listing.CheckFilter()) << "the same records in the same order";

    // A filter with the same name and type is another filter.
    FilterStorage::SetFilters({alpha, MakeFilter("Rare", FilterType::Rarity)});
    // The new Rare filter is a separate record, so the set counts as changed even though its name
    // and type are the same.
    EXPECT_TRUE(listing.CheckFilter());

    // A chip taken away on the market: the list follows at once, in the same direction.
    FilterStorage::RemoveFilter(alpha);
    // Rare alone remains, which selects 2, 3, 4, 6, 10, here again sorted cheapest first.
    listing.RegenerateObjects();
    EXPECT_EQ(listing.RowOrder(), (Ids{6, 10, 2, 3, 4}));
    EXPECT_EQ(listing.PriceArrow().rotation, 180);
}

TEST_F(MarketListingTest, WithNoSortARemovedFilterRebuildsFromTheLastList) {
    listing.Init();
    FilterRef knife = MakeFilter("Knife", FilterType::Category);
    FilterRef name = MakeFilter("tally", FilterType::Name);
    FilterStorage::SetFilters({knife, name});
    ASSERT_TRUE(listing.CheckFilter());
    EXPECT_EQ(listing.RowOrder(), (Ids{4}));
    FilterStorage::RemoveFilter(name);
    // The rows grow from 4 to 3 and 4. Narrowing the rows already shown could not bring 3 back, so
    // the rebuild has to filter a wider list.
    listing.RegenerateObjects();
    EXPECT_EQ(listing.RowOrder(), (Ids{3, 4}));
    FilterStorage::RemoveFilter(knife);
    listing.RegenerateObjects();
    // With the last filter gone the first list returns, still without record 8, whose price is -1.
    EXPECT_EQ(listing.RowOrder(), (Ids{1, 2, 3, 4, 5, 6, 7, 9, 10}));
    EXPECT_FALSE(listing.PriceArrow().shown);
}

} // namespace
