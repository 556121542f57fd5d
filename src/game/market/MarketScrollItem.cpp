/*
 * Fills one market row from a catalogue record and hands that record to the item screen on a tap.
 * Init stores a pointer, not a copy, so the record must outlive the row; until Init has run, a tap
 * does nothing.
 */
#include "game/market/MarketScrollItem.h"
#include "game/common/LocalName.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/Navigation.h"
#include "game/common/NumberFormat.h"
#include "game/data/CatalogueLookup.h"
#include "game/market/MarketStorage.h"

int MarketScrollItem::DrawStock() {
    // The + 1 brings kMaxCount itself within reach of the draw.
    return engine::Random::Range(kMinCount, kMaxCount + 1);
}

void MarketScrollItem::Init(const Weapon& weapon, int stock) {
    _weapon = &weapon;
    if (_previewImage) _previewImage->sprite = weapon.previewSprite ? weapon.previewSprite : weapon.sprite;
    if (_statTrack) _statTrack->gameObject()->SetActive(weapon.isStatTrack);
    count = stock;
    if (_nameText) _nameText->text = WeaponName(weapon);
    if (_priceText) _priceText->text = NumberFormat::ToText(weapon.price);
    if (_countText) _countText->text = Tr("market.count", {std::to_string(count)});
    if (_rarityImage) {
        // Hidden first, so a record without a display tier shows no gradient instead of an earlier
        // one.
        _rarityImage->gameObject()->SetActive(false);
        if (const Rarity* tier = DisplayTier(weapon)) {
            _rarityImage->sprite = tier->gradientSprite;
            _rarityImage->gameObject()->SetActive(true);
        }
    }
}

void MarketScrollItem::ShowOwned(int copies) {
    if (!_ownedText) return;
    _ownedText->gameObject()->SetActive(copies > 0);
    if (copies > 0) _ownedText->text = Tr("market.owned", {std::to_string(copies)});
}

void MarketScrollItem::OnPointerClick(const engine::PointerEventData&) {
    if (!_weapon) return;
    MarketStorage::currentClickedWeapon = *_weapon;
    // Clears an inventory entry left by an earlier opening, which would otherwise count as the
    // chosen copy for a sale. Both hand-over values must be set before the screen opens.
    MarketStorage::currentClickedStorageId.reset();
    if (Navigation* hub = Navigation::Current()) hub->OpenMarketItemFromMarket();
}
