/*
 * Fills one crafting tile from an inventory entry and forwards taps to the crafting screen. The
 * screen holds the choice; the tile only shows it.
 */
#include "game/inventory/CraftingItem.h"
#include "game/common/LocalName.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/SoundContoller.h"
#include "game/data/CatalogueLookup.h"
#include "game/inventory/CraftingRules.h"
#include "game/inventory/CraftingSystem.h"

void CraftingItem::Init(const StorageItem& item, CraftingSystem* system, bool isChecked) {
    _item = item;
    _craftingSystem = system;
    // For an id the catalogue does not know, the picture, name and badge stay as they were; only
    // the check mark is set.
    const Weapon* w = FindWeapon(item.itemId);
    if (w) {
        if (_gradImage) {
            const Rarity* tier = Crafting::GetRarityOfStorageId(w);
            // A record without a tier hides the gradient.
            _gradImage->gameObject()->SetActive(tier != nullptr);
            if (tier) _gradImage->sprite = tier->gradientSprite;
        }
        if (_spriteImage) _spriteImage->sprite = w->previewSprite ? w->previewSprite : w->sprite;
        if (_statTrack) _statTrack->SetActive(w->isStatTrack);
        if (_nameText) _nameText->text = WeaponName(*w);
    }
    if (_checkMark) _checkMark->SetActive(isChecked);
}

void CraftingItem::OnPointerClick(const engine::PointerEventData&) {
    if (SoundContoller::instance) SoundContoller::instance->Click();
    // The tile passes itself along so that the screen can switch its check mark without rebuilding
    // the list.
    if (_craftingSystem) _craftingSystem->Click(_item.storageId, this);
}
