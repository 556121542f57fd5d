#include "game/stats/PlayerStats.h"

#include <gtest/gtest.h>

namespace {

Weapon Skin(int id, const char* tier, float price, bool statTrak = false) {
    Weapon w;
    w.id = id;
    w.weaponName = "skin " + std::to_string(id);
    w.caseId = "C";
    w.rarityCaseId = tier;
    w.price = price;
    w.isStatTrack = statTrak;
    return w;
}

// A case of price 3 with two tiers: per attempt the common tier gives skin 1 (worth 2) with 0.4 and its
// StatTrak twin 2 (worth 5) with 0.08, the rare tier skin 3 (unsellable, worth 0) with 0.2.
Catalogue SmallCatalogue() {
    Catalogue c;
    Rarity common, rare;
    common.chanceId = "A";
    rare.chanceId = "B";
    rare.chanceCase = 20;
    c.rarities.rarities = {common, rare};
    c.weapons.weapons = {Skin(1, "A", 2), Skin(2, "A", 5, true), Skin(3, "B", -1)};
    Case k;
    k.caseId = "C";
    k.price = 3;
    c.cases.cases = {k};
    return c;
}

// An attempt yields nothing with 0.32 and is drawn again, so each chance is divided by 0.68: skin
// 1 comes to 0.588, skin 2 to 0.118 and skin 3 to 0.294.
constexpr double kTotal = 0.4 + 0.08 + 0.2;

// Takes the worth of one drop but stores the worth of the whole group: Drops(1, 6, 2) carries 12.
DropHistory::OpeningGroup Drops(int weapon, long long count, double value) {
    return {"case:C", "weapon:" + std::to_string(weapon), -1, count, value * static_cast<double>(count)};
}

TEST(PlayerStatsTest, LuckRanksTheDropsAgainstTheExactOdds) {
    const Catalogue c = SmallCatalogue();
    struct Case {
        const char* name;
        std::vector<DropHistory::OpeningGroup> groups;
        double low, high;
    };
    // The 400, 80 and 200 drops stand in the ratio 0.4 : 0.08 : 0.2, hence the middle. A single
    // skin 1 lands above it, because a worse drop (0.294) is likelier than a better one (0.118).
    const Case cases[] = {
        {"ten of the worst drop", {Drops(3, 10, 0)}, 0, 5},
        {"ten of the best drop", {Drops(2, 10, 5)}, 95, 100},
        {"one of each, as often as the odds say",
         {Drops(1, 400, 2), Drops(2, 80, 5), Drops(3, 200, 0)},
         49.9,
         50.1},
        {"a single middling drop", {Drops(1, 1, 2)}, 55, 70},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PlayerStats stats = BuildPlayerStats(k.groups, {}, c);
        ASSERT_TRUE(stats.luckPercentile);
        EXPECT_GE(*stats.luckPercentile, k.low);
        EXPECT_LE(*stats.luckPercentile, k.high);
    }
}

TEST(PlayerStatsTest, SpendingValueAndTierFrequenciesAgainstExpectation) {
    const Catalogue c = SmallCatalogue();
    DropHistory::KnifeStreak streak{7, true};
    std::vector<DropHistory::OpeningGroup> groups = {
        Drops(1, 6, 2),
        Drops(3, 4, 0),
        // A container the catalogue no longer has: counted, but it has no odds to compare with.
        {"case:GONE", "weapon:1", -1, 2, 4},
    };
    // Of the ten case:C opened, the shop sold three at 3 each; the rest came free. A box bought and not
    // opened yet counts in the total only.
    PlayerStats stats = BuildPlayerStats(groups, streak, c, {{"case:C", 9}, {"box:B", 5}});
    EXPECT_EQ(stats.openings, 12);
    EXPECT_DOUBLE_EQ(stats.spent, 14);
    EXPECT_DOUBLE_EQ(stats.received, 16);
    EXPECT_EQ(stats.knife.openingsSince, 7);
    ASSERT_EQ(stats.containers.size(), 2u);
    EXPECT_EQ(stats.containers[0].container, "case:C");
    EXPECT_EQ(stats.containers[0].openings, 10);
    EXPECT_DOUBLE_EQ(stats.containers[0].spent, 9);
    EXPECT_DOUBLE_EQ(stats.containers[1].spent, 0);
    EXPECT_EQ(stats.containers[1].openings, 2);
    EXPECT_DOUBLE_EQ(stats.containers[1].received, 4);

    ASSERT_EQ(stats.tiers.size(), 2u);
    EXPECT_EQ(stats.tiers[0].tier, &c.rarities.rarities[0]);
    EXPECT_EQ(stats.tiers[0].observed, 6);
    EXPECT_NEAR(stats.tiers[0].expected, 10 * 0.48 / kTotal, 1e-9);
    EXPECT_EQ(stats.tiers[1].observed, 4);
    EXPECT_NEAR(stats.tiers[1].expected, 10 * 0.2 / kTotal, 1e-9);
}

TEST(PlayerStatsTest, NoOpeningsGiveNoLuckAndNoBars) {
    PlayerStats stats = BuildPlayerStats({}, {}, SmallCatalogue());
    EXPECT_EQ(stats.openings, 0);
    EXPECT_FALSE(stats.luckPercentile);
    EXPECT_TRUE(stats.tiers.empty());
    EXPECT_TRUE(stats.containers.empty());
}

} // namespace
