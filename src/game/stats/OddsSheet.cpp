/*
 * Works out what a container can drop and what one opening is worth on average. ContainerTable
 * picks the drop table for the container type, BuildOddsSheet flattens its chances into one row
 * per record, and the expected value is summed once the rows are complete. Rows point at weapon,
 * gift and tier records instead of copying them, so those records must outlive the sheet.
 */
#include "game/stats/OddsSheet.h"
#include "game/common/LocalName.h"

#include "game/opening/DropOdds.h"

#include <unordered_map>

std::string OddsRow::name() const {
    if (weapon) return WeaponName(*weapon);
    if (gift) return GiftName(*gift);
    return {};
}

double OddsSheet::total() const {
    double sum = 0;
    for (const OddsRow& r : rows)
        sum += r.probability;
    return sum;
}

std::optional<DropTable> ContainerTable(SimulatorType type, const std::string& id, const Catalogue& c) {
    const auto& weapons = c.weapons.weapons;
    const auto& rarities = c.rarities.rarities;
    switch (type) {
    case SimulatorType::Case:
        // A fragment case shares the Case type; its kind is found from the weapons listed for that
        // id.
        return DropTable::ForCase(
            id, DropTable::IsFragmentCase(id, weapons) ? DropKind::FragmentCase : DropKind::Case, weapons,
            rarities);
    case SimulatorType::Box:
        return DropTable::ForBox(id, weapons, rarities);
    case SimulatorType::Gift:
        return DropTable::ForGifts(c.gifts.gifts, rarities);
    case SimulatorType::Fragment:
        return DropTable::ForSkinCreation(id, weapons, rarities);
    }
    // Reached when the type holds a value outside the four cases.
    return std::nullopt;
}

OddsSheet BuildOddsSheet(SimulatorType type, const std::string& id, const Catalogue& catalogue) {
    OddsSheet sheet;
    std::optional<DropTable> table = ContainerTable(type, id, catalogue);
    if (!table) return sheet;
    // A record that drops from two tiers is one row with both chances.
    std::unordered_map<const void*, std::size_t> rowOf;
    for (const DropChance& c : DropOdds::Of(*table)) {
        const void* record = c.weapon ? static_cast<const void*>(c.weapon) : static_cast<const void*>(c.gift);
        // The current row count is the index the new row will get, so it is taken before the push.
        // Chances of 0.02 and 0.03 for one record end as a single row of 0.05, which keeps the
        // tier met first.
        auto [it, added] = rowOf.try_emplace(record, sheet.rows.size());
        if (!added) {
            sheet.rows[it->second].probability += c.probability;
            continue;
        }
        OddsRow row;
        row.weapon = c.weapon;
        row.gift = c.gift;
        row.tier = c.tier;
        row.probability = c.probability;
        row.statTrak = c.weapon && c.weapon->isStatTrack;
        const float price = c.weapon ? c.weapon->price : c.gift ? c.gift->price : 0.0f;
        row.value = price > 0 ? price : 0.0;
        sheet.rows.push_back(row);
    }
    // Rows of 0.9 at value 1 and 0.1 at value 20 give 0.9 + 2 = 2.9.
    for (const OddsRow& r : sheet.rows)
        sheet.expectedValue += r.probability * r.value;
    if (type == SimulatorType::Case)
        for (const Case& k : catalogue.cases.cases)
            if (k.caseId == id) {
                sheet.price = k.price;
                break;
            }
    if (type == SimulatorType::Box)
        for (const Box& b : catalogue.boxes.boxes)
            if (b.boxId == id) {
                sheet.price = b.price;
                break;
            }
    return sheet;
}
