/*
 * Fills one recap tile by looking the drop up in the gift list or the weapon catalogue.
 */
#include "game/opening/RecapItem.h"
#include "game/common/LocalName.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/NumberFormat.h"
#include "game/data/CatalogueLookup.h"

void RecapItem::Set(const PendingOpening::Drop& drop) {
    std::string name = drop.itemId;
    engine::Sprite picture;
    const Rarity* tier = nullptr;
    const auto& gifts = DataBaseHandler::GiftDatabase().gifts;
    // A valid gift index wins over the item id. It can come from a saved record, so it is checked
    // against the current list. If neither lookup succeeds, the name stays the raw item id and the
    // background keeps its colour.
    if (drop.giftIndex >= 0 && drop.giftIndex < static_cast<int>(gifts.size())) {
        const Gift& gift = gifts[static_cast<std::size_t>(drop.giftIndex)];
        name = GiftName(gift);
        picture = gift.sprite;
        tier = GiftTier(gift);
    } else if (const Weapon* weapon = FindWeapon(drop.itemId)) {
        name = WeaponName(*weapon);
        picture = weapon->sprite;
        tier = DisplayTier(*weapon);
    }
    if (_name) _name->text = name;
    if (_icon) _icon->sprite = picture;
    if (_background && tier) _background->color = tier->chanceColor;
    if (_value) _value->text = NumberFormat::Format(drop.value, "0.##");
}
