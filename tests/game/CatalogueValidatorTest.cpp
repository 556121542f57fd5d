/*
 * Checks the catalogue validator by handing it catalogues with known contents and reading the
 * violations it returns as text. Sound builds a catalogue with nothing to report; the table test
 * breaks one thing in a fresh copy at a time and looks for the matching message. Other tests feed
 * badly typed JSON through the loader, look for baked picture files in a temporary directory, and
 * validate the authored data in the source tree. The tests that look for files replace the global
 * Application::bakedPath while Validate runs and put it back afterwards.
 */
#include "game/CatalogueValidator.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <unistd.h>

namespace {

// The four chances are in the order case, box, sticker, fragment. A negative chance keeps the tier
// out of that column, while 0 leaves it in the column without a roll ever choosing it. Both
// translated names are filled in because an empty one is a violation.
Rarity Tier(const char* id, float c, float b, float s, float f) {
    Rarity r;
    r.chanceId = id;
    r.chanceCase = c;
    r.chanceBox = b;
    r.chanceSticker = s;
    r.chanceFragment = f;
    r.chanceNameRus = std::string(id) + " ru";
    r.chanceNameUkr = std::string(id) + " uk";
    return r;
}

// An empty caseId puts the weapon in no case, which is how the skins made from fragments and the
// sticker stay out of the case odds.
Weapon Item(int id, const char* caseId, const char* tier, float price) {
    Weapon w;
    w.id = id;
    w.caseId = caseId;
    w.rarityCaseId = tier;
    w.price = price;
    return w;
}

// The smallest catalogue that keeps every rule: one case at 70 % value, a fragment case, the box "7B",
// one gift, the six fragments and a skin made from each, a nameless weapon in the free case.
Catalogue Sound() {
    Catalogue c;
    c.rarities.rarities = {Tier("COMMON", 100, 100, 100, 100), Tier("CASE4", 10, -1, -1, -1),
                           Tier("X_NAME1", 0, -1, -1, -1)};
    // With chances 100 and 10, COMMON takes 90 % of the case rolls and CASE4 the remaining 10 %.
    // Both weapons cost 70, so the expected drop is 70 whatever the split, and the table below can
    // shift it by changing one price.
    c.weapons.weapons = {Item(1, "C1", "COMMON", 70), Item(2, "C1", "CASE4", 70)};
    // Makes fragments 798 to 803 and, 700 lower, skins 98 to 103, one for each: skin 101 is the
    // only one made from fragment 801. At 10 coins against the price of 14, the fragment case
    // returns about 71 %.
    for (int id = 798; id <= 803; ++id) {
        Weapon f = Item(id, "FC", "COMMON", 10);
        f.isFragment = true;
        c.weapons.weapons.push_back(f);
        Weapon skin = Item(id - 700, "", "COMMON", 50);
        skin.fragmentId = id;
        c.weapons.weapons.push_back(skin);
    }
    // The sticker column decides both box 7B and the gift roll in this catalogue. Only COMMON has
    // a chance in it, so one sticker and one gift of that tier are enough to leave no empty tier.
    Weapon sticker = Item(10, "", "", 1);
    sticker.boxId = "7B";
    sticker.rarityBoxId = "COMMON";
    sticker.isSticker = true;
    c.weapons.weapons.push_back(sticker);
    c.cases.cases = {{"C1", "One", 100}, {"FC", "Shards", 14}, {"AD", "Free", 0}};
    Weapon nameless = Item(11, "AD", "COMMON", 5);
    nameless.isNameless = true; // shown with X_NAME1, a case tier that no roll chooses
    c.weapons.weapons.push_back(nameless);
    c.boxes.boxes = {{"7B", "Stickers", 20}};
    c.gifts.gifts = {{"A case", "COMMON", "C1", ItemType::Case}};
    c.collections.collections = {{"NAM"}, {"REW"}, {"KITSU"}};
    // Every name in the two other languages.
    for (Weapon& w : c.weapons.weapons)
        w.weaponNameRus = w.weaponNameUkr = "w" + std::to_string(w.id);
    for (Case& k : c.cases.cases)
        k.caseNameRus = k.caseNameUkr = k.caseId;
    for (Box& b : c.boxes.boxes)
        b.boxNameRus = b.boxNameUkr = b.boxId;
    for (Gift& g : c.gifts.gifts)
        g.giftNameRus = g.giftNameUkr = g.giftName;
    for (Collection& k : c.collections.collections)
        k.collectionNameRus = k.collectionNameUkr = k.collectionId;
    return c;
}

// Leaves the search for baked files out, so the result depends on the catalogue alone and not on
// what the global baked path points at.
std::vector<std::string> Check(const Catalogue& c) {
    CatalogueValidator::Options o;
    o.checkBakedFiles = false;
    return CatalogueValidator::Validate(c, o);
}

// Puts each violation on its own line and gives an empty string for none, so a failed comparison
// with "" prints the whole report.
std::string Joined(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v)
        out += s + "\n";
    return out;
}

// Returns the first record with the id, or null. The pointer goes into the weapons vector, so it
// must not be kept across a push_back. The callers dereference it unchecked: a case has to name an
// id that Sound creates.
Weapon* ById(Catalogue& c, int id) {
    for (Weapon& w : c.weapons.weapons)
        if (w.id == id) return &w;
    return nullptr;
}

TEST(CatalogueValidatorTest, ASoundCatalogueHasNoViolations) {
    EXPECT_EQ(Joined(Check(Sound())), "");
}

// A new case needs one change to a sound catalogue and a piece of the message it should cause. The
// message is searched for within the report, because one change may break further rules: renaming
// a tier, for example, also leaves the weapons that name it without one.
TEST(CatalogueValidatorTest, EachBrokenRuleIsReported) {
    struct Case {
        const char* name;
        std::function<void(Catalogue&)> breakIt;
        const char* expected;
    };
    // The value cases follow from the 90 to 10 split of C1. With weapon 1 at 40 the drop is worth
    // 0.9 * 40 + 0.1 * 70 = 43; at 95 it is 85.5 + 7 = 92.5, which is over the limit. At -1, the
    // unsellable mark, the weapon adds 0 and only the 7 from weapon 2 is left.
    const Case cases[] = {
        {"duplicate weapon id", [](Catalogue& c) { ById(c, 11)->id = 1; },
         "Weapon id 1 is used by more than one record"},
        {"a fragment id that is not a fragment", [](Catalogue& c) { ById(c, 800)->isFragment = false; },
         "Weapon 800 must be a fragment record"},
        {"a missing fragment", [](Catalogue& c) { ById(c, 803)->id = 903; },
         "Weapon 803 (the nameless fragment) is missing"},
        {"no box 7B", [](Catalogue& c) { c.boxes.boxes[0].boxId = "8B"; }, "Box \"7B\" is missing"},
        {"no NAM collection", [](Catalogue& c) { c.collections.collections[0].collectionId = "NAN"; },
         "Collection \"NAM\" is missing"},
        {"no CASE4 tier", [](Catalogue& c) { c.rarities.rarities[1].chanceId = "CASE5"; },
         "\"CASE4\" is missing"},
        {"no NAME1 tier", [](Catalogue& c) { c.rarities.rarities[2].chanceId = "NAME2"; },
         "contains \"NAME1\""},
        {"a column with no tier", [](Catalogue& c) { c.rarities.rarities[0].chanceSticker = -1; },
         "chanceSticker has no tier"},
        {"a box tier with nothing in it", [](Catalogue& c) { c.rarities.rarities[2].chanceSticker = 5; },
         "Box \"7B\": the tier \"X_NAME1\" can be chosen but has nothing to drop"},
        {"a gift tier with nothing in it", [](Catalogue& c) { c.rarities.rarities[1].chanceSticker = 5; },
         "Gift roll: the tier \"CASE4\" can be chosen but has nothing to drop"},
        {"a fragment case tier with nothing in it",
         [](Catalogue& c) { c.rarities.rarities[1].chanceFragment = 50; },
         "Case \"FC\": the tier \"CASE4\" can be chosen"},
        {"a case with no weapons",
         [](Catalogue& c) {
             // No weapon has EMPTY as its caseId, so whichever tier is rolled there is nothing to
             // give.
             c.cases.cases.push_back({"EMPTY", "Empty", 0});
         },
         "Case \"EMPTY\": no tier it can choose has anything to drop"},
        {"a fragment nothing is made from", [](Catalogue& c) { ById(c, 101)->fragmentId = 0; },
         "Skin creation from fragment 801: no skin is made from it"},
        {"a case worth too little", [](Catalogue& c) { ById(c, 1)->price = 40; },
         "Case \"C1\": the expected drop is worth 43.00, 43.00% of its price 100.00"},
        {"a case worth too much", [](Catalogue& c) { ById(c, 1)->price = 95; }, "92.50% of its price 100.00"},
        {"an unsellable drop counts as nothing", [](Catalogue& c) { ById(c, 1)->price = -1; }, "worth 7.00"},
        {"a weapon in a case the catalogue lacks", [](Catalogue& c) { ById(c, 1)->caseId = "C9"; },
         "names the case \"C9\""},
        {"a gift granting nothing", [](Catalogue& c) { c.gifts.gifts[0].itemId = "C9"; }, "grants \"C9\""},
        {"a negative case price", [](Catalogue& c) { c.cases.cases[0].price = -100; },
         "Case \"C1\" has the negative price -100.00"},
        {"a box price that is not a number",
         [](Catalogue& c) { c.boxes.boxes[0].price = std::numeric_limits<float>::quiet_NaN(); },
         "Box \"7B\" has the price nan, which is not a number of coins"},
        {"a weapon price below the unsellable mark", [](Catalogue& c) { ById(c, 2)->price = -5; },
         "Weapon 2 has the price -5.00"},
        {"a gift of no kind of item",
         [](Catalogue& c) { c.gifts.gifts[0].itemType = static_cast<ItemType>(99); },
         "has the item type 99, which is no kind of item"},
        {"a repeated case id",
         [](Catalogue& c) {
             // The second record costs the same as the first FC, so its value is no different. It
             // comes without translated names, which is one reason the check looks for a part of
             // the report and not the whole of it.
             c.cases.cases.push_back({"FC", "Shards again", 14});
         },
         "Case id \"FC\" is used by more than one record"},
        {"a repeated rarity id",
         [](Catalogue& c) { c.rarities.rarities.push_back(Tier("COMMON", 1, 1, 1, 1)); },
         "Rarity id \"COMMON\" is used by more than one record"},
        {"a tier with no Russian name", [](Catalogue& c) { c.rarities.rarities[0].chanceNameRus.clear(); },
         "Rarity \"COMMON\" has no Russian name (chanceNameRus)"},
        {"a weapon with no Ukrainian name", [](Catalogue& c) { ById(c, 10)->weaponNameUkr.clear(); },
         "Weapon 10 has no Ukrainian name (weaponNameUkr)"},
        {"a case with no Russian name", [](Catalogue& c) { c.cases.cases[1].caseNameRus.clear(); },
         "Case \"FC\" has no Russian name (caseNameRus)"},
        {"a box with no Ukrainian name", [](Catalogue& c) { c.boxes.boxes[0].boxNameUkr.clear(); },
         "Box \"7B\" has no Ukrainian name (boxNameUkr)"},
        {"a gift with no Russian name", [](Catalogue& c) { c.gifts.gifts[0].giftNameRus.clear(); },
         "Gift \"A case\" has no Russian name (giftNameRus)"},
        {"a collection with no Ukrainian name",
         [](Catalogue& c) { c.collections.collections[2].collectionNameUkr.clear(); },
         "Collection \"KITSU\" has no Ukrainian name (collectionNameUkr)"},
        {"a nameless case drop with no NAME1 tier to show",
         [](Catalogue& c) { c.rarities.rarities[2].chanceCase = -1; },
         "Case \"AD\": the nameless weapon 11 would keep the cell's old gradient"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so a change made by one cannot hide or cause a violation in
        // the next.
        Catalogue cat = Sound();
        c.breakIt(cat);
        const std::string report = Joined(Check(cat));
        EXPECT_NE(report.find(c.expected), std::string::npos) << report;
    }
}

// Values the loader reads as their defaults (a price as text, a number no float holds) are reported with
// where they are, not silently taken for 0.
TEST(CatalogueValidatorTest, ValuesOfTheWrongKindInTheDocumentsAreReported) {
    // Keys are the paths the loader asks for, without ".json". The numbers are picked to overflow:
    // 1e39 is beyond the largest float, about 3.4e38, and 99999999999 is beyond a 32-bit integer,
    // whose largest value is 2147483647.
    const std::map<std::string, std::string> texts = {
        {"Database/CaseData",
         R"({"cases":[{"caseId":"C1","price":"100"},{"caseId":"C2","price":1e39},{"caseId":"C3","price":5,"isBpCase":"yes"}]})"},
        {"Database/GiftData", R"({"gifts":[{"giftName":"g","itemType":1.5},{"itemType":99999999999}]})"},
        {"Database/RarityData", R"({"rarities":[{"chanceId":"A","chanceColor":{"r":"red"}}]})"},
    };
    // Documents not in the map are answered with nullopt, and loading still yields a catalogue.
    // The problems found while reading travel inside it, which is how Validate can report them
    // later without seeing the JSON.
    Catalogue c = DataBaseHandler::Load([&](const std::string& path) -> std::optional<std::string> {
        auto it = texts.find(path);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    });
    // The catalogue is far from complete, so the report also holds violations about what it lacks;
    // only the expected pieces are looked for.
    const std::string report = Joined(Check(c));
    for (const char* expected : {
             "\"Database/CaseData\": cases[0].price holds \"100\", not a number",
             "\"Database/CaseData\": cases[1].price holds 1e+39, not a number a float can hold",
             "cases[2].isBpCase holds \"yes\", not true or false",
             "\"Database/GiftData\": gifts[0].itemType holds 1.5, not a whole number",
             "gifts[1].itemType holds 99999999999, not a whole number its field can hold",
             "\"Database/RarityData\": rarities[0].chanceColor.r holds \"red\", not a number",
         })
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
    // Reporting is per field: the price 5 is fine although isBpCase in the same record is not.
    EXPECT_EQ(report.find("cases[2].price"), std::string::npos) << "a sound value is not reported";
}

TEST(CatalogueValidatorTest, EveryPictureAndTextureNeedsABakedFile) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path baked = fs::temp_directory_path() / ("iv-baked-" + std::to_string(::getpid()));
    fs::create_directories(baked / "Sprites" / "Weapons");
    // Three letters of text are no picture, but they will do: the check asks whether the file is
    // there, not whether it can be decoded.
    std::ofstream(baked / "Sprites" / "Weapons" / "1.png") << "png";
    Catalogue c = Sound();
    ById(c, 1)->sprite = engine::SpriteAt("Sprites/Weapons/1");
    ById(c, 2)->sprite = engine::SpriteAt("Sprites/Weapons/2");
    ById(c, 2)->detailMask = engine::TextureAt("Textures/Weapons/2_detailmask");
    ById(c, 2)->prefab = engine::PrefabAt("Models/rifle"); // models are not checked
    c.rarities.rarities[0].gradientSprite = engine::SpriteAt("Sprites/Rarity/COMMON_grad");

    // Validate looks under the global baked path, so it has to be set before the call and the
    // directory must stay until the call is over. The old path is put back before the comparison,
    // so later tests see it whatever the outcome.
    const fs::path saved = engine::Application::bakedPath;
    engine::Application::bakedPath = baked;
    auto report = CatalogueValidator::Validate(c);
    engine::Application::bakedPath = saved;
    fs::remove_all(baked);
    // Compared whole, so this also fixes the order, weapons before rarities and a weapon's sprite
    // before its detail mask, and shows that neither the picture that exists nor the model is
    // mentioned.
    EXPECT_EQ(Joined(report), "Weapon 2: \"Sprites/Weapons/2\" has no baked file\n"
                              "Weapon 2: \"Textures/Weapons/2_detailmask\" has no baked file\n"
                              "Rarity \"COMMON\": \"Sprites/Rarity/COMMON_grad\" has no baked file\n");
}

// The shipped catalogue, checked the way `ironvale --check-catalogue` does.
TEST(CatalogueValidatorTest, TheShippedCatalogueKeepsEveryRule) {
    namespace fs = std::filesystem;
    // The paths come from build-time macros, so the test does not depend on the directory it is
    // started from.
    const fs::path database = fs::path(IV_SOURCE_DIR) / "assets" / "Database";
    if (!fs::exists(database / "WeaponData.json")) GTEST_SKIP() << "no authored catalogue yet";
    // The loader asks for "Database/WeaponData" and the like; the assets folder goes in front and
    // ".json" behind. A file that cannot be opened becomes nullopt, as a missing document does.
    Catalogue c = DataBaseHandler::Load([&](const std::string& path) -> std::optional<std::string> {
        std::ifstream in(fs::path(IV_SOURCE_DIR) / "assets" / (path + ".json"), std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    });
    // Stops here if no weapons were loaded, so a reading problem shows up as that and not as a
    // long list of broken rules.
    ASSERT_FALSE(c.weapons.weapons.empty());
    CatalogueValidator::Options o;
    const fs::path baked = fs::path(IV_BINARY_DIR) / "baked";
    // Pictures are checked only once the build has a baked directory. Without one the data rules
    // still have to hold, and the note at the end says what was left out.
    o.checkBakedFiles = fs::exists(baked);
    const fs::path saved = engine::Application::bakedPath;
    engine::Application::bakedPath = baked;
    auto report = CatalogueValidator::Validate(c, o);
    engine::Application::bakedPath = saved;
    EXPECT_EQ(Joined(report), "");
    if (!o.checkBakedFiles) std::cout << "note: nothing is baked yet, so pictures were not checked\n";
}

} // namespace
