#include "game/stats/OddsSheet.h"

#include "game/opening/DropOdds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

Weapon Skin(int id, const char* name, const char* tier, float price, bool statTrak = false) {
    Weapon w;
    w.id = id;
    w.weaponName = name;
    w.caseId = "C";
    w.rarityCaseId = tier;
    w.price = price;
    w.isStatTrack = statTrak;
    return w;
}

// A case of two tiers: the common one takes 80 rolls in 100 and holds a skin with its StatTrak twin, the
// rare one takes 20 and holds one skin that cannot be sold.
Catalogue SmallCatalogue() {
    Catalogue c;
    Rarity common, rare;
    common.chanceId = "A";
    common.chanceCase = 0;
    rare.chanceId = "B";
    rare.chanceCase = 20;
    c.rarities.rarities = {common, rare};
    c.weapons.weapons = {Skin(1, "Plain", "A", 2), Skin(2, "Plain ST", "A", 5, true),
                         Skin(3, "Rare", "B", -1)};
    Case k;
    k.caseId = "C";
    k.price = 3;
    c.cases.cases = {k};
    return c;
}

TEST(OddsSheetTest, EveryDropWithItsExactChanceTheStatTrakApartAndTheValueAgainstThePrice) {
    const Catalogue c = SmallCatalogue();
    OddsSheet sheet = BuildOddsSheet(SimulatorType::Case, "C", c);
    ASSERT_EQ(sheet.rows.size(), 3u);
    // Per attempt: 0.4 plain, 0.4 x 0.2 StatTrak that survives its check, 0.2 rare; the rest is drawn again.
    const double total = 0.4 + 0.08 + 0.2;
    EXPECT_EQ(sheet.rows[0].name(), "Plain");
    EXPECT_NEAR(sheet.rows[0].probability, 0.4 / total, 1e-12);
    EXPECT_TRUE(sheet.rows[1].statTrak);
    EXPECT_NEAR(sheet.rows[1].probability, 0.08 / total, 1e-12);
    EXPECT_EQ(sheet.rows[2].tier, &c.rarities.rarities[1]);
    EXPECT_NEAR(sheet.rows[2].probability, 0.2 / total, 1e-12);
    EXPECT_EQ(sheet.rows[2].value, 0.0) << "an unsellable drop is worth nothing";
    EXPECT_NEAR(sheet.total(), 1.0, 1e-12);
    EXPECT_NEAR(sheet.expectedValue, (0.4 * 2 + 0.08 * 5) / total, 1e-12);
    ASSERT_TRUE(sheet.price);
    EXPECT_EQ(*sheet.price, 3.0);

    // Nothing to open, nothing to show; a gift or fragment trade has no price.
    EXPECT_TRUE(BuildOddsSheet(SimulatorType::Case, "nothing", c).rows.empty());
    EXPECT_FALSE(BuildOddsSheet(SimulatorType::Gift, "", c).price);
}

// Against the shipped catalogue: the sheet of every container agrees with the calculator the driver's
// `odds` prints, and its expected value with the one the catalogue check uses.
TEST(OddsSheetTest, TheShippedContainersAgreeWithTheOddsCalculator) {
    const std::filesystem::path database = std::filesystem::path(IV_SOURCE_DIR) / "assets" / "Database";
    DataBaseHandler::InitFrom(database);
    const Catalogue& c = DataBaseHandler::All();
    std::vector<std::pair<SimulatorType, std::string>> containers = {{SimulatorType::Gift, ""}};
    for (const Case& k : c.cases.cases)
        containers.emplace_back(SimulatorType::Case, k.caseId);
    for (const Box& b : c.boxes.boxes)
        containers.emplace_back(SimulatorType::Box, b.boxId);
    ASSERT_GT(containers.size(), 3u);
    for (const auto& [type, id] : containers) {
        SCOPED_TRACE(id);
        OddsSheet sheet = BuildOddsSheet(type, id, c);
        std::optional<DropTable> table = ContainerTable(type, id, c);
        ASSERT_TRUE(table);
        if (!table->CanDrop()) {
            EXPECT_TRUE(sheet.rows.empty());
            continue;
        }
        std::map<const void*, double> expected;
        for (const DropChance& d : DropOdds::Of(*table))
            expected[d.weapon ? static_cast<const void*>(d.weapon) : d.gift] += d.probability;
        ASSERT_EQ(sheet.rows.size(), expected.size());
        for (const OddsRow& r : sheet.rows)
            EXPECT_NEAR(r.probability, (expected[r.weapon ? static_cast<const void*>(r.weapon) : r.gift]),
                        1e-12);
        EXPECT_NEAR(sheet.total(), 1.0, 1e-9);
        if (type != SimulatorType::Gift) {
            EXPECT_NEAR(sheet.expectedValue, DropOdds::ExpectedPrice(*table), 1e-6);
        }
    }
}

} // namespace
