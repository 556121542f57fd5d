/*
 * Checks how catalogue JSON becomes records, both from texts held in memory and from files on
 * disk. LoadTexts hands DataBaseHandler::Load a lookup in a map, so a test decides which databases
 * exist and what they contain. The file test goes through InitFrom and Init, which fill a
 * catalogue shared by the whole process. It therefore empties that catalogue with Use between the
 * two calls and again at the end.
 */
#include "game/data/DataBaseHandler.h"
#include "engine/core/Resources.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace {

using Texts = std::map<std::string, std::string>;

// The keys are resource paths without an extension, such as "Database/CaseData". A path not in the
// map yields nullopt, which the loader takes as a missing asset.
Catalogue LoadTexts(const Texts& texts) {
    return DataBaseHandler::Load([&](const std::string& path) -> std::optional<std::string> {
        auto it = texts.find(path);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    });
}

TEST(DataBaseHandlerTest, RecordsComeOutInAuthoredOrderWithEveryField) {
    // The ids run downwards (798 before 101, C1 before C0), so a loader that sorted would be
    // noticed. The flags of the first weapon alternate between false and true, which exposes two
    // neighbours read in each other's place. The member no record has, unknownMember, must not
    // stop the load.
    const Texts texts = {
        {"Database/WeaponData",
         R"({"weapons":[{"id":798,"weaponName":"Shard","caseId":"FRAG","boxId":"","rarityCaseId":"UNC","rarityBoxId":"",
            "price":-1,"sprite":"Sprites/Weapons/798","collectionId":"NAM","prefab":"","albedo":"Textures/Weapons/798_albedo",
            "metalic":"m","normalMap":"n","heightMap":"h","occlussin":"o","detailMask":"dm","detailAlbedo":"da","detailNormal":"dn",
            "previewSprite":"","isKnife":false,"isCharm":true,"isSticker":false,"isStatTrack":true,"isNameless":false,
            "isFragment":true,"rankPreviewSprite":"r","fragmentId":0,"unknownMember":5},
            {"id":101,"weaponName":"Second"}]})"},
        {"Database/CaseData",
         R"({"cases":[{"caseId":"C1","caseName":"One","price":250.5,"isBpCase":true},{"caseId":"C0"}]})"},
        {"Database/BoxData", R"({"boxes":[{"boxId":"7B","boxName":"Stickers","price":99}]})"},
        {"Database/GiftData", R"({"gifts":[{"giftName":"G","rarityId":"RARE","itemId":"C1","itemType":1}]})"},
        {"Database/RarityData",
         R"({"rarities":[{"chanceId":"COMMON","chanceCase":100,"chanceBox":-1,"chanceSticker":2.5,"chanceFragment":0.5,
            "chanceColor":{"r":0.25,"g":0.5,"b":1,"a":0}}]})"},
        {"Database/CollectionData",
         R"({"collections":[{"collectionId":"NAM","collectionLogoSprite":"Sprites/Collections/NAM_logo"}]})"},
    };
    Catalogue c = LoadTexts(texts);
    ASSERT_EQ(c.weapons.weapons.size(), 2u);
    const Weapon& w = c.weapons.weapons[0];
    EXPECT_EQ(w.id, 798);
    EXPECT_EQ(w.price, -1.0f);
    EXPECT_EQ(w.sprite.path, "Sprites/Weapons/798");
    // An empty path in the JSON must give a reference that tests false, not one that points at
    // nothing.
    EXPECT_FALSE(w.prefab);
    EXPECT_EQ(w.albedo.path, "Textures/Weapons/798_albedo");
    EXPECT_EQ(w.occlussin.path, "o");
    EXPECT_EQ(w.detailNormal.path, "dn");
    EXPECT_TRUE(w.isCharm && w.isStatTrack && w.isFragment);
    EXPECT_FALSE(w.isKnife || w.isSticker || w.isNameless);
    EXPECT_EQ(w.rankPreviewSprite.path, "r");
    EXPECT_EQ(c.weapons.weapons[1].weaponName, "Second");
    EXPECT_EQ(c.weapons.weapons[1].fragmentId, 0) << "missing members default";

    ASSERT_EQ(c.cases.cases.size(), 2u);
    // Exact float comparison works here because 250.5, like 2.5, 0.25 and 0.5 below, has an exact
    // binary form.
    EXPECT_EQ(c.cases.cases[0].price, 250.5f);
    EXPECT_TRUE(c.cases.cases[0].isBpCase);
    EXPECT_EQ(c.cases.cases[1].caseId, "C0");
    // Unlike [], at() throws on an empty list, so a database that failed to load fails the test
    // without reading past the end.
    EXPECT_EQ(c.boxes.boxes.at(0).boxId, "7B");
    EXPECT_EQ(c.gifts.gifts.at(0).itemType, ItemType::Case);
    const Rarity& r = c.rarities.rarities.at(0);
    EXPECT_EQ(r.chanceBox, -1.0f);
    EXPECT_EQ(r.chanceSticker, 2.5f);
    EXPECT_EQ(r.chanceColor, (engine::Color{0.25f, 0.5f, 1, 0}));
    EXPECT_EQ(c.collections.collections.at(0).collectionLogoSprite.path, "Sprites/Collections/NAM_logo");
}

TEST(DataBaseHandlerTest, AMissingOrBrokenAssetLeavesOnlyItsDatabaseEmptyWithOneLine) {
    struct Case {
        const char* name;
        std::optional<std::string> caseText; // nothing: the asset is missing
        const char* expectedLine;
    };
    // The four ways to fail: no text at all, text cut off in the middle, valid JSON whose root is
    // an array, and a "cases" member that is an object where a list is needed.
    const Case cases[] = {
        {"missing", std::nullopt, "\"Database/CaseData\" is missing"},
        {"not JSON", std::string("{\"cases\":[{"), "\"Database/CaseData\" cannot be read (not valid JSON)"},
        {"not an object", std::string("[]"), "\"Database/CaseData\" cannot be read"},
        {"no list", std::string(R"({"cases":{"caseId":"C1"}})"), "\"Database/CaseData\" cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the boxes are supplied, as proof that a bad neighbour does not stop them from
        // loading.
        Texts texts = {{"Database/BoxData", R"({"boxes":[{"boxId":"B1"}]})"}};
        if (c.caseText) texts["Database/CaseData"] = *c.caseText;
        // Has to exist before the load, since the lines are logged during it. A new one for each
        // row starts the counts from zero.
        LogCapture log;
        Catalogue cat = LoadTexts(texts);
        EXPECT_TRUE(cat.cases.cases.empty());
        EXPECT_EQ(cat.boxes.boxes.size(), 1u) << "the other databases still load";
        // Weapons, gifts and the rest are absent as well, so the count is limited to lines naming
        // this database.
        EXPECT_EQ(log.Count("\"Database/CaseData\""), 1);
        EXPECT_EQ(log.Count(c.expectedLine), 1);
    }
}

TEST(DataBaseHandlerTest, InitReadsTheDatabaseFolderByResourcePath) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("iv-catalogue-" + std::to_string(::getpid()));
    fs::create_directories(root / "Database");
    std::ofstream(root / "Database" / "WeaponData.json") << R"({"weapons":[{"id":5,"weaponName":"Five"}]})";
    std::ofstream(root / "Database" / "CaseData.json") << R"({"cases":[{"caseId":"C5"}]})";

    // InitFrom is given the Database folder itself, while Init further down finds the same folder
    // through assetsPath, which is its parent.
    DataBaseHandler::InitFrom(root / "Database");
    ASSERT_EQ(DataBaseHandler::WeaponDatabase().weapons.size(), 1u);
    EXPECT_EQ(DataBaseHandler::CaseDatabase().cases.at(0).caseId, "C5");

    const fs::path saved = engine::Application::assetsPath;
    engine::Application::assetsPath = root;
    // Empties the shared catalogue first; otherwise the checks after Init could pass on what
    // InitFrom had left there.
    DataBaseHandler::Use({});
    DataBaseHandler::Init();
    // Put back before the next ASSERT, whose failure would leave the function at once and keep the
    // temporary path for later tests.
    engine::Application::assetsPath = saved;
    ASSERT_EQ(DataBaseHandler::WeaponDatabase().weapons.size(), 1u);
    EXPECT_EQ(DataBaseHandler::WeaponDatabase().weapons[0].weaponName, "Five");
    // No GiftData.json was written, so this database stays empty while its neighbours load.
    EXPECT_TRUE(DataBaseHandler::GiftDatabase().gifts.empty());
    DataBaseHandler::Use({});
    fs::remove_all(root);
}

} // namespace
