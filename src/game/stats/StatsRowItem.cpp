/*
 * Shows one container's statistics as a line with name, picture, opening count and coins. Describe
 * resolves the name and picture from the catalogue by container type, and Set writes them to
 * whichever widgets are present.
 */
#include "game/stats/StatsRowItem.h"
#include "game/common/LocalName.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/NumberFormat.h"
#include "game/data/CatalogueLookup.h"
#include "game/stats/PlayerStats.h"

namespace {

// The container's name and picture as the shop and the inventory show them.
void Describe(const ContainerStats& c, const engine::Sprite& giftSprite, std::string& name,
              engine::Sprite& picture) {
    // A successful lookup returns at once; a failed one breaks out to the stored name below and
    // leaves the picture as the caller passed it, which is empty here.
    switch (c.type) {
    case SimulatorType::Case:
        if (const Case* k = FindCase(c.id)) {
            name = CaseName(*k);
            picture = k->sprite;
            return;
        }
        break;
    case SimulatorType::Box:
        if (const Box* b = FindBox(c.id)) {
            name = BoxName(*b);
            picture = b->sprite;
            return;
        }
        break;
    case SimulatorType::Gift:
        name = Tr("stats.gift");
        picture = giftSprite;
        return;
    case SimulatorType::Fragment:
        // The id of a fragment trade is looked up as a weapon. The label names that weapon's tier,
        // or the weapon itself when the tier is not found.
        if (const Weapon* f = FindWeapon(c.id)) {
            const Rarity* tier = FindRarity(f->rarityCaseId);
            name = Tr("opening.skin_creation", {tier ? TierName(*tier) : WeaponName(*f)});
            picture = f->sprite;
            return;
        }
        break;
    }
    name = c.container; // a container the catalogue no longer has keeps its stored name
}

} // namespace

void StatsRowItem::Set(const ContainerStats& c) {
    std::string name;
    engine::Sprite picture;
    Describe(c, _giftSprite, name, picture);
    if (_name) _name->text = name;
    if (_icon) {
        _icon->sprite = picture;
        // Without a picture the image is switched off, so no empty graphic is drawn.
        _icon->enabled = static_cast<bool>(picture);
    }
    if (_openings) Localize(_openings.Get(), "stats.row_openings", {std::to_string(c.openings)});
    // The order matters to the localised text: spent first, then received.
    if (_coins)
        Localize(_coins.Get(), "stats.row_coins",
                 {NumberFormat::Format(static_cast<float>(c.spent), "0.##"),
                  NumberFormat::Format(static_cast<float>(c.received), "0.##")});
}
