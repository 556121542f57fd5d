/*
 * Draws one tier's observed and expected shares as two bars on a common scale. Set turns counts
 * into shares of all openings, Height turns shares into sizes, and SetHeight applies them.
 */
#include "game/stats/TierBarItem.h"
#include "game/common/LocalName.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Rarity.h"
#include "game/stats/OddsPanelController.h"
#include "game/stats/PlayerStats.h"

#include <algorithm>

namespace {

// A share to its bar's height; a share that is not nothing always shows a sliver.
float Height(double share, double scale) {
    // Also keeps a zero scale out of the division.
    if (share <= 0 || scale <= 0) return 0;
    // With a scale of 0.8, a share of 0.2 gives 0.25 * 300 = 75, while 0.001 would give 0.375 and
    // is raised to 4.
    return std::max(4.0f, static_cast<float>(share / scale) * TierBarItem::kTrackHeight);
}

void SetHeight(engine::Image* bar, float height) {
    if (!bar) return;
    engine::RectTransform* rect = bar->rectTransform();
    rect->sizeDelta = {rect->sizeDelta.x, height};
    // A bar of no height is disabled, which the height getters below report as 0.
    bar->enabled = height > 0;
}

} // namespace

void TierBarItem::Set(const TierStats& tier, double total, double scale) {
    const double observed = total > 0 ? static_cast<double>(tier.observed) / total : 0;
    const double expected = total > 0 ? tier.expected / total : 0;
    SetHeight(_observed.Get(), Height(observed, scale));
    SetHeight(_expected.Get(), Height(expected, scale));
    if (_observed && tier.tier) _observed->color = tier.tier->chanceColor;
    if (_name) _name->text = tier.tier ? TierName(*tier.tier) : "";
    if (_share) _share->text = OddsPanelController::PercentText(observed);
}

float TierBarItem::observedHeight() const {
    return _observed && _observed->enabled ? _observed->rectTransform()->sizeDelta.y : 0;
}

float TierBarItem::expectedHeight() const {
    return _expected && _expected->enabled ? _expected->rectTransform()->sizeDelta.y : 0;
}
