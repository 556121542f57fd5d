#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/common/TypeBack.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class AvatarController;

// The market item screen: one catalogue record large, its seller rows, and buying a copy or selling the
// oldest owned copy back at the catalogue price. The record comes from MarketStorage.
class MarketItemController : public engine::Behaviour {
  public:
    // One seller row.
    struct Auction {
        engine::Ref<engine::Image> avatarImage;
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Text> priceText;
        engine::Ref<engine::Button> buyButton;
    };

    // What watching an ad on the short-of-coins panel pays.
    static constexpr float kAdCoins = 2000;

    engine::Ref<engine::Image> _previewImage;
    engine::Ref<engine::Image> _rarityImage;
    engine::Ref<engine::Image> _collectionImage;
    engine::Ref<engine::Text> _collectionName;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _name;
    std::vector<Auction> _auctions;
    engine::Ref<AvatarController> _avatarController; // the profile's avatar pictures
    std::vector<engine::Sprite> _avatars;            // the sellers' pictures when there is no profile
    engine::Ref<engine::Button> _sellButton;
    engine::Ref<engine::Image> _statImage;
    engine::Ref<engine::Image> _prevBuyImage;
    engine::Ref<engine::Image> _prevBuyRarityImage;
    engine::Ref<engine::Text> _prevBuyWeaponNameText;
    engine::Ref<engine::Text> _prevBuyPriceText;
    engine::Ref<engine::Text> _ownedText; // "Owned ×2" on the card, hidden while none is owned
    // Sell confirmation: which of the owned copies the sale takes.
    engine::Ref<engine::Text> _prevSellCopyText;
    engine::Ref<engine::GameObject> _prevNotEnoughMoney;
    engine::Ref<engine::Button> _buy;
    engine::Ref<engine::GameObject> _buyPanel;
    engine::Ref<engine::GameObject> _adPanel;
    engine::Ref<engine::Image> _prevSellImage;
    engine::Ref<engine::Image> _prevSellRarityImage;
    engine::Ref<engine::Text> _prevSellWeaponNameText;
    engine::Ref<engine::Text> _prevSellPriceText;
    engine::Ref<engine::Text> _prevSellPriceWithoutComissionText;
    engine::Ref<engine::Button> _sell;
    engine::Ref<engine::GameObject> _sellPanel;
    ReturnTypeMarketItem returnTypeMarketItem = ReturnTypeMarketItem::Market;

    void Inspect();
    void Return();
    // The short-of-coins panel's coin button: a rewarded ad that pays kAdCoins.
    void WatchAdForCoins();

  protected:
    void OnEnable() override;

  private:
    void Init();
    void Purchase();
    void Sale(int storageId);
};
