/*
 * Keeps the sell-all caption current and opens the confirmation panel on a tap. The total is
 * refreshed on enabling and on each lock change, since locked weapons do not count towards it.
 */
#include "game/inventory/SellAllButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/NumberFormat.h"
#include "game/inventory/SellAllSale.h"
#include "game/storage/ItemLocks.h"

namespace SellAll {

void SellAllButton::Awake() {
    if (button) button->onClick.AddListener([this] { Click(); });
}

void SellAllButton::OnEnable() {
    ShowTotal();
    ItemLocks::onChanged.Subscribe(this, [this] { ShowTotal(); });
}

void SellAllButton::ShowTotal() {
    // Total() returns its stored sum while storage, catalogue and locks are unchanged, so showing
    // the button again costs little.
    SetInspectText(Tr("inventory.sell_all"), _total.Total());
}

void SellAllButton::OnDisable() {
    ItemLocks::onChanged.Unsubscribe(this);
}

void SellAllButton::Click() {
    if (sellAllItemPanel) sellAllItemPanel->SetActive(true);
}

void SellAllButton::SetInspectText(const std::string& format, float cost) {
    if (!text) return;
    text->text = FormatText(format, {NumberFormat::ToText(cost)});
}

float SellAllButton::GetPriceForCustom(int id) const {
    return AppliedItemsPriceAboveZero(id);
}

} // namespace SellAll
