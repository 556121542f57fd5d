#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/data/ItemType.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

// One tile of the shop: a case or box of the catalogue with its price. A case priced 0 is not sold: it
// shows the advertisement mark and is handed out for a watched rewarded ad.
class ShopItem : public engine::Behaviour {
  public:
    std::string _caseId;
    ItemType _itemType = ItemType::Case;
    engine::Ref<engine::Text> _caseName;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Image> _sprite;
    engine::Ref<engine::GameObject> _goldObject;
    engine::Ref<engine::GameObject> _adsObject;
    bool _isAds = false;

    // The tile's tap.
    void Click();

  protected:
    void OnEnable() override;
};
