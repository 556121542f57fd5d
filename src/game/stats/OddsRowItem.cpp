/*
 * Copies one odds row onto the widgets of its template. A widget that is not wired up is skipped,
 * so a template may leave some out.
 */
#include "game/stats/OddsRowItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/NumberFormat.h"
#include "game/stats/OddsPanelController.h"
#include "game/stats/OddsSheet.h"

void OddsRowItem::Set(const OddsRow& row) {
    if (_tierBar && row.tier) _tierBar->color = row.tier->chanceColor;
    if (_icon) {
        engine::Sprite icon;
        // A weapon without a preview falls back to its main sprite.
        if (row.weapon)
            icon = row.weapon->previewSprite ? row.weapon->previewSprite : row.weapon->sprite;
        else if (row.gift)
            icon = row.gift->sprite;
        _icon->sprite = icon;
        _icon->preserveAspect = true;
    }
    if (_name) _name->text = row.statTrak ? Tr("odds.stattrak", {row.name()}) : row.name();
    if (_chance) _chance->text = OddsPanelController::PercentText(row.probability);
    // An unsellable drop carries the value 0 and shows a dash.
    if (_value)
        _value->text =
            row.value > 0 ? NumberFormat::Format(static_cast<float>(row.value), "0.00") + " G" : "—";
}
