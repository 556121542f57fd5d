/*
 * Gives a strip cell its item and its look. The Init methods differ in the table they build and
 * then share Roll, which reports the table's problems, draws once and ends in ShowWeapon, ShowGift
 * or ShowNothing. Preview uses the same Show methods but wipes the record afterwards, so only Roll
 * leaves a drop to be won. The cell keeps plain pointers to the drawn records and does not own
 * them.
 */
#include "game/opening/CaseItem.h"
#include "game/common/LocalName.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/opening/DropTable.h"

namespace {
RollSource* g_source = nullptr;
RollSource& Source() {
    return g_source ? *g_source : EngineRollSource::Instance();
}

// Every cell of a strip rolls the same container in one frame; its problems are told once for the strip.
void TellProblems(const DropTable& table, engine::GameObject* strip) {
    static engine::Ref<engine::GameObject> toldStrip;
    static long toldFrame = -1;
    static std::string told;
    if (table.problems().empty()) return;
    std::string key = table.Describe();
    // In a strip of 40 cells the first one reports and the other 39 return here. A new frame,
    // strip or description reports again.
    if (strip && toldStrip == strip && toldFrame == engine::Time::frameCount && told == key) return;
    toldStrip = strip;
    toldFrame = engine::Time::frameCount;
    told = key;
    table.LogProblems();
    if (!table.CanDrop()) engine::Debug::LogError(key + " has no possible drop; its cells show nothing");
}
} // namespace

// One source serves all cells and is not owned here, so it must stay alive until it is replaced or
// reset with null.
void CaseItem::SetRollSource(RollSource* source) {
    g_source = source;
}

void CaseItem::InitCase(const std::string& caseId, SimulatorType type, const ::WeaponDatabase& weaponDatabase,
                        const ::RarityDatabase& rarityDatabase) {
    const auto& weapons = weaponDatabase.weapons;
    const auto& rarities = rarityDatabase.rarities;
    if (type == SimulatorType::Case || type == SimulatorType::Fragment) {
        DropKind kind = type == SimulatorType::Case ? DropKind::Case : DropKind::FragmentCase;
        Roll(DropTable::ForCase(caseId, kind, weapons, rarities), false);
    } else {
        Roll(DropTable::ForBox(caseId, weapons, rarities), true);
    }
}

void CaseItem::InitGift(const ::GiftDatabase& giftDatabase, const ::RarityDatabase& rarityDatabase) {
    Roll(DropTable::ForGifts(giftDatabase.gifts, rarityDatabase.rarities), false);
}

void CaseItem::InitFragment(const std::string& fragmentId, SimulatorType,
                            const ::WeaponDatabase& weaponDatabase, const ::RarityDatabase& rarityDatabase) {
    Roll(DropTable::ForSkinCreation(fragmentId, weaponDatabase.weapons, rarityDatabase.rarities), false);
}

void CaseItem::Roll(const DropTable& table, bool diagnostics) {
    engine::GameObject* self = gameObject();
    // Cells with the same parent count as one strip; a cell without a parent is its own strip.
    TellProblems(table, self ? (self->parent() ? self->parent() : self) : nullptr);
    Drop drop = table.Draw(Source(), diagnostics);
    if (drop.gift)
        ShowGift(drop);
    else if (drop.weapon)
        ShowWeapon(drop);
    else {
        // A stale record from an earlier opening must not be handed out as this one's drop.
        if (table.kind() == DropKind::Gift)
            _gift = nullptr;
        else
            _weapon = nullptr;
        ShowNothing();
    }
}

void CaseItem::Preview(const DropTable& table, RollSource& source) {
    // A table that cannot drop is not drawn from; the blank Drop then leads to ShowNothing.
    Drop drop = table.CanDrop() ? table.Draw(source) : Drop{};
    if (drop.gift)
        ShowGift(drop);
    else if (drop.weapon)
        ShowWeapon(drop);
    else
        ShowNothing();
    // The Show methods have just set these. Left in place, they would pass for a rolled drop when
    // the controller reads the cell.
    _weapon = nullptr;
    _gift = nullptr;
    hasDrop_ = false;
}

void CaseItem::ShowWeapon(const Drop& drop) {
    _weapon = drop.weapon;
    hasDrop_ = true;
    if (_weaponImage)
        _weaponImage->sprite = _weapon->previewSprite ? _weapon->previewSprite : _weapon->sprite;
    if (_weaponName) _weaponName->text = WeaponName(*_weapon);
    if (_gradImage && drop.gradient) _gradImage->sprite = drop.gradient->gradientSprite;
    // ShowNothing may have switched the pictures off, so each new drop switches them on again.
    if (_gradImage) _gradImage->enabled = true;
    if (_weaponImage) _weaponImage->enabled = true;
}

void CaseItem::ShowGift(const Drop& drop) {
    _gift = drop.gift;
    hasDrop_ = true;
    if (_weaponImage) _weaponImage->sprite = _gift->sprite;
    if (_weaponName) _weaponName->text = GiftName(*_gift);
    if (_gradImage) _gradImage->sprite = drop.gradient->gradientSprite;
    if (_gradImage) _gradImage->enabled = true;
    if (_weaponImage) _weaponImage->enabled = true;
}

void CaseItem::ShowNothing() {
    hasDrop_ = false;
    if (_weaponImage) _weaponImage->enabled = false;
    if (_gradImage) _gradImage->enabled = false;
    if (_weaponName) _weaponName->text.clear();
}

void CaseItem::Clear() {
    // The gift pointer stays, so HasDrop, not Gift, tells whether the cell holds a drop.
    _weapon = nullptr;
    ShowNothing();
}
