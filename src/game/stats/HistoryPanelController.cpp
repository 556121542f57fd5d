/*
 * Lists the drop history through a small pool of row objects. Opening the panel or changing a
 * filter runs Reload, which fetches the matching ids, updates the labels and hands the grid a
 * callback. The grid then calls ShowCells with the range in view, and only those records are read
 * and written into the pool. Closing the panel detaches the callback and destroys the pool.
 */
#include "game/stats/HistoryPanelController.h"
#include "game/common/LocalName.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "game/common/InventoryGrid.h"
#include "game/common/Locale.h"
#include "game/common/SoundContoller.h"
#include "game/data/DataBaseHandler.h"
#include "game/stats/HistoryRowItem.h"
#include "game/stats/HistoryText.h"

#include <algorithm>

namespace {
void Click() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
}
} // namespace

void HistoryPanelController::OnEnable() {
    containers_ = DropHistory::Containers();
    // The container list has just been read anew, so an index kept from the last opening could
    // point at another container.
    container_ = -1;
    tier_ = -1;
    Reload();
}

void HistoryPanelController::OnDisable() {
    // Drops the callback, so the grid no longer asks a closed panel for rows.
    if (_grid) _grid->source = {};
    for (auto& row : pool_)
        if (row) engine::Destroy(row->gameObject());
    pool_.clear();
    ids_.clear();
}

void HistoryPanelController::NextContainer() {
    Click();
    // With three containers the taps go -1, 0, 1, 2 and back to -1; with none the index stays at
    // -1.
    container_ = container_ + 1 >= static_cast<int>(containers_.size()) ? -1 : container_ + 1;
    Reload();
}

void HistoryPanelController::NextRarity() {
    Click();
    const int tiers = static_cast<int>(DataBaseHandler::RarityDatabase().rarities.size());
    tier_ = tier_ + 1 >= tiers ? -1 : tier_ + 1;
    Reload();
}

void HistoryPanelController::Reload() {
    DropHistory::Filter filter;
    if (container_ >= 0) filter.container = containers_[static_cast<std::size_t>(container_)];
    const auto& tiers = DataBaseHandler::RarityDatabase().rarities;
    if (tier_ >= 0 && tier_ < static_cast<int>(tiers.size())) {
        // Set apart from the list itself: a tier without weapons gives an empty list, which must
        // not be taken for no tier filter.
        filter.byResult = true;
        filter.results = HistoryText::ResultsOfTier(tiers[static_cast<std::size_t>(tier_)]);
    }
    ids_ = DropHistory::Ids(filter);

    if (_containerText)
        _containerText->text =
            container_ < 0 ? Tr("history.all_containers") : HistoryText::ContainerName(filter.container);
    if (_rarityText)
        _rarityText->text =
            tier_ < 0 ? Tr("history.all_rarities") : TierName(tiers[static_cast<std::size_t>(tier_)]);
    if (_countText) _countText->text = Tr("history.count", {std::to_string(ids_.size())});
    if (_emptyText) {
        _emptyText->gameObject()->SetActive(ids_.empty());
        // An empty list under a filter means no match; only without filters is the history itself
        // empty.
        _emptyText->text = Tr(container_ < 0 && tier_ < 0 ? "history.empty" : "history.no_match");
    }

    shownFirst_ = 0;
    // ShowCells never gets a last below 0 after clamping, so -1 forces a redraw even when the new
    // filter shows the same range as before.
    shownLast_ = -1;
    const int cells = static_cast<int>(ids_.size());
    if (!_grid) {
        // Without a grid nothing reports scrolling, so all the rows are made at once.
        ShowCells(0, cells);
        return;
    }
    engine::Ref<HistoryPanelController> self(this);
    _grid->source.cells = cells;
    _grid->source.firstCell = 0;
    _grid->source.show = [self](int first, int last) {
        if (self) self->ShowCells(first, last);
    };
    glm::ivec2 rows = _grid->VisibleRows();
    const int columns = _grid->Columns();
    // VisibleRows gives the last row inclusively, while ShowCells takes an end one past the last
    // cell. With 3 columns, rows 2 to 5 and 16 cells, the range is 6 up to min(18, 16) = 16.
    ShowCells(std::max(rows.x, 0) * columns, std::min((rows.y + 1) * columns, cells));
}

void HistoryPanelController::ShowCells(int first, int last) {
    const int cells = static_cast<int>(ids_.size());
    // The grid's range may reach outside the list; clamping keeps the iterators below valid, and
    // an empty list gives 0 and 0.
    first = std::clamp(first, 0, cells);
    last = std::clamp(last, first, cells);
    if (first == shownFirst_ && last == shownLast_) return;
    shownFirst_ = first;
    shownLast_ = last;
    const std::vector<long long> wanted(ids_.begin() + first, ids_.begin() + last);
    const std::vector<DropHistory::Row> rows = DropHistory::ByIds(wanted);
    // The pool's objects are reused from the top: a scroll fills them with other rows, it makes none.
    while (pool_.size() < rows.size() && _content) {
        engine::GameObject* made = engine::Resources::Instantiate(kRowTemplate, _content.Get());
        auto* row = made ? made->GetComponent<HistoryRowItem>() : nullptr;
        // A template that cannot be made would keep the pool too small forever, so the loop has to
        // stop here.
        if (!row) break;
        pool_.emplace_back(row);
    }
    for (std::size_t k = 0; k < pool_.size(); ++k) {
        HistoryRowItem* row = pool_[k].Get();
        if (!row) continue;
        // The pool does not shrink while the panel is open: with 15 objects and 12 rows, the last
        // three are hidden until needed.
        const bool used = k < rows.size();
        if (used) row->Set(rows[k]);
        if (row->gameObject()->activeSelf() != used) row->gameObject()->SetActive(used);
    }
    // Tells the grid which cell the first pooled object now stands for.
    if (_grid) _grid->source.firstCell = first;
}
