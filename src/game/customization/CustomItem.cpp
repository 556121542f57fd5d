/*
 * Fills one tile of the customisation screen from an inventory entry and reports a tap on it. Init
 * hides what an earlier fill left in the badges, draws the stickers and charm the entry carries,
 * then looks up the weapon's catalogue record for its gradient, picture and name. It also keeps a
 * copy of the entry, which Click later hands to the listeners of OnItemSelected.
 */
#include "game/customization/CustomItem.h"
#include "game/common/LocalName.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/SoundContoller.h"
#include "game/customization/CustomizationRules.h"
#include "game/data/CatalogueLookup.h"

#include <string>

namespace WeaponCustomization {
namespace {
void Show(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
} // namespace

void CustomItem::Awake() {
    if (_button) _button->onClick.AddListener([this] { Click(); });
}

void CustomItem::Init(const StorageItem& item) {
    // Badges are hidden first because Init may run again on the same tile, and a weapon with fewer
    // stickers would otherwise keep the old ones.
    for (engine::Image* badge : _stickers)
        Show(badge, false);
    for (engine::Image* badge : _charms)
        Show(badge, false);
    _item = item;

    if (const CustomData* custom = FindCustom(item.storageId)) {
        std::size_t nextSticker = 0;
        for (const CustomElementData& element : custom->CustomElementData) {
            const Weapon* applied = FindWeaponById(element.itemId);
            if (!applied) {
                engine::Debug::LogWarning("The weapon of inventory entry " + std::to_string(item.storageId) +
                                          " carries item " + std::to_string(element.itemId) +
                                          ", which is not in the catalogue; it is not drawn");
                continue;
            }
            if (applied->isSticker) {
                if (nextSticker < _stickers.size()) {
                    engine::Image* badge = _stickers[nextSticker];
                    Show(badge, true);
                    if (badge) badge->sprite = engine::SpriteAt(applied->albedo.path);
                }
                // Counted even when no badge is left, so surplus stickers are passed over.
                // Elements missing from the catalogue never get here: with sticker, unknown,
                // sticker, the two stickers take badges 0 and 1 with no gap.
                ++nextSticker;
            } else if (applied->isCharm && !_charms.empty() && _charms.front()) {
                Show(_charms.front(), true);
                _charms.front()->sprite = applied->sprite;
            }
        }
    }

    const Weapon* record = FindWeapon(item.itemId);
    if (!record) return;
    for (const Rarity& tier : DataBaseHandler::RarityDatabase().rarities) {
        // A tier fits when its chanceId equals either rarity id of the record; the first fit in
        // database order wins.
        if (tier.chanceId != record->rarityCaseId && tier.chanceId != record->rarityBoxId) continue;
        if (_gradImage) {
            Show(_gradImage, true);
            _gradImage->overrideSprite = tier.gradientSprite;
        }
        break;
    }
    if (_spriteImage) _spriteImage->sprite = record->previewSprite ? record->previewSprite : record->sprite;
    if (_statTrack) _statTrack->SetActive(record->isStatTrack);
    if (_nameText) _nameText->text = WeaponName(*record);
}

void CustomItem::Click() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
    OnItemSelected.Raise(_item);
}

} // namespace WeaponCustomization
