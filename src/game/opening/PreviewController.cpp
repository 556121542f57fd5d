/*
 * Builds the tiles for what a container can drop and destroys them when the object is disabled.
 * InitCase picks the gift list or the weapon catalogue, and both paths get their tiles from
 * CreateTile, which records them in previewItems. A null from CreateTile ends the build, leaving
 * the tiles made so far.
 */
#include "game/opening/PreviewController.h"
#include "game/common/LocalName.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/data/CatalogueLookup.h"
#include "game/data/DataBaseHandler.h"
#include "game/opening/PreviewItem.h"

namespace {

// Matches the text anywhere in the id, not just at its start.
bool IsNamelessTier(const Rarity& tier) {
    return tier.chanceId.find("NAME1") != std::string::npos;
}

// Whether the weapon is listed in this tier's group for the container.
bool BelongsTo(const Weapon& weapon, const Rarity& tier, const std::string& id, SimulatorType type) {
    // A nameless case or fragment weapon is placed by IsNamelessTier and its own rarity ids are
    // ignored. A fragment matches on either rarity id, so one whose two ids name different tiers
    // is listed under both. Boxes and the remaining types use the box ids alone, nameless or not.
    switch (type) {
    case SimulatorType::Case:
        if (weapon.caseId != id) return false;
        return weapon.isNameless ? IsNamelessTier(tier) : weapon.rarityCaseId == tier.chanceId;
    case SimulatorType::Fragment:
        if (std::to_string(weapon.fragmentId) != id) return false;
        if (weapon.isNameless) return IsNamelessTier(tier);
        return weapon.rarityBoxId == tier.chanceId || weapon.rarityCaseId == tier.chanceId;
    default:
        return weapon.boxId == id && weapon.rarityBoxId == tier.chanceId;
    }
}

} // namespace

void PreviewController::InitCase(const std::string& id, SimulatorType simulatorType) {
    if (!_content) {
        engine::Debug::LogError(
            "PreviewController: no content object to hold the tiles; the list stays empty");
        return;
    }
    if (simulatorType == SimulatorType::Gift)
        ShowGifts();
    else
        ShowWeapons(id, simulatorType);
}

void PreviewController::ShowGifts() {
    const auto& rarities = DataBaseHandler::RarityDatabase().rarities;
    // Gifts appear in list order, not by tier. The first tier with a matching id gives the
    // gradient; with no match none is set and the tile still shows.
    for (const Gift& gift : DataBaseHandler::GiftDatabase().gifts) {
        PreviewItem* tile = CreateTile();
        if (!tile) return;
        tile->SetItem(gift.sprite, GiftName(gift));
        tile->SetPreserveAspect(gift.itemType != ItemType::Weapon);
        for (const Rarity& tier : rarities) {
            if (tier.chanceId != gift.rarityId) continue;
            tile->SetGradient(tier.gradientSprite);
            break;
        }
    }
}

void PreviewController::ShowWeapons(const std::string& id, SimulatorType simulatorType) {
    const auto& weapons = DataBaseHandler::WeaponDatabase().weapons;
    // Tiers form the outer loop, so tiles come out grouped in the tier table's order, and within a
    // tier in catalogue order. StatTrak weapons get no tile.
    for (const Rarity& tier : DataBaseHandler::RarityDatabase().rarities) {
        for (const Weapon& weapon : weapons) {
            if (weapon.isStatTrack || !BelongsTo(weapon, tier, id, simulatorType)) continue;
            PreviewItem* tile = CreateTile();
            if (!tile) return;
            if (weapon.previewSprite) {
                tile->SetItem(weapon.previewSprite, WeaponName(weapon));
            } else {
                // Only the fallback to the general sprite asks for its aspect to be preserved.
                tile->SetItem(weapon.sprite, WeaponName(weapon));
                tile->SetPreserveAspect(true);
            }
            tile->SetGradient(tier.gradientSprite);
        }
    }
}

PreviewItem* PreviewController::CreateTile() {
    const char* path = _isBattlePass ? kBattlePassTemplate : kTemplate;
    engine::GameObject* object = engine::Resources::Instantiate(path, _content.Get());
    PreviewItem* tile = object ? object->GetComponent<PreviewItem>() : nullptr;
    if (!tile) {
        // Without a usable template no tile can be shown; the list stops rather than half-filling.
        engine::Debug::LogError(std::string("PreviewController: the template \"") + path +
                                "\" does not make a PreviewItem tile");
        if (object) engine::Destroy(object);
        return nullptr;
    }
    previewItems.push_back(tile);
    return tile;
}

void PreviewController::OnDisable() {
    // InitCase only appends, so emptying the list here is what lets the next build start from
    // nothing.
    for (const engine::Ref<PreviewItem>& tile : previewItems)
        if (tile && tile->gameObject()) engine::Destroy(tile->gameObject());
    previewItems.clear();
}
