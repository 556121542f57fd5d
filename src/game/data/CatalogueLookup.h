#pragma once
#include "game/data/DataBaseHandler.h"

#include <optional>
#include <string_view>
#include <vector>

// The catalogue's lookups: a linear scan in catalogue order, first match, ids compared as exact text.

// Only the plain decimal text of a 32-bit integer ("12", "-3") reads as a number; "012", "+12", " 12",
// "12 " and "" read as nothing.
std::optional<int> ParseInt32(std::string_view text);

// The weapon whose id, written as decimal text, equals itemId.
const Weapon* FindWeapon(std::string_view itemId,
                         const std::vector<Weapon>& weapons = DataBaseHandler::WeaponDatabase().weapons);
const Weapon* FindWeaponById(int id,
                             const std::vector<Weapon>& weapons = DataBaseHandler::WeaponDatabase().weapons);
const Case* FindCase(std::string_view caseId,
                     const std::vector<Case>& cases = DataBaseHandler::CaseDatabase().cases);
const Box* FindBox(std::string_view boxId,
                   const std::vector<Box>& boxes = DataBaseHandler::BoxDatabase().boxes);
const Collection* FindCollection(
    std::string_view collectionId,
    const std::vector<Collection>& collections = DataBaseHandler::CollectionDatabase().collections);
const Rarity* FindRarity(std::string_view chanceId,
                         const std::vector<Rarity>& rarities = DataBaseHandler::RarityDatabase().rarities);

// The tier shown for a weapon: the "NAME1" tier for a nameless one, else the first tier named by its
// rarityCaseId or rarityBoxId.
const Rarity* DisplayTier(const Weapon& weapon,
                          const std::vector<Rarity>& rarities = DataBaseHandler::RarityDatabase().rarities);
const Rarity* GiftTier(const Gift& gift,
                       const std::vector<Rarity>& rarities = DataBaseHandler::RarityDatabase().rarities);
// The first tier whose chanceId contains "NAME1".
const Rarity* NamelessTier(const std::vector<Rarity>& rarities = DataBaseHandler::RarityDatabase().rarities);

// A container's contents and the skins creatable from a fragment, in catalogue order.
std::vector<const Weapon*>
CaseContents(std::string_view caseId,
             const std::vector<Weapon>& weapons = DataBaseHandler::WeaponDatabase().weapons);
std::vector<const Weapon*>
BoxContents(std::string_view boxId,
            const std::vector<Weapon>& weapons = DataBaseHandler::WeaponDatabase().weapons);
std::vector<const Weapon*>
CreatableFrom(std::string_view fragmentId,
              const std::vector<Weapon>& weapons = DataBaseHandler::WeaponDatabase().weapons);
