/*
 * Puts the player's statistics on screen: it rebuilds them from the history, writes the labels,
 * then spawns a bar per tier and a line per container. Refresh does all the work and starts by
 * clearing, so it can run again while the screen is open. Hiding the screen destroys the spawned
 * items but keeps the computed stats.
 */
#include "game/stats/StatsPanelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/NumberFormat.h"
#include "game/data/DataBaseHandler.h"
#include "game/stats/StatsRowItem.h"
#include "game/stats/TierBarItem.h"
#include "game/storage/DropHistory.h"

#include <algorithm>
#include <cmath>

namespace {

std::string Coins(double amount) {
    return NumberFormat::Format(static_cast<float>(amount), "0.##");
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

} // namespace

void StatsPanelController::OnEnable() {
    Refresh();
}

void StatsPanelController::OnDisable() {
    Clear();
}

void StatsPanelController::Refresh() {
    Clear();
    // Two grouped queries: the screen never reads the rows themselves, however long the history is.
    stats_ = BuildPlayerStats(DropHistory::OpeningGroups(), DropHistory::SinceLastKnife(),
                              DataBaseHandler::All(), DropHistory::ShopSpending());

    SetText(_openings, std::to_string(stats_.openings));
    SetText(_spent, Coins(stats_.spent));
    SetText(_received, Coins(stats_.received));
    // The percentile is missing until some opening had a chance to go differently, and then a
    // separate text is shown.
    if (stats_.luckPercentile) {
        // Never 0 or 100: the normal curve only comes near its ends.
        long long percent = std::clamp<long long>(std::llround(*stats_.luckPercentile), 1, 99);
        if (_luck) Localize(_luck.Get(), "stats.luck_value", {std::to_string(percent)});
    } else if (_luck) {
        Localize(_luck.Get(), "stats.luck_none");
    }
    // The same count fills both texts: openings since the last knife, or with no knife so far.
    const std::string since = std::to_string(stats_.knife.openingsSince);
    if (_sinceKnife)
        Localize(_sinceKnife.Get(), stats_.knife.anyKnife ? "stats.since" : "stats.no_knife", {since});
    if (_empty) _empty->SetActive(stats_.openings == 0);

    // With no openings there are no tiers either, so neither loop runs and the zero total is not
    // divided by.
    const double total = static_cast<double>(stats_.openings);
    double scale = 0;
    // The scale must be known before the first bar is set, because all bars share it. With 10
    // openings, 8 observed against 7.5 expected gives a scale of 0.8, and that observed bar fills
    // the track.
    for (const TierStats& t : stats_.tiers)
        scale = std::max({scale, static_cast<double>(t.observed) / total, t.expected / total});
    for (const TierStats& t : stats_.tiers) {
        engine::GameObject* go = engine::Resources::Instantiate(kBarTemplate, _bars.Get());
        if (!go) break;
        if (auto* bar = go->GetComponent<TierBarItem>()) {
            bar->Set(t, total, scale);
            bars_.emplace_back(bar);
        }
    }
    for (const ContainerStats& c : stats_.containers) {
        engine::GameObject* go = engine::Resources::Instantiate(kRowTemplate, _content.Get());
        if (!go) break;
        if (auto* row = go->GetComponent<StatsRowItem>()) {
            row->Set(c);
            rows_.emplace_back(row);
        }
    }
}

void StatsPanelController::Clear() {
    // Items go before the lists are emptied, since these references are how the spawned objects
    // are found again.
    for (auto& row : rows_)
        if (row) engine::Destroy(row->gameObject());
    for (auto& bar : bars_)
        if (bar) engine::Destroy(bar->gameObject());
    rows_.clear();
    bars_.clear();
}
