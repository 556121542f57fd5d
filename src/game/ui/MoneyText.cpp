/*
 * Writes the stored coin balance into a label on each enable, with zero spelled out as "0.00".
 */
#include "game/ui/MoneyText.h"

#include "engine/ui/Text.h"
#include "game/common/NumberFormat.h"
#include "game/storage/Storage.h"

void MoneyText::OnEnable() {
    UpdateText();
}

void MoneyText::UpdateText() {
    if (!_moneyText) return;
    float coins = Storage::Coins();
    _moneyText->text = coins == 0 ? "0.00" : NumberFormat::Format(coins, "#.##");
}
