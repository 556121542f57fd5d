/*
 * Fills one tile with the picture and name of a case, a box or a weapon and wires its button, so
 * that a tap plays the click sound and hands the same catalogue record to the RewardGenerator.
 * Each Init method adds a listener without removing an earlier one, so a second call on the same
 * tile would leave both previews on its tap. A null scene reference just leaves that part of the
 * tile out.
 */
#include "game/progression/PreviewItemBattlePass.h"
#include "game/common/LocalName.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/SoundContoller.h"
#include "game/data/CatalogueLookup.h"
#include "game/progression/RewardGenerator.h"

namespace {
void Click() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
}
} // namespace

// Tiles keep pointers to catalogue records, which never move after loading.
void PreviewItemBattlePass::InitCase(const Case& caseItem, RewardGenerator* generator) {
    if (_weaponSprite) _weaponSprite->sprite = caseItem.sprite;
    if (_weaponName) _weaponName->text = CaseName(caseItem);
    // The listener can run long after this call, so the screen is held in an engine::Ref that is
    // tested again at the tap.
    engine::Ref<RewardGenerator> screen(generator);
    const Case* item = &caseItem;
    if (_mainButton)
        _mainButton->onClick.AddListener([screen, item] {
            Click();
            if (screen) screen->SetPreviewCase(*item);
        });
}

void PreviewItemBattlePass::InitBox(const Box& caseItem, RewardGenerator* generator) {
    if (_weaponSprite) _weaponSprite->sprite = caseItem.sprite;
    if (_weaponName) _weaponName->text = BoxName(caseItem);
    engine::Ref<RewardGenerator> screen(generator);
    const Box* item = &caseItem;
    if (_mainButton)
        _mainButton->onClick.AddListener([screen, item] {
            Click();
            if (screen) screen->SetPreviewBox(*item);
        });
}

void PreviewItemBattlePass::InitWeapon(const Weapon& weapon, RewardGenerator* generator) {
    if (_weaponSprite) {
        _weaponSprite->sprite = weapon.sprite;
        if (weapon.prefab) _weaponSprite->preserveAspect = false;
    }
    if (_weaponName) _weaponName->text = WeaponName(weapon);
    // The first tier whose chance id equals either rarity id of the weapon gives the gradient;
    // with no match _gradSprite keeps its look.
    for (const Rarity& tier : DataBaseHandler::RarityDatabase().rarities)
        if (tier.chanceId == weapon.rarityBoxId || tier.chanceId == weapon.rarityCaseId) {
            if (_gradSprite) {
                _gradSprite->sprite = tier.gradientSprite;
                _gradSprite->color = engine::Color::white();
            }
            break;
        }
    engine::Ref<RewardGenerator> screen(generator);
    const Weapon* item = &weapon;
    if (_mainButton)
        _mainButton->onClick.AddListener([screen, item] {
            Click();
            if (screen) screen->SetPreviewWeapon(*item);
        });
}
