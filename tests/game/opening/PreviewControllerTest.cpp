/*
 * Checks which tiles PreviewController lists for a case, a box, a fragment or the gifts, in what
 * order and with which pictures. The builders make a small catalogue, which the fixture installs
 * through DataBaseHandler::Use before it creates a canvas with a controller and a content node. A
 * test then calls InitCase and reads the result from the children of that node and from
 * previewItems. The catalogue and the tile templates are shared by the whole process, so the tests
 * that change them rely on the fixture or on their own last lines to put them back.
 */
#include "game/opening/PreviewController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataBaseHandler.h"
#include "game/opening/PreviewItem.h"
#include "scene/PreviewTileTemplate.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The gradient path is derived from the id: "RARE" gives Sprites/Rarity/RARE_grad, the text that
// kRare is compared with.
Rarity TierNamed(const char* id) {
    Rarity r;
    r.chanceId = id;
    r.chanceName = id;
    r.gradientSprite = engine::SpriteAt(std::string("Sprites/Rarity/") + id + "_grad");
    return r;
}

// Common base of the weapon builders. The icon path comes from the id, so weapon 3 has
// Sprites/Weapons/3, and previewSprite is left unset.
Weapon Item(int id, const char* name) {
    Weapon w;
    w.id = id;
    w.weaponName = name;
    w.sprite = engine::SpriteAt("Sprites/Weapons/" + std::to_string(id));
    return w;
}

Weapon InCase(int id, const char* name, const char* tier, bool statTrak = false, bool nameless = false) {
    Weapon w = Item(id, name);
    w.caseId = "C1";
    w.rarityCaseId = tier;
    w.isStatTrack = statTrak;
    w.isNameless = nameless;
    return w;
}

Weapon InBox(int id, const char* name, const char* tier, bool nameless = false) {
    Weapon w = Item(id, name);
    w.boxId = "B1";
    w.rarityBoxId = tier;
    w.isNameless = nameless;
    return w;
}

// A fragment's skin can carry its tier in either field. Weapon 9 gets its group from the case tier
// and weapon 10 from the box tier.
Weapon FromFragment(int id, const char* name, int fragmentId, const char* caseTier, const char* boxTier,
                    bool nameless = false) {
    Weapon w = Item(id, name);
    w.fragmentId = fragmentId;
    w.rarityCaseId = caseTier;
    w.rarityBoxId = boxTier;
    w.isNameless = nameless;
    return w;
}

// The type is what the gift grants. It decides how the icon is drawn, while the tier decides only
// the gradient.
Gift GiftOf(const char* name, const char* tier, ItemType type) {
    Gift g;
    g.giftName = name;
    g.rarityId = tier;
    g.itemType = type;
    g.sprite = engine::SpriteAt(std::string("Sprites/Gifts/") + name);
    return g;
}

// Tiers in catalogue order (most common first) and one container of each kind, with the awkward members:
// StatTrak twins, nameless items, a tier the rarity list does not have.
Catalogue SmallCatalogue() {
    Catalogue c;
    // The order here is the order of the groups in the list. NAME1 is the tier that collects
    // nameless items from cases and fragments.
    c.rarities.rarities = {TierNamed("COMMON"), TierNamed("RARE"), TierNamed("NAME1")};
    // Within a container, some members stand in the opposite order to their tiers, such as sticker
    // 6 (RARE) before 7 (COMMON). A list that merely followed the catalogue would fail.
    c.weapons.weapons = {
        InCase(1, "Alpha", "COMMON"),
        InCase(2, "Alpha ST", "COMMON", true),
        InCase(3, "Bravo", "RARE"),
        InCase(4, "Nameless", "RARE", false, true),
        InCase(5, "Ghost", "GHOST"),
        InBox(6, "Sticker rare", "RARE"),
        InBox(7, "Sticker common", "COMMON"),
        InBox(8, "Sticker nameless", "COMMON", true),
        FromFragment(9, "Made rare", 900, "RARE", ""),
        FromFragment(10, "Made common", 900, "", "COMMON"),
        FromFragment(11, "Made nameless", 900, "EPIC", "", true),
        FromFragment(12, "Other fragment", 901, "COMMON", ""),
    };
    // Index 0 is Alpha, the one weapon here with a preview picture. The icon test compares it with
    // Bravo, which has none.
    c.weapons.weapons[0].previewSprite = engine::SpriteAt("Sprites/Previews/1");
    c.gifts.gifts = {GiftOf("Case gift", "COMMON", ItemType::Case),
                     GiftOf("Skin gift", "RARE", ItemType::Weapon),
                     GiftOf("Odd gift", "GHOST", ItemType::Box)};
    return c;
}

// The part of a tile that the list tests compare, copied out so that the expected lists can be
// written as plain values.
struct Tile {
    std::string name;
    std::string gradient; // empty: the gradient stays hidden
};

class PreviewControllerTest : public ::testing::Test {
  protected:
    PreviewControllerTest() {
        engine::Debug::SetQuiet(true);
        DataBaseHandler::Use(SmallCatalogue());
        RegisterPreviewTemplates();
        engine::GameObject* canvas = world.Add(engine::Canvas::Create("Canvas"));
        engine::GameObject* list = canvas->CreateChild("Preview", true);
        content = list->CreateChild("Content", true);
        preview = list->AddComponent<PreviewController>();
        // The controller is built in code, so the node that receives its tiles has to be assigned
        // by hand before the first InitCase.
        preview->_content = content->transform();
        world.Step(1 / 60.f);
    }
    // The catalogue outlives the fixture, so an empty one replaces it and later tests do not find
    // these items.
    ~PreviewControllerTest() override { DataBaseHandler::Use(Catalogue{}); }

    std::vector<Tile> Tiles() const {
        std::vector<Tile> out;
        for (int i = 0; i < content->childCount(); ++i) {
            auto* tile = content->GetChild(i)->GetComponent<PreviewItem>();
            // Children without a PreviewItem are passed over, so the result holds tiles only.
            if (!tile) continue;
            // The path is taken only from an enabled image. A hidden gradient reads as empty even
            // if a sprite is still set on it.
            out.push_back(
                {tile->_weaponName->text, tile->_gradSprite->enabled ? tile->_gradSprite->sprite.path : ""});
        }
        return out;
    }

    engine::World world;
    engine::GameObject* content = nullptr;
    PreviewController* preview = nullptr;
};

struct ListCase {
    const char* label;
    SimulatorType type;
    const char* id;
    std::vector<Tile> expected;
};
// A case prints as its name in test listings and failure messages.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.label;
}

// Joins the fixture to the table below, so each ListCase runs with a freshly built canvas and
// controller.
class PreviewListTest : public PreviewControllerTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(PreviewListTest, ListsEveryPossibleDropOnceGroupedByTier) {
    const ListCase& c = GetParam();
    preview->InitCase(c.id, c.type);
    std::vector<Tile> tiles = Tiles();
    // Must stop the test on a mismatch, because the loop uses the index of a tile to reach into
    // the expected list.
    ASSERT_EQ(tiles.size(), c.expected.size()) << c.label;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i].name, c.expected[i].name) << c.label << " tile " << i;
        EXPECT_EQ(tiles[i].gradient, c.expected[i].gradient) << c.label << " tile " << i;
    }
    // The controller's own list has to stay in step with the children, as other tests reach the
    // tiles through it.
    EXPECT_EQ(preview->previewItems.size(), tiles.size());
}

// These must equal the paths that TierNamed builds, since gradients are compared by sprite path.
const std::string kCommon = "Sprites/Rarity/COMMON_grad";
const std::string kRare = "Sprites/Rarity/RARE_grad";
const std::string kNameless = "Sprites/Rarity/NAME1_grad";

// Weapon 11 shows how strong the nameless rule is: its tier EPIC is not in the rarity list, yet it
// appears under NAME1, where Ghost with its unknown tier is dropped. Weapon 12 is left out because
// it belongs to fragment 901.
INSTANTIATE_TEST_SUITE_P(
    Containers, PreviewListTest,
    ::testing::Values(
        // StatTrak twin listed once, nameless item in the nameless tier's group, unknown tier left out.
        ListCase{"case",
                 SimulatorType::Case,
                 "C1",
                 {{"Alpha", kCommon}, {"Bravo", kRare}, {"Nameless", kNameless}}},
        // Boxes have no nameless rule: a nameless sticker stays with its box tier.
        ListCase{"box",
                 SimulatorType::Box,
                 "B1",
                 {{"Sticker common", kCommon}, {"Sticker nameless", kCommon}, {"Sticker rare", kRare}}},
        // Skin creation lists the skins of that fragment, by box tier or case tier.
        ListCase{"skin creation",
                 SimulatorType::Fragment,
                 "900",
                 {{"Made common", kCommon}, {"Made rare", kRare}, {"Made nameless", kNameless}}},
        ListCase{"unknown case", SimulatorType::Case, "C9", {}},
        // Gifts come in catalogue order; a gift of an unknown tier has no gradient.
        ListCase{"gift",
                 SimulatorType::Gift,
                 "",
                 {{"Case gift", kCommon}, {"Skin gift", kRare}, {"Odd gift", ""}}}),
    [](const auto& test) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "skin
        // creation" becomes "skin_creation".
        std::string name = test.param.label;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(PreviewControllerTest, IconsPreferThePreviewPictureAndKeepAspectOnlyWhereAsked) {
    preview->InitCase("C1", SimulatorType::Case);
    ASSERT_EQ(preview->previewItems.size(), 3u);
    // Tile 0 is Alpha (id 1) and tile 1 is Bravo (id 3), because the StatTrak twin between them in
    // the catalogue gets no tile.
    PreviewItem* withPreview = preview->previewItems[0].Get();
    PreviewItem* plain = preview->previewItems[1].Get();
    EXPECT_EQ(withPreview->_weapnSprite->sprite.path, "Sprites/Previews/1");
    EXPECT_FALSE(withPreview->_weapnSprite->preserveAspect);
    EXPECT_EQ(plain->_weapnSprite->sprite.path, "Sprites/Weapons/3");
    EXPECT_TRUE(plain->_weapnSprite->preserveAspect);
}

TEST_F(PreviewControllerTest, GiftsGrantingAWeaponAreDrawnWithoutAspect) {
    preview->InitCase("", SimulatorType::Gift);
    ASSERT_EQ(preview->previewItems.size(), 3u);
    // Gifts follow catalogue order, so tile 0 grants a case and keeps its aspect, while tile 1
    // grants a weapon and does not.
    EXPECT_TRUE(preview->previewItems[0]->_weapnSprite->preserveAspect);
    EXPECT_FALSE(preview->previewItems[1]->_weapnSprite->preserveAspect);
    EXPECT_EQ(preview->previewItems[1]->_weapnSprite->sprite.path, "Sprites/Gifts/Skin gift");
}

TEST_F(PreviewControllerTest, EmptyRarityListShowsNothing) {
    Catalogue c = SmallCatalogue();
    // Only the tiers are removed and the weapons stay. The list comes out empty because there is
    // no group to put them in.
    c.rarities.rarities.clear();
    // The controller already exists at this point, so InitCase has to read the catalogue when it
    // is called and not keep an earlier one.
    DataBaseHandler::Use(std::move(c));
    preview->InitCase("C1", SimulatorType::Case);
    EXPECT_EQ(content->childCount(), 0);
}

TEST_F(PreviewControllerTest, HidingDestroysTheTilesSoShowingAgainDoesNotDuplicate) {
    preview->InitCase("C1", SimulatorType::Case);
    ASSERT_EQ(content->childCount(), 3);
    preview->gameObject()->SetActive(false);
    // Checked before the step, so the list must empty at once. The children are counted only after
    // the step, which leaves room for a destruction that is carried out later.
    EXPECT_TRUE(preview->previewItems.empty());
    world.Step(1 / 60.f);
    EXPECT_EQ(content->childCount(), 0);

    preview->gameObject()->SetActive(true);
    preview->InitCase("B1", SimulatorType::Box);
    world.Step(1 / 60.f);
    EXPECT_EQ(content->childCount(), 3);
    // The case and the box both give three tiles, so the count alone could not tell them apart.
    // The name shows that these are the box's.
    EXPECT_EQ(Tiles()[0].name, "Sticker common");
}

TEST_F(PreviewControllerTest, BattlePassVariantUsesItsOwnTemplate) {
    // The flag is changed on a live controller, so InitCase must choose the template at each call.
    preview->_isBattlePass = true;
    preview->InitCase("C1", SimulatorType::Case);
    ASSERT_EQ(content->childCount(), 3);
    for (int i = 0; i < content->childCount(); ++i)
        EXPECT_EQ(content->GetChild(i)->name(), "previewItemBattePass");
    preview->_isBattlePass = false;
    preview->InitCase("C1", SimulatorType::Case);
    // No step runs between the two calls and the first three tiles are still children 0 to 2, so
    // child 3 is the first one made by the second call.
    EXPECT_EQ(content->GetChild(3)->name(), "previewItem");
}

TEST_F(PreviewControllerTest, MissingTemplateLogsAndShowsNothing) {
    std::vector<std::string> errors;
    // The listener holds a reference to the local vector, so it must be removed before the test
    // returns.
    int listener = engine::Debug::AddListener([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    engine::Resources::ClearTemplates();
    preview->InitCase("C1", SimulatorType::Case);
    engine::Debug::RemoveListener(listener);
    EXPECT_EQ(content->childCount(), 0);
    EXPECT_TRUE(preview->previewItems.empty());
    EXPECT_FALSE(errors.empty());
    // ClearTemplates emptied a store that reaches beyond this test. The checks above do not return
    // early on failure, so this line is reached.
    RegisterPreviewTemplates();
}

} // namespace
