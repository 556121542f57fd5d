#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/data/Gift.h"
#include "game/data/Rarity.h"
#include "game/data/SimulatorType.h"
#include "game/data/Weapon.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine
class DropTable;
class RollSource;
struct Drop;

// One cell of the opening screen's roulette strip: it draws its own item with the container's odds,
// remembers it and shows its icon, name and rarity gradient.
class CaseItem : public engine::Behaviour {
  public:
    int id = 0; // the cell's number in the strip; the opening screen finds the winner by it
    const ::Weapon* _weapon = nullptr;
    const ::Gift* _gift = nullptr;
    engine::Ref<engine::Image> _weaponImage;
    engine::Ref<engine::Image> _gradImage;
    engine::Ref<engine::Text> _weaponName;
    engine::Sprite _defSprite; // scene setting

    // Cases (Case), fragment cases (Fragment) and boxes (any other type).
    void InitCase(const std::string& caseId, SimulatorType type, const ::WeaponDatabase& weaponDatabase,
                  const ::RarityDatabase& rarityDatabase);
    void InitGift(const ::GiftDatabase& giftDatabase, const ::RarityDatabase& rarityDatabase);
    // Skin creation from the fragment whose id is given as decimal text.
    void InitFragment(const std::string& fragmentId, SimulatorType type,
                      const ::WeaponDatabase& weaponDatabase, const ::RarityDatabase& rarityDatabase);
    // Shows one of the table's possible drops, drawn from the source with the table's odds, as a look only:
    // the cell holds no drop afterwards, so the strip shows what may come before anything is rolled.
    void Preview(const DropTable& table, RollSource& source);
    // Forgets the weapon (not the gift) and hides the cell's pictures.
    void Clear();

    const ::Weapon* Weapon() const { return _weapon; }
    const ::Gift* Gift() const { return _gift; }
    // Whether the last draw gave something that has not been cleared since; false when the catalogue
    // gave this container nothing to drop.
    bool HasDrop() const { return hasDrop_; }

    // The random source of the draws (tests script it); engine::Random when null.
    static void SetRollSource(RollSource* source);

  private:
    void Roll(const DropTable& table, bool diagnostics);
    void ShowWeapon(const Drop& drop);
    void ShowGift(const Drop& drop);
    void ShowNothing();

    bool hasDrop_ = false;
};
