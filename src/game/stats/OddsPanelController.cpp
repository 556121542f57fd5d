/*
 * Fills the odds view for one container and empties it again when hidden. OnEnable clears old
 * rows, takes the container from the opening screen or else from the callback, builds the sheet,
 * then spawns a row per drop and writes the two summary labels. Clear runs on both enabling and
 * disabling, so showing the view again does not stack rows.
 */
#include "game/stats/OddsPanelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/NumberFormat.h"
#include "game/data/DataBaseHandler.h"
#include "game/opening/CaseOpenController.h"
#include "game/stats/OddsRowItem.h"

#include <cmath>
#include <cstdio>

// The branch is taken on the percentage, not the fraction: 0.125 becomes 12.5 and prints as
// "12.50%", while 0.000417 becomes 0.0417 and keeps its significant digits, where two decimals
// would leave 0.04.
std::string OddsPanelController::PercentText(double probability) {
    const double percent = probability * 100.0;
    char buf[32];
    if (percent >= 1.0)
        std::snprintf(buf, sizeof buf, "%.2f", percent);
    else if (percent > 0.0)
        std::snprintf(buf, sizeof buf, "%.3g", percent);
    else
        std::snprintf(buf, sizeof buf, "0");
    std::string text = buf;
    if (auto dot = text.find('.'); dot != std::string::npos)
        text.replace(dot, 1, NumberFormat::DecimalSeparator());
    return text + "%";
}

void OddsPanelController::OnEnable() {
    Clear();
    // The opening screen wins when both sources are set; with neither, the labels keep their text
    // and no rows appear.
    if (_caseController) {
        sheet_ = BuildOddsSheet(_caseController->simulatorType(), _caseController->caseId(),
                                DataBaseHandler::All());
    } else if (container) {
        auto [type, id] = container();
        sheet_ = BuildOddsSheet(type, id, DataBaseHandler::All());
    } else {
        return;
    }
    for (const OddsRow& row : sheet_.rows) {
        engine::GameObject* go = engine::Resources::Instantiate(kTemplate, _content.Get());
        if (!go) break;
        if (auto* item = go->GetComponent<OddsRowItem>()) {
            item->Set(row);
            rows_.emplace_back(item);
        }
    }
    const std::string expected = NumberFormat::Format(static_cast<float>(sheet_.expectedValue), "0.00");
    if (_expected) Localize(_expected.Get(), "odds.expected", {expected});
    if (_price) {
        // A missing or zero price must not reach the division. An expected value of 1.5 against a
        // price of 2 gives 75 percent back.
        if (sheet_.price && *sheet_.price > 0) {
            const double back = sheet_.expectedValue / *sheet_.price * 100.0;
            Localize(_price.Get(), "odds.price",
                     {NumberFormat::Format(static_cast<float>(*sheet_.price), "0.00"),
                      NumberFormat::Format(static_cast<float>(back), "0")});
        } else {
            Localize(_price.Get(), "odds.no_price");
        }
    }
}

void OddsPanelController::OnDisable() {
    Clear();
}

void OddsPanelController::Clear() {
    // Destroys the whole game object under a row, not just its component.
    for (auto& row : rows_)
        if (row) engine::Destroy(row->gameObject());
    rows_.clear();
}
