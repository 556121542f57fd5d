/*
 * Runs the screen for one catalogue item, from showing it to buying or selling a copy.
 * MarketStorage::currentClickedWeapon has to be set before the screen is enabled, as Init then
 * fills the labels and attaches button actions to suit the present coins and owned copies. The
 * auction and sell buttons only open a panel; the buttons _buy and _sell lead to Purchase and
 * Sale. Both trade through MarketTrade and then run Init again, since a trade can change what is
 * affordable and which copy would go next.
 */
#include "game/market/MarketItemController.h"
#include "game/common/LocalName.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/AvatarController.h"
#include "game/common/Locale.h"
#include "game/common/Navigation.h"
#include "game/common/NumberFormat.h"
#include "game/common/SoundContoller.h"
#include "game/data/CatalogueLookup.h"
#include "game/market/MarketStorage.h"
#include "game/market/MarketTrade.h"
#include "game/services/RewardedAds.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"

namespace {

void Click() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void SetSprite(const engine::Ref<engine::Image>& image, const engine::Sprite& sprite) {
    if (image) image->sprite = sprite;
}

} // namespace

void MarketItemController::OnEnable() {
    Init();
}

void MarketItemController::Init() {
    if (!MarketStorage::currentClickedWeapon) {
        engine::Debug::LogWarning("The market item screen was opened with no item to show");
        return;
    }
    const Weapon& w = *MarketStorage::currentClickedWeapon;
    const engine::Sprite picture = w.previewSprite ? w.previewSprite : w.sprite;
    SetSprite(_previewImage, picture);
    SetSprite(_prevBuyImage, picture);
    SetSprite(_prevSellImage, picture);

    if (_statImage) _statImage->gameObject()->SetActive(w.isStatTrack);
    SetText(_name, w.isStatTrack ? StatTrakPrefix("#FFAD41") + WeaponName(w) : WeaponName(w));
    SetText(_nameText, WeaponName(w));
    SetText(_prevBuyWeaponNameText, WeaponName(w));
    SetText(_prevSellWeaponNameText, WeaponName(w));

    // Hidden first, so that an item without a display tier does not show the tier picture of the
    // item before it.
    if (_rarityImage) _rarityImage->gameObject()->SetActive(false);
    if (const Rarity* tier = DisplayTier(w)) {
        if (_rarityImage) _rarityImage->gameObject()->SetActive(true);
        SetSprite(_rarityImage, tier->gradientSprite);
        SetSprite(_prevBuyRarityImage, tier->gradientSprite);
        SetSprite(_prevSellRarityImage, tier->gradientSprite);
    }
    if (const Collection* c = FindCollection(w.collectionId)) {
        SetSprite(_collectionImage, c->collectionLogoSprite);
        SetText(_collectionName, CollectionName(*c));
    }

    const std::string price = NumberFormat::ToText(w.price);
    // Copied into a local so that the listeners below capture the panel handle alone and not this
    // object.
    engine::Ref<engine::GameObject> buyPanel = _buyPanel;
    // The avatar controller's pictures are preferred; the screen's own list serves when there is
    // no controller or it has none.
    const std::vector<engine::Sprite>& avatars =
        _avatarController && !_avatarController->sprites().empty() ? _avatarController->sprites() : _avatars;
    for (Auction& a : _auctions) {
        if (a.avatarImage && !avatars.empty())
            a.avatarImage->sprite = avatars[engine::Random::Range(0, static_cast<int>(avatars.size()))];
        SetText(a.priceText, price);
        SetText(a.name, WeaponName(w));
        if (a.buyButton) {
            // Init runs again on each opening and after each trade, so old listeners go first;
            // otherwise one tap would act several times.
            a.buyButton->onClick.RemoveAllListeners();
            a.buyButton->onClick.AddListener([buyPanel] {
                Click();
                Show(buyPanel, true);
            });
        }
    }
    SetText(_prevBuyPriceText, price);
    SetText(_prevSellPriceText, price);
    SetText(_prevSellPriceWithoutComissionText,
            NumberFormat::ToText(MarketTrade::PriceWithoutCommission(w.price)));

    // The buy and sell listeners hold a checked handle to the screen and do nothing once it is
    // gone.
    engine::Ref<MarketItemController> self(this);
    if (_buy) {
        _buy->onClick.RemoveAllListeners();
        _buy->SetInteractable(true);
        if (MarketTrade::CanAfford(w.price, Storage::Coins())) {
            Show(_prevNotEnoughMoney, false);
            _buy->onClick.AddListener([self] {
                if (self) self->Purchase();
            });
        } else {
            // The button stays live when the coins fall short, but a tap then offers the ad panel
            // in place of the purchase.
            Show(_prevNotEnoughMoney, true);
            engine::Ref<engine::GameObject> adPanel = _adPanel;
            _buy->onClick.AddListener([adPanel] {
                Click();
                Show(adPanel, true);
            });
        }
    }

    if (_ownedText) {
        const int owned = MarketTrade::OwnedCopies(w);
        _ownedText->gameObject()->SetActive(owned > 0);
        if (owned > 0) _ownedText->text = Tr("market.owned", {std::to_string(owned)});
    }
    if (_sellButton) {
        // Selling is off until a copy to sell is found; the early return below relies on this to
        // leave the button disabled.
        _sellButton->SetInteractable(false);
        _sellButton->onClick.RemoveAllListeners();
    }
    std::optional<int> copy = MarketTrade::CopyToSell(w, MarketStorage::currentClickedStorageId);
    if (!copy) return;
    if (_prevSellCopyText) {
        const std::string owned = std::to_string(MarketTrade::OwnedCopies(w));
        const int decorations = MarketTrade::Decorations(*copy);
        // The text tells the player which copy will go: the one picked beforehand, a plain one or
        // a decorated one. With 2 decorations on the copy and 3 copies owned, the last text
        // receives 2 and 3.
        if (MarketStorage::currentClickedStorageId == copy)
            _prevSellCopyText->text = Tr("market_item.copy_chosen");
        else if (decorations == 0)
            _prevSellCopyText->text = Tr("market_item.copy_plain", {owned});
        else
            _prevSellCopyText->text = Tr("market_item.copy_decorated", {std::to_string(decorations), owned});
    }
    engine::Ref<engine::GameObject> sellPanel = _sellPanel;
    if (_sellButton) {
        _sellButton->SetInteractable(true);
        _sellButton->onClick.AddListener([sellPanel] {
            Show(sellPanel, true);
            Click();
        });
    }
    if (_sell) {
        _sell->onClick.RemoveAllListeners();
        // Fixed now, so that the sale takes the very copy the text above describes.
        const int storageId = *copy;
        _sell->onClick.AddListener([self, storageId] {
            if (self) self->Sale(storageId);
        });
    }
}

// Init attaches this to the button only while the coins cover the price. Running Init after Buy
// lets the coins that are left decide whether the next tap buys again or offers the ad.
void MarketItemController::Purchase() {
    if (!MarketStorage::currentClickedWeapon) return;
    MarketTrade::Buy(*MarketStorage::currentClickedWeapon);
    Show(_buyPanel, false);
    if (SoundContoller::instance) SoundContoller::instance->Coins();
    Init();
    if (Navigation* hub = Navigation::Current()) hub->ReOpenPanel();
}

void MarketItemController::Sale(int storageId) {
    if (!MarketStorage::currentClickedWeapon) return;
    MarketTrade::Sell(*MarketStorage::currentClickedWeapon, storageId);
    if (SoundContoller::instance) SoundContoller::instance->Coins();
    Show(_sellPanel, false);
    // Runs after the sale, so that the owned count, the copy on offer and the buy button follow
    // the new state of the inventory and coins.
    Init();
    if (Navigation* hub = Navigation::Current()) hub->ReOpenPanel();
}

void MarketItemController::Inspect() {
    Click();
    // The back target is passed along so that leaving the inspection can lead back to this screen.
    if (MarketStorage::currentClickedWeapon && Navigation::Current())
        Navigation::Current()->OpenInspectWeapon(*MarketStorage::currentClickedWeapon, 0,
                                                 TypeBack::MarketItem);
}

void MarketItemController::Return() {
    if (!Navigation::Current()) return;
    if (returnTypeMarketItem == ReturnTypeMarketItem::Market)
        Navigation::Current()->OpenMarket();
    else
        Navigation::Current()->OpenInventoryPanel();
}

void MarketItemController::WatchAdForCoins() {
    Click();
    engine::Ref<engine::GameObject> adPanel = _adPanel;
    // Set before the ad is shown, so that the handler is in place when the reward arrives. It
    // captures only the panel handle and so does not depend on this screen still existing.
    RewardedAds::onReward = [adPanel] {
        DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kAdReward);
        row.result = DropHistory::CoinsText(kAdCoins);
        // The batch lives to the end of the handler, so the coins and their history row both fall
        // within it.
        Storage::Batch batch;
        Storage::AddMoney(kAdCoins);
        DropHistory::Record(row);
        if (Navigation* hub = Navigation::Current()) hub->ReOpenPanel();
        Show(adPanel, false);
    };
    RewardedAds::ShowRewarded();
}
