/*
 * Checks how catalogue entries are found from the texts that refer to them: item ids, case, box
 * and fragment ids, and rarity names. Ids of weapons and fragments pass as numbers only in their
 * one plain spelling, and the other texts must match exactly, including case. Where several
 * entries match, the first in list order wins or, for contents, all are listed in that order. The
 * helpers build records with just the fields a test needs.
 */
#include "game/data/CatalogueLookup.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseInt32Test, OnlyPlainDecimalTextIsANumber) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Each number has one accepted spelling, so a sign on zero, leading zeros, spaces and a plus
    // are all refused. The smallest int is written as a subtraction because 2147483648 alone does
    // not fit an int. The last case uses full-width digits, which are not ASCII digits.
    const Case cases[] = {
        {"12", 12},
        {"0", 0},
        {"-3", -3},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"012", std::nullopt},
        {"+12", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"-0", std::nullopt},
        {"-012", std::nullopt},
        {"00", std::nullopt},
        {"2147483648", std::nullopt},
        {"1e3", std::nullopt},
        {"0x1", std::nullopt},
        {"12a", std::nullopt},
        {"１２", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseInt32(c.text), c.expected) << '"' << c.text << '"';
}

Weapon W(int id, const char* name, const char* rarityCase = "", const char* rarityBox = "",
         bool nameless = false) {
    Weapon w;
    w.id = id;
    w.weaponName = name;
    w.rarityCaseId = rarityCase;
    w.rarityBoxId = rarityBox;
    w.isNameless = nameless;
    return w;
}

Rarity R(const char* chanceId, const char* name) {
    Rarity r;
    r.chanceId = chanceId;
    r.chanceName = name;
    return r;
}

TEST(CatalogueLookupTest, AnItemIdNamesTheFirstWeaponWithThatNumber) {
    // The weapon with id 0 is there on purpose: if a malformed id were read as 0, it would find
    // this one instead of nothing. The two twelves show that the first match wins.
    const std::vector<Weapon> weapons = {W(12, "first twelve"), W(7, "seven"), W(12, "second twelve"),
                                         W(0, "zero")};
    struct Case {
        const char* itemId;
        const char* expectedName; // null: names nothing
    };
    const Case cases[] = {{"12", "first twelve"}, {"7", "seven"},   {"0", "zero"},
                          {"012", nullptr},       {"+12", nullptr}, {" 12", nullptr},
                          {"12 ", nullptr},       {"", nullptr},    {"99", nullptr}};
    for (const Case& c : cases) {
        const Weapon* w = FindWeapon(c.itemId, weapons);
        if (c.expectedName) {
            ASSERT_NE(w, nullptr) << c.itemId;
            EXPECT_EQ(w->weaponName, c.expectedName);
        } else {
            EXPECT_EQ(w, nullptr) << '"' << c.itemId << '"';
        }
    }
}

TEST(CatalogueLookupTest, TiersAreFoundByExactTextFirstMatchAndNamelessUsesName1) {
    // The order of this list decides the results. Weapon 3 has RARE as its case tier and COMMON as
    // its box tier, and gets "Common" because that entry comes first here. A nameless weapon
    // ignores its own RARE and takes the first entry whose id contains NAME1, which is "X_NAME1_Y"
    // and not the later exact "NAME1".
    const std::vector<Rarity> rarities = {R("COMMON", "Common"),      R("RARE", "Rare first"),
                                          R("RARE", "Rare second"),   R("case", "lower case"),
                                          R("X_NAME1_Y", "Nameless"), R("NAME1", "later")};
    struct Case {
        Weapon weapon;
        const char* expected; // chanceName, null: none
    };
    const Case cases[] = {
        {W(1, "plain", "RARE"), "Rare first"},
        {W(2, "box only", "", "COMMON"), "Common"},
        {W(3, "case first in list order", "RARE", "COMMON"), "Common"},
        {W(4, "nameless keeps no own tier", "RARE", "", true), "Nameless"},
        {W(5, "case-sensitive", "CASE"), nullptr},
        {W(6, "unknown", "EPIC"), nullptr},
    };
    for (const Case& c : cases) {
        const Rarity* r = DisplayTier(c.weapon, rarities);
        if (c.expected) {
            // Stops here on null, since the next line reads through the pointer.
            ASSERT_NE(r, nullptr) << c.weapon.weaponName;
            EXPECT_EQ(r->chanceName, c.expected) << c.weapon.weaponName;
        } else {
            EXPECT_EQ(r, nullptr) << c.weapon.weaponName;
        }
    }
    // Gifts follow the same first-match rule: of the two RARE entries the earlier one is taken.
    Gift g;
    g.rarityId = "RARE";
    ASSERT_NE(GiftTier(g, rarities), nullptr);
    EXPECT_EQ(GiftTier(g, rarities)->chanceName, "Rare first");
}

TEST(CatalogueLookupTest, ContainersAndFragmentsListTheirContentsInOrder) {
    std::vector<Weapon> weapons = {W(1, "a"), W(2, "b"), W(3, "c"), W(4, "d")};
    weapons[0].caseId = "C1";
    weapons[2].caseId = "C1";
    weapons[1].boxId = "7B";
    weapons[1].fragmentId = 800;
    weapons[3].fragmentId = 800;
    // Joins the names into one string, so a single comparison checks both which weapons were found
    // and their order.
    auto names = [](const std::vector<const Weapon*>& list) {
        std::string out;
        for (const Weapon* w : list)
            out += w->weaponName;
        return out;
    };
    EXPECT_EQ(names(CaseContents("C1", weapons)), "ac");
    EXPECT_EQ(names(CaseContents("c1", weapons)), "");
    EXPECT_EQ(names(BoxContents("7B", weapons)), "b");
    // The fragment id is matched as a number, so the text has to be a plain one: "800" finds both
    // weapons and "0800" none.
    EXPECT_EQ(names(CreatableFrom("800", weapons)), "bd");
    EXPECT_EQ(names(CreatableFrom("0800", weapons)), "");

    const std::vector<Case> cases = {{"A"}, {"B"}, {"A"}};
    // Comparing addresses proves that the first "A" was found, which comparing ids could not, as
    // the third entry has the same id.
    EXPECT_EQ(FindCase("A", cases), &cases[0]);
    EXPECT_EQ(FindCase("a", cases), nullptr);
}

} // namespace
