#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/storage/StorageItem.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace WeaponCustomization {

// One tile of the customisation screen: an owned weapon with its picture, rarity gradient, name, StatTrak
// mark and the stickers and charm it already carries. A tap raises OnItemSelected with the weapon's entry.
class CustomItem : public engine::Behaviour {
  public:
    engine::Image* _spriteImage = nullptr;
    engine::Image* _gradImage = nullptr;
    engine::Text* _nameText = nullptr;
    engine::GameObject* _statTrack = nullptr;
    std::vector<engine::Image*> _stickers; // sticker badges, filled in the order the stickers were applied
    std::vector<engine::Image*> _charms;   // charm badges; only the first is used
    engine::Button* _button = nullptr;     // the whole tile
    StorageItem _item;
    engine::Event<StorageItem> OnItemSelected;

    void Init(const StorageItem& item);
    // The tap: the click sound, then OnItemSelected.
    void Click();

  protected:
    void Awake() override;
};

} // namespace WeaponCustomization
