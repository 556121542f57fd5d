/*
 * Tests how one cell of the opening strip draws a weapon or gift and shows it. Most tests script
 * the random draws, call InitCase or InitGift on a cell, and then read the stored drop, the
 * sprites and the name text. The roll source is static and shared by the cells, so a script has to
 * be installed before the draw and removed after the test. Empty containers are checked too, along
 * with the log messages they leave.
 */
#include "game/opening/CaseItem.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "support/RollFixtures.h"

#include <gtest/gtest.h>

namespace {

// A strip of cells as the scene builds them: icon, gradient and name below each cell.
class CaseItemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto strip = engine::GameObject::Create("CasePanel", true);
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* cellObject = strip->CreateChild("caseItem", true);
            CaseItem* cell = cellObject->AddComponent<CaseItem>();
            cell->id = i;
            cell->_gradImage = cellObject->CreateChild("Grad", true)->AddComponent<engine::Image>();
            cell->_weaponImage = cellObject->CreateChild("Icon", true)->AddComponent<engine::Image>();
            cell->_weaponName = cellObject->CreateChild("Name", true)->AddComponent<engine::Text>();
            cells.push_back(cell);
        }
        // The world takes ownership of the strip here; the raw pointers in cells stay usable
        // because the objects themselves do not move.
        world.Add(std::move(strip));
        rarities.rarities = {Tier("COMMON", 100, 100, 100, 100), Tier("RARE", 20, 20, 20, 20),
                             Tier("NAME1", 5, -1, -1, -1)};
        Weapon preview = Skin(1, "C1", "COMMON");
        preview.sprite = engine::SpriteAt("Sprites/Weapons/1");
        preview.previewSprite = engine::SpriteAt("Sprites/WeaponsPreview/1");
        Weapon plain = Skin(2, "C1", "RARE");
        plain.sprite = engine::SpriteAt("Sprites/Weapons/2");
        Weapon nameless = Skin(3, "C1", "RARE");
        nameless.isNameless = true;
        weapons.weapons = {preview, plain, nameless, BoxItem(4, "B1", "COMMON"), BoxItem(5, "B1", "RARE")};
        gifts.gifts = {GiftOf("A case", "COMMON")};
        gifts.gifts[0].sprite = engine::SpriteAt("Sprites/Gifts/0");
    }
    // The static source points at an object owned by this fixture, so it has to be cleared before
    // the fixture is destroyed.
    void TearDown() override { CaseItem::SetRollSource(nullptr); }
    void Script(std::vector<int> draws) {
        rolls = std::make_unique<ScriptedRolls>(std::move(draws));
        CaseItem::SetRollSource(rolls.get());
    }
    static bool Shown(const CaseItem* c) { return c->_weaponImage->enabled && c->_gradImage->enabled; }

    engine::World world;
    std::vector<CaseItem*> cells;
    WeaponDatabase weapons;
    RarityDatabase rarities;
    GiftDatabase gifts;
    std::unique_ptr<ScriptedRolls> rolls;
};

TEST_F(CaseItemTest, ACellShowsWhatItDrew) {
    struct Case {
        const char* name;
        std::vector<int> draws;
        int weaponId;
        const char* icon;
        const char* gradient;
    };
    // The first draw picks the tier and the second the position among the container's weapons of
    // that tier: 50 is above RARE's 20 and lands in COMMON, 10 lands in RARE, where 0 is weapon 2
    // and 1 is weapon 3.
    const Case cases[] = {
        {"the preview sprite is preferred",
         {50, 0},
         1,
         "Sprites/WeaponsPreview/1",
         "Sprites/Rarity/COMMON_grad"},
        {"else the main icon", {10, 0}, 2, "Sprites/Weapons/2", "Sprites/Rarity/RARE_grad"},
        {"a nameless drop shows the NAME1 gradient", {10, 1}, 3, "", "Sprites/Rarity/NAME1_grad"},
    };
    CaseItem* cell = cells[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script(c.draws);
        cell->InitCase("C1", SimulatorType::Case, weapons, rarities);
        ASSERT_TRUE(cell->HasDrop());
        ASSERT_TRUE(cell->Weapon());
        EXPECT_EQ(cell->Weapon()->id, c.weaponId);
        EXPECT_EQ(cell->_weaponImage->sprite.path, c.icon);
        EXPECT_EQ(cell->_gradImage->sprite.path, c.gradient);
        EXPECT_EQ(cell->_weaponName->text, cell->Weapon()->weaponName);
        EXPECT_TRUE(Shown(cell));
    }
}

TEST_F(CaseItemTest, ClearForgetsTheWeaponButKeepsTheGift) {
    CaseItem* cell = cells[1];
    Script({50, 0});
    cell->InitGift(gifts, rarities);
    // Equal addresses show that the cell points into the gift database and keeps no copy, so the
    // list must stay unchanged while the gift is in use.
    ASSERT_EQ(cell->Gift(), &gifts.gifts[0]);
    EXPECT_EQ(cell->_weaponImage->sprite.path, "Sprites/Gifts/0");
    EXPECT_EQ(cell->_weaponName->text, "A case");
    EXPECT_EQ(cell->_gradImage->sprite.path, "Sprites/Rarity/COMMON_grad");

    Script({50, 0});
    cell->InitCase("C1", SimulatorType::Case, weapons, rarities);
    ASSERT_TRUE(cell->Weapon());
    EXPECT_EQ(cell->Gift(), &gifts.gifts[0]) << "a weapon draw leaves the gift";

    cell->Clear();
    EXPECT_EQ(cell->Weapon(), nullptr);
    EXPECT_EQ(cell->Gift(), &gifts.gifts[0]);
    // HasDrop turns false although Gift still returns the earlier gift, so a non-null gift alone
    // does not mean the cell has a drop.
    EXPECT_FALSE(cell->HasDrop());
    EXPECT_FALSE(cell->_weaponImage->enabled);
    EXPECT_FALSE(cell->_gradImage->enabled);
    EXPECT_EQ(cell->_weaponName->text, "");
}

TEST_F(CaseItemTest, OnlyTheBoxBranchWritesDiagnostics) {
    LogCapture log;
    Script({30, 0});
    cells[0]->InitCase("C1", SimulatorType::Case, weapons, rarities);
    EXPECT_TRUE(log.lines.empty());
    // The same draws on a box add one log line. 30 is above RARE's 20, so the tier is COMMON, and
    // its only weapon in B1 is number 4.
    Script({30, 0});
    cells[0]->InitCase("B1", SimulatorType::Box, weapons, rarities);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Box B1: 2 tiers, roll 30, tier COMMON"}));
    EXPECT_EQ(cells[0]->Weapon()->id, 4);
}

TEST_F(CaseItemTest, AContainerWithNothingToDropShowsNothingAndSaysSoOnce) {
    // Without a script the draws are not fixed, so only the presence of a drop is checked. Filling
    // the cells first matters: the null weapons checked below could otherwise have been there from
    // the start.
    CaseItem::SetRollSource(nullptr);
    for (CaseItem* cell : cells)
        cell->InitCase("C1", SimulatorType::Case, weapons, rarities);
    ASSERT_TRUE(cells[2]->HasDrop());

    LogCapture log;
    for (CaseItem* cell : cells)
        cell->InitCase("NOPE", SimulatorType::Box, weapons, rarities);
    for (CaseItem* cell : cells) {
        EXPECT_FALSE(cell->HasDrop());
        EXPECT_EQ(cell->Weapon(), nullptr) << "no weapon from an earlier opening is left to hand out";
        EXPECT_FALSE(Shown(cell));
        EXPECT_EQ(cell->_weaponName->text, "");
    }
    // All three cells fail, but the strip logs two messages and not six.
    EXPECT_EQ(log.Count("Box \"NOPE\""), 2) << "what is wrong and that nothing drops, once for the strip";

    auto otherStrip = engine::GameObject::Create("OtherPanel", true);
    CaseItem* other = otherStrip->CreateChild("caseItem", true)->AddComponent<CaseItem>();
    other->InitCase("NOPE", SimulatorType::Box, weapons, rarities);
    EXPECT_EQ(log.Count("Box \"NOPE\""), 4) << "another strip is told on its own";

    // After one frame the first strip fails again, this time on an empty gift list, and logs two
    // messages for that.
    world.Step(1 / 60.0f);
    gifts.gifts.clear();
    cells[0]->InitGift(gifts, rarities);
    EXPECT_FALSE(cells[0]->HasDrop());
    EXPECT_EQ(cells[0]->Gift(), nullptr);
    EXPECT_EQ(log.Count("Gift roll"), 2);
}

} // namespace
