#include "game/inventory/SellAllButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/NumberFormat.h"
#include "game/data/DataBaseHandler.h"
#include "game/inventory/SellAllSale.h"
#include "game/storage/ItemLocks.h"
#include "game/storage/Storage.h"

namespace SellAll {

void SellAllButton::Awake() {
    if (button) button->onClick.AddListener([this] { Click(); });
}

void SellAllButton::OnEnable() {
    ShowTotal(false);
    ItemLocks::onChanged.Subscribe(this, [this] { ShowTotal(true); });
}

void SellAllButton::ShowTotal(bool again) {
    const std::uint64_t revision = Storage::Revision();
    const unsigned catalogue = DataBaseHandler::Generation();
    if (again || !_totalKnown || revision != _totalRevision || catalogue != _totalCatalogue) {
        _total = PlanSale().total;
        _totalRevision = revision;
        _totalCatalogue = catalogue;
        _totalKnown = true;
    }
    SetInspectText(Tr("inventory.sell_all"), _total);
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
