/*
 * Holds the record of one catalogue item and the list that its document is read into. The field
 * list at the end of each struct drives the JSON reading, so a new member has to be added there
 * too.
 */
#pragma once
#include "engine/core/Assets.h"
#include "engine/json/JsonFields.h"

#include <string>
#include <vector>

// One skin, knife, sticker, charm or fragment of the catalogue.
struct Weapon {
    // Inventory entries refer to a record by text: a crafted result is stored under this number
    // written in decimal.
    int id = 0;
    std::string weaponName;
    std::string caseId;
    std::string boxId;
    // Matched against Rarity::chanceId. Crafting accepts a match by this or by rarityBoxId.
    std::string rarityCaseId;
    std::string rarityBoxId;
    // A price below zero marks a record that cannot be traded, which crafting neither consumes nor
    // produces; zero is still allowed.
    float price = 0;
    engine::Sprite sprite;
    std::string collectionId;
    engine::Prefab prefab;
    engine::Texture albedo;
    engine::Texture metalic;
    engine::Texture normalMap;
    engine::Texture heightMap;
    engine::Texture occlussin;
    engine::Texture detailMask;
    engine::Texture detailAlbedo;
    engine::Texture detailNormal;
    // The crafting tile prefers this picture and falls back to sprite when it is not set.
    engine::Sprite previewSprite;
    bool isKnife = false;
    bool isCharm = false;
    bool isSticker = false;
    bool isStatTrack = false;
    bool isNameless = false;
    bool isFragment = false;
    engine::Sprite rankPreviewSprite;
    int fragmentId = 0;
    std::string weaponNameRus; // shown in Russian; when empty, Russian shows weaponName
    std::string weaponNameUkr; // shown in Ukrainian; when empty, Ukrainian shows weaponName

    IV_JSON_FIELDS(id, weaponName, caseId, boxId, rarityCaseId, rarityBoxId, price, sprite, collectionId,
                   prefab, albedo, metalic, normalMap, heightMap, occlussin, detailMask, detailAlbedo,
                   detailNormal, previewSprite, isKnife, isCharm, isSticker, isStatTrack, isNameless,
                   isFragment, rankPreviewSprite, fragmentId, weaponNameRus, weaponNameUkr)
};

struct WeaponDatabase {
    // The member name must stay equal to the "weapons" key that the loader looks for.
    std::vector<Weapon> weapons;
    IV_JSON_FIELDS(weapons)
};
