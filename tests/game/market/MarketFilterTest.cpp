/*
 * Tests how the market narrows and orders the weapon catalogue. A filter run starts from a list of
 * pointers to the catalogue's records and passes it through the chosen filters; the tests compare
 * the resulting ids exactly, order and repeats included. Sorting by price or tier works on the
 * same kind of list. The last test covers when two filter lists count as the same.
 */
#include "game/market/MarketFilter.h"

#include "game/common/LanguageContoller.h"
#include "support/MarketCatalogue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MarketFilter::WeaponList;

std::vector<int> Ids(const WeaponList& list) {
    std::vector<int> ids;
    for (const Weapon* w : list)
        ids.push_back(w->id);
    return ids;
}

class MarketFilterTest : public ::testing::Test {
  protected:
    void SetUp() override { catalogue_ = MarketCatalogue(); }
    WeaponList All() const { return MarketFilter::WholeCatalogue(catalogue_.weapons.weapons); }
    WeaponList Apply(const FilterList& filters) const {
        return MarketFilter::FilterWeapon(All(), filters, catalogue_.rarities, catalogue_.collections);
    }
    Catalogue catalogue_;
};

struct FilterCase {
    const char* what;
    std::vector<std::pair<std::string, FilterType>> filters; // in the order chosen
    std::vector<int> ids;
};

TEST_F(MarketFilterTest, StagesJoinOneTypeByOrAndTypesByAnd) {
    using T = FilterType;
    // Several filters of one type append their matches in the order chosen without removing
    // repeats: record 4 is both a knife and a StatTrak record, so it appears twice in 3, 4, 2, 4.
    // Filters of different types narrow each other instead.
    const std::vector<FilterCase> cases = {
        {"no filter", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"knives, then StatTrak records", {{"Knife", T::Category}, {"StatTrack", T::Category}}, {3, 4, 2, 4}},
        {"weapons are neither knives, stickers nor charms", {{"Weapon", T::Category}}, {1, 2, 7, 8, 9, 10}},
        {"charm and sticker", {{"Charm", T::Category}, {"Sticker", T::Category}}, {6, 5}},
        {"an unknown category word", {{"Gun", T::Category}}, {}},
        {"collection and tier together", {{"Alpha", T::Collection}, {"Rare", T::Rarity}}, {3, 4, 6}},
        {"the tier stage skips nameless records", {{"Rare", T::Rarity}}, {2, 3, 4, 6, 10}},
        {"the nameless tier takes every nameless record", {{"Nameless", T::Rarity}}, {7, 8}},
        {"two tiers in the order chosen",
         {{"Rare", T::Rarity}, {"Common", T::Rarity}},
         {2, 3, 4, 6, 10, 1, 5, 9}},
        {"a name in capitals", {{"KESTREL", T::Name}}, {1, 9}},
        {"an empty name matches everything", {{"", T::Name}}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"two names, a record matching both twice", {{"kestrel", T::Name}, {"tide", T::Name}}, {1, 9, 9}},
        {"category before name", {{"tally", T::Name}, {"Knife", T::Category}}, {4}},
        {"a collection name no collection has", {{"Gamma", T::Collection}}, {}},
        {"a tier name no tier has", {{"Mythic", T::Rarity}}, {}},
        {"a tier name used as a collection", {{"Rare", T::Collection}}, {}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.what);
        FilterList filters;
        for (const auto& [name, type] : c.filters)
            filters.push_back(MakeFilter(name, type));
        EXPECT_EQ(Ids(Apply(filters)), c.ids);
    }
}

// A typed name finds a record by its English name or by its name in the player's language, whatever the case
// of its letters, Cyrillic ones too.
TEST_F(MarketFilterTest, ANameMatchesTheEnglishNameOrTheOneInThePlayersLanguage) {
    auto& w = catalogue_.weapons.weapons;
    // Index 2 is record 3: ids start at 1 and follow the catalogue order.
    w[2].weaponNameRus = "Нож | Клык";
    w[2].weaponNameUkr = "Ніж | Ікло";
    w[4].weaponNameRus = "Наклейка | Корона";
    w[5].weaponNameUkr = "Брелок | Їжак Єнот";
    struct Case {
        SystemLanguage language;
        const char* name;
        std::vector<int> ids;
    };
    for (const Case& c :
         {Case{SystemLanguage::Russian, "НАКЛЕЙКА", {5}}, Case{SystemLanguage::Russian, "клык", {3}},
          Case{SystemLanguage::Russian, "sticker", {5}}, Case{SystemLanguage::Ukrainian, "ікло", {3}},
          Case{SystemLanguage::Ukrainian, "ЇЖАК єНОТ", {6}}, Case{SystemLanguage::English, "клык", {}}}) {
        // The language decides which translated name is searched next to the English one: Russian
        // still finds record 5 by "sticker", while under English the Russian word finds nothing.
        LanguageContoller::ChangeLanguage(c.language);
        EXPECT_EQ(Ids(Apply({MakeFilter(c.name, FilterType::Name)})), c.ids)
            << platform::SystemLanguageName(c.language) << " " << c.name;
    }
    // The language is static state, so it is set back for the tests that follow.
    LanguageContoller::ChangeLanguage(SystemLanguage::English);
}

TEST_F(MarketFilterTest, PriceSortIsCheapestFirstOrReversedAndTiesKeepTheirOrder) {
    EXPECT_EQ(Ids(MarketFilter::SortedByPrice(All(), false)),
              (std::vector<int>{8, 5, 6, 1, 9, 10, 2, 7, 3, 4}));
    // The dearest-first order is the whole ascending list reversed, so records of equal price also
    // come out the other way round.
    EXPECT_EQ(Ids(MarketFilter::SortedByPrice(All(), true)),
              (std::vector<int>{4, 3, 7, 2, 10, 9, 1, 6, 5, 8}));
}

TEST_F(MarketFilterTest, RaritySortGroupsByTierInListOrderAndLeavesOutRecordsOfNoTier) {
    Catalogue untiered = catalogue_;
    untiered.weapons.weapons.push_back(MarketRecord(11, "Lost", "GONE", "", 1, "A"));
    // A record named by two tiers is listed under each.
    untiered.weapons.weapons.push_back(MarketRecord(12, "Both", "COMMON", "RARE", 1, "A"));
    // The list is built after both additions, since it holds pointers to the records and a later
    // push_back could move them.
    WeaponList all = MarketFilter::WholeCatalogue(untiered.weapons.weapons);
    // COMMON gives 1, 5, 9, 12, RARE gives 2, 3, 4, 6, 7, 10, 12, and 8 follows in the nameless
    // tier. Record 7 stays with RARE here, although the Rare filter passes it over as nameless; 11
    // names no known tier and drops out.
    EXPECT_EQ(Ids(MarketFilter::SortedByRarity(all, false, untiered.rarities)),
              (std::vector<int>{1, 5, 9, 12, 2, 3, 4, 6, 7, 10, 12, 8}));
    EXPECT_EQ(Ids(MarketFilter::SortedByRarity(all, true, untiered.rarities)),
              (std::vector<int>{8, 12, 10, 7, 6, 4, 3, 2, 12, 9, 5, 1}));
}

TEST(FilterIdentityTest, FiltersAreToldApartByRecordNotByValue) {
    FilterRef a = MakeFilter("Rare", FilterType::Rarity);
    FilterRef twin = MakeFilter("Rare", FilterType::Rarity);
    EXPECT_TRUE(SameFilters({a}, {a}));
    EXPECT_FALSE(SameFilters({a}, {twin}));
    // Order and length count as well: the same two records swapped, or one listed twice, make a
    // different list.
    EXPECT_FALSE(SameFilters({a, twin}, {twin, a}));
    EXPECT_FALSE(SameFilters({a}, {a, a}));
    EXPECT_TRUE(ContainsFilter({twin, a}, a));
    EXPECT_FALSE(ContainsFilter({twin}, a));
}

} // namespace
