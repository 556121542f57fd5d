/*
 * Fills one rank segment in two steps. Init writes the rank's own data, hides the current points
 * and percentage, and keeps copies of the rank and its predecessor; the other methods then adjust
 * the lines, arrow and gift for the segment's state. InitCurrentFragment computes from those
 * copies, so it has to run after Init.
 */
#include "game/progression/Fragment.h"
#include "game/common/LocalName.h"
#include "game/common/Locale.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CatalogueLookup.h"
#include "game/progression/RankLadder.h"
#include "game/storage/Storage.h"

namespace {
void Show(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
} // namespace

void Fragment::Init(const Rank& rank, const Rank* prevRank) {
    if (_rankImage) _rankImage->sprite = rank.sprite;
    if (_rankName) _rankName->text = RankName(rank);
    if (_rankPoints) _rankPoints->text = Tr("rank.points", {std::to_string(rank.points)});
    if (_gift) {
        switch (rank.type) {
        case RewardRankType::Gift:
            _gift->sprite = _giftSprite;
            break;
        case RewardRankType::Gold:
            _gift->sprite = _gold;
            break;
        case RewardRankType::RandomCase:
            _gift->sprite = _randomCase;
            break;
        default:
            // The remaining types look the reward up as a weapon, preferring its rank preview over
            // its ordinary sprite. When no weapon is found, the gift image keeps the sprite it
            // had.
            if (const Weapon* w = FindWeaponById(rank.reward))
                _gift->sprite = w->rankPreviewSprite ? w->rankPreviewSprite : w->sprite;
            break;
        }
    }
    Show(_currentPoints, false);
    Show(_currentProgress, false);
    // Held by value, so the caller's ranks need not outlive this call. A null predecessor is
    // stored as nothing and becomes null again for ProgressPercent.
    _rank = rank;
    _prevRank = prevRank ? std::optional<Rank>(*prevRank) : std::nullopt;
}

void Fragment::InitFirstFragment() {
    Show(_noRank, true);
}

void Fragment::InitCurrentFragment() {
    int points = Storage::Points();
    if (_currentPoints) {
        Show(_currentPoints, true);
        _currentPoints->text = Tr("rank.points", {std::to_string(points)});
    }
    if (_currentProgress) {
        Show(_currentProgress, true);
        int percent = RankLadder::ProgressPercent(points, _rank, _prevRank ? &*_prevRank : nullptr);
        _currentProgress->text = std::to_string(percent) + "%";
    }
    // The fill is computed from the points and this rank alone, while the percentage above also
    // takes the previous rank.
    float fill = RankLadder::ProgressFill(points, _rank);
    for (engine::Image* line : {_progressLine, _progressLastLine}) {
        if (!line) continue;
        Show(line, true);
        line->fillAmount = fill;
    }
}

void Fragment::InitPassedFragment(bool isArrowNeed) {
    Show(_progressLine, false);
    Show(_progressLastLine, false);
    if (_defaultLine) _defaultLine->sprite = _passedSprite;
    if (_lastLine) _lastLine->sprite = _passedSprite;
    Show(_arrow, isArrowNeed);
    // Only the alpha changes, so the gift keeps its tint.
    if (_gift) _gift->color.a = 0.3f;
}

void Fragment::InitLastFragment() {
    Show(_arrow, false);
    Show(_defaultLine, false);
    Show(_lastLine, true);
}
