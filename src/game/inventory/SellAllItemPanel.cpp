/*
 * Shows the full value and the payout whenever the panel is enabled, and carries out the sale on
 * confirmation. OnEnable has to run before Sell, because it sets the amount that is paid.
 */
#include "game/inventory/SellAllItemPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/Navigation.h"
#include "game/common/NumberFormat.h"
#include "game/common/SoundContoller.h"
#include "game/inventory/SellAllSale.h"

namespace SellAll {

void SellAllItemPanel::Awake() {
    if (close) close->onClick.AddListener([this] { Close(); });
    if (sell) sell->onClick.AddListener([this] { Sell(); });
}

void SellAllItemPanel::OnEnable() {
    float total = PlanSale().total;
    if (price) price->text = NumberFormat::ToText(total);
    _real = Payout(total);
    if (realPrice) realPrice->text = NumberFormat::ToText(_real);
}

void SellAllItemPanel::Sell() {
    // Pays the figure the player was shown, not a newly computed one.
    Complete(PlanSale(), _real);
    if (SoundContoller::instance) SoundContoller::instance->Coins();
    // Opened after the sale completes, so the inventory is built without the sold entries.
    if (Navigation* hub = Navigation::Current()) hub->OpenInventoryPanel();
    gameObject()->SetActive(false);
}

void SellAllItemPanel::Close() {
    gameObject()->SetActive(false);
}

float SellAllItemPanel::GetPriceForCustom(int id) const {
    return AppliedItemsPriceAboveZero(id);
}

} // namespace SellAll
