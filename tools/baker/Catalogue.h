#pragma once
// The part of the item catalogue the baker needs, read leniently from assets/Database/*.json: a record
// with odd or missing fields is read with defaults and reported, never fatal.
#include "Math.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace baker {

// The picture-naming fields of a record: (field name, resource path), in field order, empty paths left out.
using AssetFields = std::vector<std::pair<std::string, std::string>>;

struct WeaponRecord {
    int id = 0;
    std::string weaponName, caseId, boxId, rarityCaseId, rarityBoxId, collectionId, prefab;
    float price = 0;
    bool isKnife = false, isCharm = false, isSticker = false, isStatTrack = false, isNameless = false,
         isFragment = false;
    AssetFields assets;
};

struct RarityRecord {
    std::string chanceId, chanceName;
    Rgba color{0.7f, 0.7f, 0.7f, 1};
    AssetFields assets;
};

struct CaseRecord {
    std::string caseId, caseName, collectionId;
    bool isBpCase = false, isFragmentCase = false;
    AssetFields assets;
};

struct BoxRecord {
    std::string boxId, boxName, collectionId;
    AssetFields assets;
};

struct GiftRecord {
    std::string giftName, rarityId, itemId, collectionId;
    int itemType = 0;
    AssetFields assets;
};

struct CollectionRecord {
    std::string collectionId, collectionName;
    AssetFields assets;
};

struct Catalogue {
    std::vector<WeaponRecord> weapons;
    std::vector<RarityRecord> rarities;
    std::vector<CaseRecord> cases;
    std::vector<BoxRecord> boxes;
    std::vector<GiftRecord> gifts;
    std::vector<CollectionRecord> collections;

    // Display tier as the game resolves it: nameless items take the "NAME1" tier.
    const RarityRecord* TierOf(const WeaponRecord& w) const;
    const RarityRecord* Tier(const std::string& chanceId) const;
    const CollectionRecord* Collection(const std::string& id) const;
    const WeaponRecord* Weapon(const std::string& idText) const;
    const CaseRecord* Case(const std::string& id) const;
    const BoxRecord* Box(const std::string& id) const;
};

// Reads the six databases; every problem found goes to `warnings` as one line.
Catalogue LoadCatalogue(const std::filesystem::path& databaseDir, std::vector<std::string>& warnings);

// The parts of a weapon record's names the painters use.
std::string SkinName(const WeaponRecord& w);  // text after " | ", else the whole name
std::string ModelName(const WeaponRecord& w); // model of the prefab path, else the name before " | "
std::string
Family(const WeaponRecord& w); // pistol, rifle, smg, sniper, shotgun, knife, charm, sticker, fragment

} // namespace baker
