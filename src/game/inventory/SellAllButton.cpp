#include "game/inventory/SellAllButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/NumberFormat.h"
#include "game/inventory/SellAllSale.h"
#include "game/ui/LanguageContoller.h"

namespace SellAll {

void SellAllButton::Awake() {
    if (button) button->onClick.AddListener([this] { Click(); });
}

void SellAllButton::OnEnable() {
    const char* format = "Sell all for <color=#FFE5BD>G {0}</color>";
    if (LanguageContoller::CurrentLanguage() == SystemLanguage::Russian)
        format = "Продавать все за <color=#FFE5BD>G {0}</color>";
    else if (LanguageContoller::CurrentLanguage() == SystemLanguage::Ukrainian)
        format = "Продати все за <color=#FFE5BD>G {0}</color>";
    SetInspectText(format, PlanSale().total);
}

void SellAllButton::Click() {
    if (sellAllItemPanel) sellAllItemPanel->SetActive(true);
}

void SellAllButton::SetInspectText(const std::string& format, float cost) {
    if (!text) return;
    std::string caption = format;
    caption.replace(caption.find("{0}"), 3, NumberFormat::ToText(cost));
    text->text = caption;
}

float SellAllButton::GetPriceForCustom(int id) const {
    return CustomValue(id);
}

} // namespace SellAll
