/*
 * Fills one row object from a history record, with the texts and the tier worked out by
 * HistoryText. The panel reuses these objects while scrolling, so Set has to overwrite or hide
 * whatever the previous record left.
 */
#include "game/stats/HistoryRowItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/NumberFormat.h"
#include "game/data/CatalogueLookup.h"
#include "game/stats/HistoryText.h"

void HistoryRowItem::Set(const DropHistory::Row& row) {
    id_ = row.id;
    const HistoryText::Item item = HistoryText::Describe(row);
    if (_picture) {
        _picture->sprite = item.sprite;
        // A record without a picture hides the image instead of keeping the last one's.
        _picture->gameObject()->SetActive(static_cast<bool>(item.sprite));
    }
    if (_rarity) {
        _rarity->gameObject()->SetActive(item.tier != nullptr);
        if (item.tier) _rarity->color = item.tier->chanceColor;
    }
    if (_name) _name->text = item.name;
    if (_source) _source->text = Tr("history.source." + row.source);
    // May be empty, which also clears the previous record's amount.
    if (_value) _value->text = HistoryText::Value(row);
    if (_date) _date->text = HistoryText::Date(row.time);
}
