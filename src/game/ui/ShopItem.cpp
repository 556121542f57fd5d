/*
 * Fills a shop tile from the catalogue entry with its id and decides what a tap does. OnEnable
 * sets _isAds for a case priced 0, and Click reads it: a priced tile opens the buy panel, an
 * advertisement tile sets up the reward and then starts the ad.
 */
#include "game/ui/ShopItem.h"
#include "game/common/LocalName.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Navigation.h"
#include "game/common/NumberFormat.h"
#include "game/data/DataBaseHandler.h"
#include "game/services/RewardedAds.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"

void ShopItem::OnEnable() {
    if (_itemType == ItemType::Case) {
        for (const Case& c : DataBaseHandler::CaseDatabase().cases) {
            if (c.caseId != _caseId) continue;
            if (_caseName) _caseName->text = CaseName(c);
            if (_sprite) _sprite->overrideSprite = c.sprite;
            // Only cases have this free branch; a box priced 0 still shows its price and goes to
            // the buy panel.
            if (c.price != 0) {
                if (_priceText) _priceText->text = NumberFormat::ToText(c.price);
            } else {
                if (_priceText) _priceText->gameObject()->SetActive(false);
                if (_goldObject) _goldObject->SetActive(false);
                if (_adsObject) _adsObject->SetActive(true);
                _isAds = true;
            }
        }
    } else {
        for (const Box& b : DataBaseHandler::BoxDatabase().boxes) {
            if (b.boxId != _caseId) continue;
            if (_caseName) _caseName->text = BoxName(b);
            if (_priceText) _priceText->text = NumberFormat::ToText(b.price);
            if (_sprite) _sprite->overrideSprite = b.sprite;
        }
    }
}

void ShopItem::Click() {
    if (!_isAds) {
        if (Navigation* hub = Navigation::Current()) hub->OpenBuyPanel(_caseId, _itemType);
        return;
    }
    // The handler captures its own copy of the id and not the tile, so it can run after the tile
    // has gone.
    std::string caseId = _caseId;
    // The handler is set before the ad starts so that it is in place when the reward arrives.
    RewardedAds::onReward = [caseId] {
        Storage::Batch batch;
        DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kAdReward);
        Storage::AddItem(ItemType::Case, caseId);
        row.result = DropHistory::ItemText(ItemType::Case, caseId);
        DropHistory::Record(row);
        if (Navigation* hub = Navigation::Current()) hub->OpenInventoryPanel();
    };
    RewardedAds::ShowRewarded();
}
