#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/storage/StorageItem.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine
class CraftingSystem;

// One tile of the crafting screen: an owned skin with its tier gradient, StatTrak badge and a check mark
// while it is chosen. A tap chooses it or takes it back.
class CraftingItem : public engine::Behaviour, public engine::IPointerClickHandler {
  public:
    engine::Ref<engine::Image> _spriteImage;
    engine::Ref<engine::Image> _gradImage;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::GameObject> _checkMark;
    engine::Ref<engine::GameObject> _statTrack;

    void Init(const StorageItem& item, CraftingSystem* system, bool isChecked);
    engine::GameObject* CheckMark() const { return _checkMark.Get(); }
    const StorageItem& item() const { return _item; }
    void OnPointerClick(const engine::PointerEventData& data) override;

  private:
    engine::Ref<CraftingSystem> _craftingSystem;
    StorageItem _item;
};
