/*
 * Checks how a drop is drawn from cases, boxes, gifts, fragment cases and skin creation. Most
 * tests build a DropTable from small hand-made lists and feed Draw a ScriptedRolls, whose numbers
 * are used in order: the tier roll, the pick inside the tier, then a check roll if the pick is
 * StatTrak. The recorded requests in `asked` show which ranges were rolled, so the order of the
 * steps is tested along with the result. DropOdds gives the exact chances for the same table, and
 * the last tests compare many seeded draws with them.
 */
#include "game/data/DataBaseHandler.h"
#include "game/opening/DropOdds.h"
#include "game/opening/DropTable.h"
#include "support/LogCapture.h"
#include "support/RollFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

// Four tiers, most common first. Each column reads them differently:
//            case  box  sticker  fragment
//   COMMON   100   100   100      100
//   RARE      20    50    40       30
//   EPIC       5    10    2.5      -1
//   KNIFE      1    -1    0.5      10
std::vector<Rarity> FourTiers(bool rareLeftOutOfCases = false) {
    // The four numbers follow the columns above: case, box, sticker, fragment. A limit of -1 takes
    // the tier out of that column only, so the flag removes RARE from cases and leaves the other
    // three columns as they are.
    return {Tier("COMMON", 100, 100, 100, 100), Tier("RARE", rareLeftOutOfCases ? -1 : 20, 50, 40, 30),
            Tier("EPIC", 5, 10, 2.5f, -1), Tier("KNIFE", 1, -1, 0.5f, 10)};
}

// One item per tier and container, so the drop names the tier that was chosen.
struct OneOfEach {
    // Draws return pointers to the elements of these vectors, so they have to outlive the tables
    // built on them and must not grow afterwards.
    std::vector<Weapon> weapons;
    std::vector<Gift> gifts;
    OneOfEach() {
        // Ids run on across the tiers so that no two weapons share one: COMMON takes 1 to 4, RARE
        // 5 to 8, EPIC 9 to 12 and KNIFE 13 to 16.
        int id = 1;
        for (const char* t : {"COMMON", "RARE", "EPIC", "KNIFE"}) {
            weapons.push_back(Skin(id++, "C1", t));
            Weapon frag = Skin(id++, "F1", t);
            frag.isFragment = true;
            weapons.push_back(frag);
            weapons.push_back(BoxItem(id++, "B1", t));
            weapons.push_back(BoxItem(id++, "7B", t));
            // The tier name serves as the gift's own id as well as its rarity.
            gifts.push_back(GiftOf(t, t));
        }
    }
};

// Reads the tier back from the item itself, not from the gradient, so the two can be checked
// separately. A weapon without a case rarity falls back to its box rarity, and an empty drop gives
// a word that matches no expected tier.
std::string DrawnTier(const Drop& drop) {
    if (drop.gift) return drop.gift->rarityId;
    if (drop.weapon)
        return drop.weapon->rarityCaseId.empty() ? drop.weapon->rarityBoxId : drop.weapon->rarityCaseId;
    return "nothing";
}

TEST(DropRollTest, TierThresholdsAreCumulativeFromTheRarestEndPerColumn) {
    struct Case {
        DropKind kind;
        const char* id;
        bool rareLeftOutOfCases;
        int roll;
        const char* expected;
    };
    // A roll from 0 to 99 takes the rarest tier whose limit is above it. With limits 100, 20, 5, 1
    // a roll of 4 is not below 1 but is below 5, so it gives EPIC; the real chances are therefore
    // 80, 15, 4 and 1 in a hundred. The rows sit on both sides of the limits, where a wrong
    // comparison would show. Rolls are whole numbers, so a limit of 2.5 lets 0, 1 and 2 through.
    const Case cases[] = {
        // case column [100, 20, 5, 1]
        {DropKind::Case, "C1", false, 0, "KNIFE"},
        {DropKind::Case, "C1", false, 1, "EPIC"},
        {DropKind::Case, "C1", false, 4, "EPIC"},
        {DropKind::Case, "C1", false, 5, "RARE"},
        {DropKind::Case, "C1", false, 19, "RARE"},
        {DropKind::Case, "C1", false, 20, "COMMON"},
        {DropKind::Case, "C1", false, 99, "COMMON"},
        // the rare tier at -1 is removed: its rolls fall to the first tier
        {DropKind::Case, "C1", true, 4, "EPIC"},
        {DropKind::Case, "C1", true, 5, "COMMON"},
        {DropKind::Case, "C1", true, 19, "COMMON"},
        // an ordinary box reads chanceBox [100, 50, 10, -]
        {DropKind::Box, "B1", false, 0, "EPIC"},
        {DropKind::Box, "B1", false, 9, "EPIC"},
        {DropKind::Box, "B1", false, 10, "RARE"},
        {DropKind::Box, "B1", false, 49, "RARE"},
        {DropKind::Box, "B1", false, 50, "COMMON"},
        // "7B" reads chanceSticker [100, 40, 2.5, 0.5]: 0.5 acts as 1 and 2.5 as 3
        {DropKind::Box, "7B", false, 0, "KNIFE"},
        {DropKind::Box, "7B", false, 1, "EPIC"},
        {DropKind::Box, "7B", false, 2, "EPIC"},
        {DropKind::Box, "7B", false, 3, "RARE"},
        {DropKind::Box, "7B", false, 39, "RARE"},
        {DropKind::Box, "7B", false, 40, "COMMON"},
        // gifts read chanceSticker too
        {DropKind::Gift, "", false, 0, "KNIFE"},
        {DropKind::Gift, "", false, 2, "EPIC"},
        {DropKind::Gift, "", false, 3, "RARE"},
        {DropKind::Gift, "", false, 40, "COMMON"},
        // a fragment case reads chanceFragment [100, 30, -, 10]
        {DropKind::FragmentCase, "F1", false, 9, "KNIFE"},
        {DropKind::FragmentCase, "F1", false, 10, "RARE"},
        {DropKind::FragmentCase, "F1", false, 29, "RARE"},
        {DropKind::FragmentCase, "F1", false, 30, "COMMON"},
    };
    OneOfEach items;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " roll " + std::to_string(c.roll));
        const auto rarities = FourTiers(c.rareLeftOutOfCases);
        // ForCase serves both ordinary and fragment cases; the kind passed along decides which
        // column is read.
        DropTable table = c.kind == DropKind::Gift ? DropTable::ForGifts(items.gifts, rarities)
                          : c.kind == DropKind::Box
                              ? DropTable::ForBox(c.id, items.weapons, rarities)
                              : DropTable::ForCase(c.id, c.kind, items.weapons, rarities);
        // The second number is the pick. Each tier holds one item per container, so 0 is the one
        // valid index.
        ScriptedRolls rolls({c.roll, 0});
        Drop drop = table.Draw(rolls);
        EXPECT_EQ(DrawnTier(drop), c.expected);
        ASSERT_TRUE(drop.gradient);
        EXPECT_EQ(drop.gradient->chanceId, c.expected) << "the chosen tier's gradient";
        // Each pair is a lower bound and an upper bound that is not itself rolled: {0, 100} for
        // the tier and {0, 1} for a tier of one item. A wider second range would mean that items
        // of another container had got into the pool.
        EXPECT_EQ(rolls.asked, (std::vector<std::pair<int, int>>{{0, 100}, {0, 1}}))
            << "a roll, then the pick";
        // Gifts have no container id to compare, so they go through neither branch.
        if (c.kind == DropKind::Case || c.kind == DropKind::FragmentCase) {
            EXPECT_EQ(drop.weapon->caseId, c.id);
        } else if (c.kind == DropKind::Box) {
            EXPECT_EQ(drop.weapon->boxId, c.id);
        }
    }
}

// A StatTrak pick needs a further roll out of 100. Results 80 to 99 keep it, a chance of 0.2, and
// anything lower throws the whole attempt away, tier included.
TEST(DropRollTest, AStatTrakSkinStandsOnlyWhenItsCheckRollIsEightyOrMore) {
    const std::vector<Rarity> rarities = {Tier("ONLY", 100, 100, 100, 100)};
    const std::vector<Weapon> weapons = {Skin(1, "C1", "ONLY", true), Skin(2, "C1", "ONLY")};
    DropTable table = DropTable::ForCase("C1", DropKind::Case, weapons, rarities);

    // Tier roll 50, pick 0 (the StatTrak skin), check 80: just enough to keep it.
    ScriptedRolls stands({50, 0, 80});
    EXPECT_EQ(table.Draw(stands).weapon, &weapons[0]);
    // 79 is one short, so the draw restarts. The second attempt picks the plain skin, which has no
    // check, and that is why five requests are recorded and not six.
    ScriptedRolls redrawn({50, 0, 79, /* again from the tier roll */ 3, 1});
    EXPECT_EQ(table.Draw(redrawn).weapon, &weapons[1]);
    EXPECT_EQ(redrawn.asked,
              (std::vector<std::pair<int, int>>{{0, 100}, {0, 2}, {0, 100}, {0, 100}, {0, 2}}));

    // 0.5 x 0.2 against 0.5 x 1: one in six.
    auto odds = DropOdds::Of(table);
    ASSERT_EQ(odds.size(), 2u);
    // Each skin is picked half the time, so an attempt ends in a drop with chance 0.1 + 0.5 = 0.6.
    // Failed attempts are repeated, so the shares are divided by that sum: 0.1 / 0.6 and 0.5 /
    // 0.6.
    EXPECT_NEAR(odds[0].probability, 1.0 / 6.0, 1e-12);
    EXPECT_NEAR(odds[1].probability, 5.0 / 6.0, 1e-12);
}

TEST(DropRollTest, ACaseTierWithNoWeaponsIsRolledAgain) {
    std::vector<Weapon> weapons = {Skin(1, "C1", "COMMON"), Skin(2, "C1", "RARE"), Skin(3, "C1", "KNIFE"),
                                   Skin(4, "OTHER", "EPIC")}; // the epic tier is empty for C1
    const auto rarities = FourTiers();
    DropTable table = DropTable::ForCase("C1", DropKind::Case, weapons, rarities);
    EXPECT_TRUE(table.problems().empty()) << "an empty case tier is allowed";

    // Rolls 2 and 4 both land on EPIC, which has nothing in C1. Each is spent without a pick, then
    // 7 gives RARE and 0 picks its one skin. Nothing left over proves that an empty tier costs
    // exactly one roll.
    ScriptedRolls rolls({2, 4, 7, 0});
    EXPECT_EQ(table.Draw(rolls).weapon, &weapons[1]);
    EXPECT_EQ(rolls.left(), 0u);

    std::map<int, double> p;
    for (const DropChance& c : DropOdds::Of(table))
        p[c.weapon->id] = c.probability;
    EXPECT_EQ(p.count(4), 0u);
    // The four rolls that mean EPIC (1 to 4) never end in a drop, so the other 96 share the whole
    // chance: 80 for COMMON, 15 for RARE and 1 for KNIFE.
    EXPECT_NEAR(p[1], 80.0 / 96.0, 1e-12);
    EXPECT_NEAR(p[2], 15.0 / 96.0, 1e-12);
    EXPECT_NEAR(p[3], 1.0 / 96.0, 1e-12);
}

TEST(DropRollTest, GradientsFollowTheNamelessRules) {
    // The order matters here: X_NAME1 sits at index 2, where the loop below switches its case
    // limit on and off, and COMMON is first, the position the gradient search skips.
    std::vector<Rarity> rarities = {Tier("COMMON", 100, 100, 100, 100), Tier("RARE", 20, 50, 40, 30),
                                    Tier("X_NAME1", 1, -1, -1, -1), Tier("EPIC", 5, 10, 5, 5)};
    // Weapons 1 and 2 form the RARE pool of C1. Weapons 3 to 5 belong to no case and become the
    // creation pool of fragment 800, in this order, so picks 0, 1 and 2 give ids 3, 4 and 5.
    std::vector<Weapon> weapons = {Skin(1, "C1", "RARE"), Skin(2, "C1", "RARE"), Skin(3, "", "COMMON"),
                                   Skin(4, "", "EPIC"), Skin(5, "", "EPIC")};
    weapons[1].isNameless = true;
    for (int i = 2; i < 5; ++i)
        weapons[i].fragmentId = 800;
    weapons[4].isNameless = true;
    struct Case {
        const char* name;
        bool nameTierInCases;
        DropKind kind;
        std::vector<int> draws;
        int expectedWeapon;
        const char* expectedGradient; // null: left as it was
    };
    // Case rows script a tier roll and a pick, while creation rows script a pick alone. Roll 10
    // gives RARE whether or not X_NAME1 has a case limit, so only the gradient can differ between
    // the second and third rows.
    const Case cases[] = {
        {"plain case drop: its tier", true, DropKind::Case, {10, 0}, 1, "RARE"},
        {"nameless case drop: the NAME1 tier", true, DropKind::Case, {10, 1}, 2, "X_NAME1"},
        {"nameless, NAME1 not a case tier: unchanged", false, DropKind::Case, {10, 1}, 2, nullptr},
        {"creation: the tier named by rarityCaseId", true, DropKind::SkinCreation, {1}, 4, "EPIC"},
        {"creation: nameless takes NAME1", true, DropKind::SkinCreation, {2}, 5, "X_NAME1"},
        {"creation: the first tier is never examined", true, DropKind::SkinCreation, {0}, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the table is built, since the tiers of a column are chosen from these limits.
        rarities[2].chanceCase = c.nameTierInCases ? 1 : -1;
        DropTable table = c.kind == DropKind::SkinCreation
                              ? DropTable::ForSkinCreation("800", weapons, rarities)
                              : DropTable::ForCase("C1", c.kind, weapons, rarities);
        ScriptedRolls rolls(c.draws);
        Drop drop = table.Draw(rolls);
        ASSERT_TRUE(drop.weapon);
        EXPECT_EQ(drop.weapon->id, c.expectedWeapon);
        // A null expectation is a real check: the drop must carry no gradient at all, although it
        // does carry a weapon.
        if (c.expectedGradient) {
            ASSERT_TRUE(drop.gradient);
            EXPECT_EQ(drop.gradient->chanceId, c.expectedGradient);
        } else {
            EXPECT_EQ(drop.gradient, nullptr);
        }
    }

    // A case never looks at the first of its tiers for the nameless gradient, even when it is the NAME1 one.
    const std::vector<Rarity> name1First = {Tier("X_NAME1", 100, 100, 100, 100),
                                            Tier("RARE", 50, 50, 50, 50)};
    // Limits are 100 and 50, so roll 10 gives RARE and pick 1 the nameless weapon 2. Its NAME1
    // tier exists and is usable, but stands at index 0.
    DropTable table = DropTable::ForCase("C1", DropKind::Case, weapons, name1First);
    ScriptedRolls rolls({10, 1});
    Drop drop = table.Draw(rolls);
    ASSERT_TRUE(drop.weapon);
    EXPECT_EQ(drop.weapon->id, 2);
    EXPECT_EQ(drop.gradient, nullptr) << "the gradient is left as it was";
}

// Skin creation ignores tier limits: each skin made from the fragment has an equal share of the
// pick, whatever its rarity. The StatTrak check still applies.
TEST(DropRollTest, SkinCreationDrawsFromOnePoolWithoutATierRoll) {
    const auto rarities = FourTiers();
    std::vector<Weapon> weapons = {Skin(1, "", "RARE"), Skin(2, "", "EPIC", true), Skin(3, "", "KNIFE")};
    for (auto& w : weapons)
        w.fragmentId = 801;
    // Moves the third skin to another fragment, so the pool for 801 holds two and the recorded
    // pick range is {0, 2}.
    weapons[2].fragmentId = 802;
    DropTable table = DropTable::ForSkinCreation("801", weapons, rarities);
    // StatTrak retry picks again from the same pool.
    ScriptedRolls rolls({1, 12, 0});
    EXPECT_EQ(table.Draw(rolls).weapon, &weapons[0]);
    EXPECT_EQ(rolls.asked, (std::vector<std::pair<int, int>>{{0, 2}, {0, 100}, {0, 2}}));
    auto odds = DropOdds::Of(table);
    ASSERT_EQ(odds.size(), 2u);
    // The StatTrak skin comes second: 0.5 x 0.2 = 0.1 out of the 0.6 that ends in a drop.
    EXPECT_NEAR(odds[1].probability, 0.1 / 0.6, 1e-12);
    // Ids are compared as text. "0801" has the same numeric value but matches no skin, which
    // leaves an empty pool and one reported problem.
    EXPECT_TRUE(DropTable::ForSkinCreation("0801", weapons, rarities).problems().size() == 1u)
        << "only the plain id text names the fragment";
}

TEST(DropRollTest, TheBoxLogsOneDiagnosticLinePerAttempt) {
    const auto rarities = FourTiers();
    std::vector<Weapon> weapons = {BoxItem(1, "7B", "COMMON"), BoxItem(2, "7B", "RARE")};
    weapons[1].isStatTrack = true;
    DropTable table = DropTable::ForBox("7B", weapons, rarities);
    LogCapture log;
    // Box "7B" uses the sticker limits, so 10 is below 40 and gives RARE. Its one item is StatTrak
    // and fails on 5, then 60 gives COMMON. The failed attempt must leave its line as well.
    ScriptedRolls rolls({10, 0, 5, /* again */ 60, 0});
    EXPECT_EQ(table.Draw(rolls, true).weapon, &weapons[0]);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Box 7B: 4 tiers, roll 10, tier RARE",
                                                   "Box 7B: 4 tiers, roll 60, tier COMMON"}));
}

TEST(DropRollTest, BrokenCatalogueLimitsGiveNoDropWithoutHanging) {
    const auto rarities = FourTiers();
    // Only the box column is emptied, so the failure comes from the column being read and not from
    // a missing rarity list.
    std::vector<Rarity> noBoxTiers = rarities;
    for (auto& r : noBoxTiers)
        r.chanceBox = -1;
    const std::vector<Weapon> weapons = {Skin(1, "C1", "COMMON"), BoxItem(2, "B1", "COMMON")};
    const std::vector<Gift> noGifts;
    struct Case {
        const char* name;
        DropTable table;
        const char* logged;
    };
    // Each table is unable to drop for a different reason, and the text in the last field is the
    // part of the problem message that tells the reasons apart.
    const Case cases[] = {
        {"a case with no weapons at all", DropTable::ForCase("EMPTY", DropKind::Case, weapons, rarities),
         "no tier it can choose has anything to drop"},
        {"a column with no usable tier", DropTable::ForBox("B1", weapons, noBoxTiers), "no rarity tier"},
        {"a fragment no skin is made from", DropTable::ForSkinCreation("803", weapons, rarities), "no skin"},
        {"an empty gift list", DropTable::ForGifts(noGifts, rarities),
         "no tier it can choose has anything to drop"},
        {"an empty rarity list", DropTable::ForCase("C1", DropKind::Case, weapons, {}), "no rarity tier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.table.CanDrop());
        EXPECT_FALSE(c.table.problems().empty());
        bool mentioned = false;
        // A table may report several problems, so it is enough that one of them holds the text.
        for (const auto& p : c.table.problems())
            mentioned |= p.find(c.logged) != std::string::npos;
        EXPECT_TRUE(mentioned) << c.table.problems().front();
        // The script is empty because Draw has to return before asking for a roll.
        ScriptedRolls none({});
        EXPECT_FALSE(c.table.Draw(none));
        EXPECT_TRUE(none.asked.empty()) << "nothing is drawn when nothing can drop";
        EXPECT_TRUE(DropOdds::Of(c.table).empty());
    }

    // A pool that can drop, but whose every check fails, stops after a bounded number of attempts.
    const std::vector<Weapon> statTrakOnly = {Skin(1, "C1", "COMMON", true)};
    DropTable table =
        DropTable::ForCase("C1", DropKind::Case, statTrakOnly, {Tier("COMMON", 100, 100, 100, 100)});
    LowestRolls lowest;
    LogCapture log;
    EXPECT_FALSE(table.Draw(lowest));
    EXPECT_EQ(lowest.calls, 3L * DropTable::kMaxAttempts) << "roll, pick and check per attempt";
    // Giving up is logged once at the end, not once per attempt.
    EXPECT_EQ(log.Count("no drop after"), 1);
}

TEST(DropRollTest, ABoxTierWithNothingInItIsReportedAndRolledAgain) {
    const auto rarities = FourTiers();
    const std::vector<Weapon> weapons = {BoxItem(1, "B1", "COMMON"), BoxItem(2, "B1", "RARE")};
    DropTable table = DropTable::ForBox("B1", weapons, rarities);
    EXPECT_TRUE(table.CanDrop());
    // Unlike a case, a box reports an empty tier as a catalogue problem. There is just one, for
    // EPIC: KNIFE is at -1 in the box column, so it is not a tier of this box.
    ASSERT_EQ(table.problems().size(), 1u);
    EXPECT_NE(table.problems()[0].find("\"EPIC\""), std::string::npos);
    LogCapture log;
    table.LogProblems();
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Box \"B1\""), std::string::npos) << log.errors[0];
    // Roll 3 falls on the empty EPIC tier and is repeated; 30 is below 50 and gives RARE.
    ScriptedRolls rolls({3, 30, 0});
    EXPECT_EQ(table.Draw(rolls).weapon, &weapons[1]);
}

// Pearson's chi-square of seeded draws against the exact odds, at a one-in-a-thousand level; drops expected
// fewer than five times are pooled into one cell.
void ExpectDrawsMatchOdds(const DropTable& table, int draws, std::uint64_t seed) {
    const auto odds = DropOdds::Of(table);
    ASSERT_FALSE(odds.empty());
    // Keyed by the address of the item, so weapons and gifts can share one map.
    std::map<const void*, int> counts;
    // Seeding before the first draw makes the sequence the same in each run, so the result is
    // repeatable and does not depend on which tests ran earlier.
    engine::Random::InitState(seed);
    for (int i = 0; i < draws; ++i) {
        Drop d = table.Draw(EngineRollSource::Instance());
        ASSERT_TRUE(d);
        ++counts[d.weapon ? static_cast<const void*>(d.weapon) : d.gift];
    }
    double chi2 = 0, total = 0, pooledExpected = 0, pooledCount = 0;
    int cells = 0;
    for (const DropChance& o : odds) {
        const void* key = o.weapon ? static_cast<const void*>(o.weapon) : o.gift;
        double expected = o.probability * draws;
        total += o.probability;
        // Chi-square is unreliable for cells with very small expected counts, so these are added
        // up and judged as one cell after the loop.
        if (expected < 5) {
            pooledExpected += expected;
            pooledCount += counts[key];
        } else {
            chi2 += std::pow(counts[key] - expected, 2) / expected;
            ++cells;
        }
        // Removes each drop the odds know about. What is left at the end came out of a draw
        // without being listed.
        counts.erase(key);
    }
    if (pooledExpected > 0) {
        chi2 += std::pow(pooledCount - pooledExpected, 2) / pooledExpected;
        ++cells;
    }
    EXPECT_TRUE(counts.empty()) << "a drop the odds do not list came out";
    EXPECT_NEAR(total, 1.0, 1e-12);
    // With a single cell there are no degrees of freedom, and the formula below would divide by
    // zero.
    if (cells < 2) return;
    const double df = cells - 1;
    const double z = 3.09; // one-sided 0.001
    // The Wilson-Hilferty approximation of the chi-square limit, which avoids a table of values.
    // For df 4 it gives about 18.7, where the exact figure is about 18.5.
    const double critical = df * std::pow(1 - 2 / (9 * df) + z * std::sqrt(2 / (9 * df)), 3);
    EXPECT_LT(chi2, critical) << "df " << df;
}

TEST(DropRollTest, SeededDrawsMatchTheExactOdds) {
    const auto rarities = FourTiers();
    // Mixes the things that bend the odds: uneven tiers, StatTrak checks and an empty tier. The
    // least likely drop is weapon 7, with 0.01 x 0.5 x 0.2 = 0.001 out of about 0.683 per attempt.
    // That is still some 59 expected in 40000 draws, so no cell has to be pooled.
    std::vector<Weapon> weapons = {Skin(1, "C1", "COMMON"),     Skin(2, "C1", "COMMON", true),
                                   Skin(3, "C1", "COMMON"),     Skin(4, "C1", "RARE"),
                                   Skin(5, "C1", "RARE", true), Skin(6, "C1", "KNIFE"),
                                   Skin(7, "C1", "KNIFE", true)}; // EPIC is empty and redrawn
    weapons[1].isNameless = true;
    std::vector<Gift> gifts = {GiftOf("a", "COMMON"), GiftOf("b", "COMMON"), GiftOf("c", "RARE"),
                               GiftOf("d", "EPIC"), GiftOf("e", "KNIFE")};
    struct Case {
        const char* name;
        DropTable table;
    };
    const Case cases[] = {
        {"case", DropTable::ForCase("C1", DropKind::Case, weapons, rarities)},
        {"gifts", DropTable::ForGifts(gifts, rarities)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDrawsMatchOdds(c.table, 40000, 20261223);
    }
}

// Every container of the shipped catalogue rolls as its exact odds say.
TEST(DropRollTest, TheShippedContainersRollAsTheirOddsSay) {
    namespace fs = std::filesystem;
    if (!fs::exists(fs::path(IV_SOURCE_DIR) / "assets" / "Database" / "WeaponData.json"))
        GTEST_SKIP() << "no authored catalogue yet";
    // The loader asks for paths without an extension, so the reader adds the folder and ".json". A
    // file that cannot be opened is passed on as nullopt.
    const Catalogue c = DataBaseHandler::Load([](const std::string& path) -> std::optional<std::string> {
        std::ifstream in(fs::path(IV_SOURCE_DIR) / "assets" / (path + ".json"), std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    });
    const auto& weapons = c.weapons.weapons;
    const auto& rarities = c.rarities.rarities;
    // The tables draw items that live in the catalogue, so `c` has to stay alive until the loop
    // below is done. The names are there to identify a failing container.
    std::vector<std::pair<std::string, DropTable>> tables;
    for (const Case& cs : c.cases.cases) {
        DropKind kind =
            DropTable::IsFragmentCase(cs.caseId, weapons) ? DropKind::FragmentCase : DropKind::Case;
        tables.emplace_back("case " + cs.caseId, DropTable::ForCase(cs.caseId, kind, weapons, rarities));
    }
    for (const Box& b : c.boxes.boxes)
        tables.emplace_back("box " + b.boxId, DropTable::ForBox(b.boxId, weapons, rarities));
    tables.emplace_back("gifts", DropTable::ForGifts(c.gifts.gifts, rarities));
    // A fragment is itself a weapon entry, and its id written as text is what the skins made from
    // it are looked up by.
    for (const Weapon& w : weapons)
        if (w.isFragment)
            tables.emplace_back("fragment " + std::to_string(w.id),
                                DropTable::ForSkinCreation(std::to_string(w.id), weapons, rarities));
    ASSERT_FALSE(tables.empty());
    for (const auto& [name, table] : tables) {
        SCOPED_TRACE(name);
        // Each container starts from the same seed, so adding or removing one does not change the
        // draws of the others. A container that can drop nothing fails here too, because its odds
        // are empty.
        ExpectDrawsMatchOdds(table, 20000, 4242);
    }
}
} // namespace
