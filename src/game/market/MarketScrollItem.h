#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/data/Weapon.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// One row of the market list: a catalogue record with its picture, tier gradient, StatTrak badge, name, price
// and an invented stock count, drawn once for each record. A tap opens the record's market item screen.
class MarketScrollItem : public engine::Behaviour, public engine::IPointerClickHandler {
  public:
    engine::Ref<engine::Image> _previewImage;
    engine::Ref<engine::Image> _rarityImage;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Text> _countText;
    engine::Ref<engine::Image> _statTrack;
    engine::Ref<engine::Text> _ownedText; // "Owned ×2", hidden while none is owned
    int count = 0;

    static constexpr int kMinCount = 5;
    static constexpr int kMaxCount = 9999;

    // An invented stock count, from kMinCount to kMaxCount.
    static int DrawStock();
    void Init(const Weapon& weapon, int stock);
    void ShowOwned(int copies);
    const Weapon* weapon() const { return _weapon; }
    void OnPointerClick(const engine::PointerEventData& data) override;

  private:
    const Weapon* _weapon = nullptr; // the catalogue's record, which never moves
};
