/*
 * Runs a set of checks over the loaded catalogue and gathers one plain sentence for each thing
 * found. The checks read the catalogue without changing it and append to one shared vector, so a
 * finding in one check does not keep the next from running, and the messages come out in the order
 * Validate calls the checks, after the problems noted at load time. For drops, a DropTable is
 * built for each container and its own list of problems is turned into messages. RunCatalogueCheck
 * wraps this for the command line: it sets up the data, adds the progression findings, prints
 * everything and turns the result into an exit code.
 */
#include "game/CatalogueValidator.h"

#include "engine/core/Resources.h"
#include "game/ProgressionCheck.h"
#include "game/data/CatalogueLookup.h"
#include "game/opening/DropOdds.h"
#include "game/opening/DropTable.h"
#include "game/opening/OpeningTunables.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <set>

namespace {

// The marks keep an empty id visible in a message, as a bare pair of quotes rather than a gap.
std::string Quote(const std::string& text) {
    return "\"" + text + "\"";
}

// Rounds to two decimals, so 0.456 becomes 0.46. Values that are not finite come out as words such
// as nan or inf, which CheckPrices relies on for its message. snprintf cuts a very long number to
// 31 characters instead of running past the buffer.
std::string Money(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    return buf;
}

// A column counts as filled as soon as one tier holds something other than exactly -1, so the
// values -1, -1, 0 pass because of the 0. With no tiers at all, every column listed here is
// reported.
void CheckColumns(const Catalogue& c, std::vector<std::string>& out) {
    struct Column {
        const char* name;
        // A pointer to member, so one loop can read a different field of the same Rarity on each
        // pass. A new chance column needs only another row in the table below.
        float Rarity::*field;
    };
    const Column columns[] = {{"chanceCase", &Rarity::chanceCase},
                              {"chanceBox", &Rarity::chanceBox},
                              {"chanceSticker", &Rarity::chanceSticker},
                              {"chanceFragment", &Rarity::chanceFragment}};
    for (const Column& col : columns) {
        bool any = false;
        for (const Rarity& r : c.rarities.rarities)
            any |= r.*col.field != -1.0f;
        if (!any) out.push_back(std::string("Rarity column ") + col.name + " has no tier that is not -1");
    }
}

// A price the shop charges or the game pays: a negative one would pay the player for a purchase.
void CheckPrices(const Catalogue& c, std::vector<std::string>& out) {
    // The finite test has to come first: NaN compares false with everything, so the test for a
    // negative price alone would let it through. A price of 0 passes.
    auto check = [&](const std::string& who, float price) {
        if (!std::isfinite(price))
            out.push_back(who + " has the price " + Money(price) + ", which is not a number of coins");
        else if (price < 0)
            out.push_back(who + " has the negative price " + Money(price));
    };
    for (const Case& cs : c.cases.cases)
        check("Case " + Quote(cs.caseId), cs.price);
    for (const Box& b : c.boxes.boxes)
        check("Box " + Quote(b.boxId), b.price);
    // Gifts are told apart by their index, since the name alone need not be unique.
    for (std::size_t i = 0; i < c.gifts.gifts.size(); ++i)
        check("Gift " + std::to_string(i) + " (" + c.gifts.gifts[i].giftName + ")", c.gifts.gifts[i].price);
    // -1 marks a weapon that cannot be sold.
    for (const Weapon& w : c.weapons.weapons)
        if (!std::isfinite(w.price) || (w.price < 0 && w.price != -1.0f))
            out.push_back("Weapon " + std::to_string(w.id) + " has the price " + Money(w.price) +
                          " (a price is 0 or more, or -1 for a weapon that cannot be sold)");
}

// Builds the table for each way of opening something and reports what stands in its way: cases,
// boxes, the gift roll, then skin creation. Cases also get two checks of their own, on the
// nameless gradient and on the expected value against the price.
void CheckContainers(const Catalogue& c, const CatalogueValidator::Options& options,
                     std::vector<std::string>& out) {
    const auto& weapons = c.weapons.weapons;
    const auto& rarities = c.rarities.rarities;
    for (const Case& cs : c.cases.cases) {
        // Whether a case holds fragments is worked out from the weapons, not stored on the case,
        // and it decides which kind of table is built. The later steps for this case depend on it
        // too.
        bool fragmentCase = DropTable::IsFragmentCase(cs.caseId, weapons);
        DropTable table = DropTable::ForCase(
            cs.caseId, fragmentCase ? DropKind::FragmentCase : DropKind::Case, weapons, rarities);
        // An ordinary case that can drop something keeps its table's problems to itself; they are
        // listed only when nothing can drop. A fragment case has them listed either way.
        if (fragmentCase || !table.CanDrop())
            for (const std::string& p : table.problems())
                out.push_back("Case " + Quote(cs.caseId) + ": " + p);
        // A nameless drop takes its gradient from a NAME1 tier among the case's tiers after the first.
        if (!fragmentCase && !table.namelessGradient()) {
            // Holds the weapons already reported for this case, so one that appears in several
            // odds entries gives a single message. It starts empty for the next case, where the
            // same weapon is reported again.
            std::set<int> told;
            for (const DropChance& chance : DropOdds::Of(table)) {
                // The order of the tests matters: the null check guards the reads after it, and
                // the id goes into the set only for a nameless weapon.
                if (chance.weapon && chance.weapon->isNameless && told.insert(chance.weapon->id).second) {
                    out.push_back("Case " + Quote(cs.caseId) + ": the nameless weapon " +
                                  std::to_string(chance.weapon->id) +
                                  " would keep the cell's old gradient; no case tier after the first has a "
                                  "chanceId containing \"NAME1\"");
                }
            }
        }
        // Free cases are skipped, which also keeps the division below away from zero, and a case
        // with no possible drop has no value to compare. With the default limits, a case priced
        // 200 whose expected drop is 90 has a share of 0.45; that is below 0.5, so the message
        // gives 45.00% against a wanted 50.00% to 90.00%. A share equal to either limit passes.
        if (cs.price > 0 && table.CanDrop()) {
            double ev = DropOdds::ExpectedPrice(table);
            double share = ev / cs.price;
            if (share < options.minExpectedShare || share > options.maxExpectedShare) {
                out.push_back("Case " + Quote(cs.caseId) + ": the expected drop is worth " + Money(ev) +
                              ", " + Money(share * 100) + "% of its price " + Money(cs.price) + " (wanted " +
                              Money(options.minExpectedShare * 100) + "% to " +
                              Money(options.maxExpectedShare * 100) + "%)");
            }
        }
    }
    // Unlike ordinary cases, boxes have their table's problems listed even when something can
    // still drop.
    for (const Box& b : c.boxes.boxes) {
        DropTable table = DropTable::ForBox(b.boxId, weapons, rarities);
        for (const std::string& p : table.problems())
            out.push_back("Box " + Quote(b.boxId) + ": " + p);
    }
    // All gifts share one roll, so there is one table for the whole list rather than one per
    // record.
    DropTable gifts = DropTable::ForGifts(c.gifts.gifts, rarities);
    for (const std::string& p : gifts.problems())
        out.push_back("Gift roll: " + p);
    // Each fragment record is the start of its own skin creation roll, which takes the weapon's id
    // as text.
    for (const Weapon& w : weapons) {
        if (!w.isFragment) continue;
        DropTable table = DropTable::ForSkinCreation(std::to_string(w.id), weapons, rarities);
        for (const std::string& p : table.problems())
            out.push_back("Skin creation from fragment " + std::to_string(w.id) + ": " + p);
    }
}

void CheckIdentifiers(const Catalogue& c, std::vector<std::string>& out) {
    // Two sets give one message per repeated id however many records share it. For ids 7, 7, 7 the
    // first goes into seen, the second fails there but enters reported and is told, and the third
    // fails in both.
    std::set<int> seen, reported;
    for (const Weapon& w : c.weapons.weapons)
        if (!seen.insert(w.id).second && reported.insert(w.id).second)
            out.push_back("Weapon id " + std::to_string(w.id) + " is used by more than one record");

    // Indexed by id - 798 in the loop below, so 798 is uncommon and 803 is nameless. The list and
    // the loop's bounds have to change together.
    const char* kinds[] = {"uncommon", "rare", "epic", "legendary", "arcane", "nameless"};
    for (int id = 798; id <= 803; ++id) {
        const Weapon* w = FindWeaponById(id, c.weapons.weapons);
        if (!w)
            out.push_back("Weapon " + std::to_string(id) + " (the " + kinds[id - 798] +
                          " fragment) is missing");
        else if (!w->isFragment)
            out.push_back("Weapon " + std::to_string(id) + " must be a fragment record");
    }
    // Lookups take the first record of an id, so a second one could never be bought or opened.
    auto repeated = [&](const char* what, auto& records, auto idOf) {
        // Local to each call, so a case and a box may share an id without being reported; only
        // repeats within one kind count.
        std::set<std::string> ids, told;
        for (const auto& r : records) {
            const std::string& id = idOf(r);
            if (!ids.insert(id).second && told.insert(id).second)
                out.push_back(std::string(what) + " id " + Quote(id) + " is used by more than one record");
        }
    };
    // The return type is spelled out because a lambda would otherwise return a copy of the string
    // for every record.
    repeated("Case", c.cases.cases, [](const Case& r) -> const std::string& { return r.caseId; });
    repeated("Box", c.boxes.boxes, [](const Box& r) -> const std::string& { return r.boxId; });
    repeated("Collection", c.collections.collections,
             [](const Collection& r) -> const std::string& { return r.collectionId; });
    repeated("Rarity", c.rarities.rarities, [](const Rarity& r) -> const std::string& { return r.chanceId; });

    // These ids are fixed in the code. CheckReferences starts from what the records name, so it
    // would miss the absence of one that no record mentions.
    if (!FindBox(kStickerBoxId, c.boxes.boxes))
        out.push_back("Box \"" + std::string(kStickerBoxId) + "\" is missing");
    for (const char* id : {"NAM", "REW", "KITSU"})
        if (!FindCollection(id, c.collections.collections))
            out.push_back("Collection " + Quote(id) + " is missing");
    if (!FindRarity("CASE4", c.rarities.rarities)) out.push_back("Rarity tier \"CASE4\" is missing");
    if (!NamelessTier(c.rarities.rarities)) out.push_back("No rarity tier's chanceId contains \"NAME1\"");
    // Every tier's name is read in the three languages the game speaks.
    for (const Rarity& r : c.rarities.rarities) {
        if (r.chanceNameRus.empty())
            out.push_back("Rarity " + Quote(r.chanceId) + " has no Russian name (chanceNameRus)");
        if (r.chanceNameUkr.empty())
            out.push_back("Rarity " + Quote(r.chanceId) + " has no Ukrainian name (chanceNameUkr)");
    }
    // So is every name of what the player owns, buys and opens.
    auto named = [&out](const std::string& who, const std::string& field, const std::string& russian,
                        const std::string& ukrainian) {
        // The two languages are tested separately, so a record lacking both gets two messages,
        // each naming the field to fill in.
        if (russian.empty()) out.push_back(who + " has no Russian name (" + field + "Rus)");
        if (ukrainian.empty()) out.push_back(who + " has no Ukrainian name (" + field + "Ukr)");
    };
    for (const Weapon& w : c.weapons.weapons)
        named("Weapon " + std::to_string(w.id), "weaponName", w.weaponNameRus, w.weaponNameUkr);
    for (const Case& k : c.cases.cases)
        named("Case " + Quote(k.caseId), "caseName", k.caseNameRus, k.caseNameUkr);
    for (const Box& b : c.boxes.boxes)
        named("Box " + Quote(b.boxId), "boxName", b.boxNameRus, b.boxNameUkr);
    for (const Gift& g : c.gifts.gifts)
        named("Gift " + Quote(g.giftName), "giftName", g.giftNameRus, g.giftNameUkr);
    for (const Collection& k : c.collections.collections)
        named("Collection " + Quote(k.collectionId), "collectionName", k.collectionNameRus,
              k.collectionNameUkr);
}

// Follows the ids that weapons and gifts hold to the records they name. An empty caseId or boxId
// means the weapon is in no such container and is not an error.
void CheckReferences(const Catalogue& c, std::vector<std::string>& out) {
    const auto& rarities = c.rarities.rarities;
    for (const Weapon& w : c.weapons.weapons) {
        const std::string who = "Weapon " + std::to_string(w.id);
        if (!w.caseId.empty() && !FindCase(w.caseId, c.cases.cases))
            out.push_back(who + " names the case " + Quote(w.caseId) + ", which the catalogue does not have");
        if (!w.boxId.empty() && !FindBox(w.boxId, c.boxes.boxes))
            out.push_back(who + " names the box " + Quote(w.boxId) + ", which the catalogue does not have");
        // The tier matters only for a weapon that names a case, so a leftover or empty
        // rarityCaseId on any other weapon is ignored. A weapon with both an unknown case and an
        // unknown tier gets a message for each. The box tier below follows the same rule.
        if (!w.caseId.empty() && !FindRarity(w.rarityCaseId, rarities))
            out.push_back(who + " has the case tier " + Quote(w.rarityCaseId) + ", which no rarity tier has");
        if (!w.boxId.empty() && !FindRarity(w.rarityBoxId, rarities))
            out.push_back(who + " has the box tier " + Quote(w.rarityBoxId) + ", which no rarity tier has");
    }
    for (std::size_t i = 0; i < c.gifts.gifts.size(); ++i) {
        const Gift& g = c.gifts.gifts[i];
        const std::string who = "Gift " + std::to_string(i) + " (" + g.giftName + ")";
        if (!FindRarity(g.rarityId, rarities))
            out.push_back(who + " has the tier " + Quote(g.rarityId) + ", which no rarity tier has");
        // Each item type looks the id up in its own list, and the single message after the switch
        // covers all of those lookups.
        bool found = true;
        switch (g.itemType) {
        case ItemType::Weapon:
            found = FindWeapon(g.itemId, c.weapons.weapons) != nullptr;
            break;
        // Fragments live in the weapon list, so finding the id is not enough: a plain weapon under
        // that id counts as not found.
        case ItemType::Fragment: {
            const Weapon* w = FindWeapon(g.itemId, c.weapons.weapons);
            found = w && w->isFragment;
            break;
        }
        case ItemType::Case:
            found = FindCase(g.itemId, c.cases.cases) != nullptr;
            break;
        case ItemType::Box:
            found = FindBox(g.itemId, c.boxes.boxes) != nullptr;
            break;
        // A gift that grants a gift must leave itemId empty; any id here is reported.
        case ItemType::Gift:
            found = g.itemId.empty();
            break;
        default:
            out.push_back(who + " has the item type " + std::to_string(static_cast<int>(g.itemType)) +
                          ", which is no kind of item (0 to 4)");
            // Moves on to the next gift, since an id of unknown kind cannot be looked up and the
            // message below would make no sense.
            continue;
        }
        if (!found) out.push_back(who + " grants " + Quote(g.itemId) + ", which names nothing of its kind");
    }
}

// With no baked folder every path would fail the lookup, so one message stands in for all of them
// and the check ends there.
void CheckBakedFiles(const Catalogue& c, std::vector<std::string>& out) {
    if (engine::Application::bakedPath.empty()) {
        out.push_back("No baked folder was found, so no picture or texture can be checked");
        return;
    }
    // Shared by all the record kinds below. A path is looked up once and a missing file is
    // reported once, under the first record that names it; later users of the same path are not
    // listed.
    std::set<std::string> checked;
    auto check = [&](const engine::AssetRef& ref, const std::string& who) {
        // An empty path means no picture was assigned and is not a violation. It is tested first
        // so that it never enters the set.
        if (ref.path.empty() || !checked.insert(ref.path).second) return;
        if (engine::Resources::BakedFile(ref.path, ".png").empty())
            out.push_back(who + ": " + Quote(ref.path) + " has no baked file");
    };
    for (const Weapon& w : c.weapons.weapons) {
        const std::string who = "Weapon " + std::to_string(w.id);
        // The list holds pointers so that the references are not copied for each weapon. A new
        // picture field on Weapon has to be added here to be checked.
        for (const engine::AssetRef* ref : std::initializer_list<const engine::AssetRef*>{
                 &w.sprite, &w.albedo, &w.metalic, &w.normalMap, &w.heightMap, &w.occlussin, &w.detailMask,
                 &w.detailAlbedo, &w.detailNormal, &w.previewSprite, &w.rankPreviewSprite})
            check(*ref, who);
    }
    for (const Case& cs : c.cases.cases)
        check(cs.sprite, "Case " + Quote(cs.caseId));
    for (const Box& b : c.boxes.boxes)
        check(b.sprite, "Box " + Quote(b.boxId));
    for (std::size_t i = 0; i < c.gifts.gifts.size(); ++i)
        check(c.gifts.gifts[i].sprite, "Gift " + std::to_string(i));
    for (const Collection& col : c.collections.collections) {
        check(col.collectionLogoSprite, "Collection " + Quote(col.collectionId));
        check(col.collectionBgSprite, "Collection " + Quote(col.collectionId));
    }
    for (const Rarity& r : c.rarities.rarities) {
        check(r.gradientSprite, "Rarity " + Quote(r.chanceId));
        check(r.bgSprite, "Rarity " + Quote(r.chanceId));
    }
}

} // namespace

std::vector<std::string> CatalogueValidator::Validate(const Catalogue& catalogue) {
    return Validate(catalogue, Options{});
}

std::vector<std::string> CatalogueValidator::Validate(const Catalogue& catalogue, const Options& options) {
    // Starts from a copy of the load problems, so they head the list and count as violations like
    // the rest. The checks below append and do not clear it.
    std::vector<std::string> out = catalogue.loadProblems;
    CheckPrices(catalogue, out);
    CheckColumns(catalogue, out);
    CheckContainers(catalogue, options, out);
    CheckIdentifiers(catalogue, out);
    CheckReferences(catalogue, out);
    if (options.checkBakedFiles) CheckBakedFiles(catalogue, out);
    return out;
}

// The catalogue is set up before it is read, and the battle pass before its content is handed to
// the progression check. The progression findings go after the catalogue's own.
int RunCatalogueCheck() {
    DataBaseHandler::Init();
    const Catalogue& c = DataBaseHandler::All();
    std::vector<std::string> violations = CatalogueValidator::Validate(c);
    BattlePassCore::Init();
    // The returned list is a temporary that lives until the loop ends, so its strings can be moved
    // out instead of copied.
    for (std::string& v : ValidateProgression(c, BattlePassCore::Content()))
        violations.push_back(std::move(v));
    for (const std::string& v : violations)
        std::cout << v << '\n';
    // Printed even when nothing was found, so a clean run still shows how many records were looked
    // at.
    std::cout << "catalogue: " << c.weapons.weapons.size() << " weapons, " << c.cases.cases.size()
              << " cases, " << c.boxes.boxes.size() << " boxes, " << c.gifts.gifts.size() << " gifts, "
              << c.rarities.rarities.size() << " tiers, " << c.collections.collections.size()
              << " collections; " << violations.size()
              << (violations.size() == 1 ? " violation" : " violations") << '\n';
    // Meant as a process exit code: it says only whether there were violations, not how many.
    return violations.empty() ? 0 : 1;
}
