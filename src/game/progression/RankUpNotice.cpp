/*
 * Watches the number of reached ranks every frame and plays a slide-in, hold and slide-out banner
 * when it grows. _elapsed drives the whole animation: zero starts it, a negative value means the
 * banner is away. Start records the current count first, so ranks reached earlier are not
 * announced.
 */
#include "game/progression/RankUpNotice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/common/LocalName.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Navigation.h"
#include "game/progression/RankLadder.h"
#include "game/storage/Storage.h"

#include <algorithm>

int RankUpNotice::Reached() const {
    return _rankDatabase ? RankLadder::ReachedCount(_rankDatabase->ranks, Storage::Points()) : 0;
}

void RankUpNotice::Place(float y) {
    if (!_banner) return;
    _banner->anchoredPosition.y = y;
    // The exact comparison works because callers put the banner away by passing _hiddenY itself.
    _banner->gameObject()->SetActive(y != _hiddenY);
}

void RankUpNotice::Start() {
    _known = Reached();
    Place(_hiddenY);
}

void RankUpNotice::Update() {
    int reached = Reached();
    if (reached > _known && _rankDatabase) {
        // If several ranks are reached at once, only the highest is announced.
        const Rank& rank = _rankDatabase->ranks[static_cast<std::size_t>(reached - 1)];
        if (_rankName) _rankName->text = RankName(rank);
        if (_rankImage) _rankImage->sprite = rank.sprite;
        _elapsed = 0;
    }
    _known = reached;
    if (_elapsed < 0) return;
    _elapsed += engine::Time::unscaledDeltaTime;
    float in = std::min(_elapsed / kSlideSeconds, 1.0f);
    // Sliding out runs from 3.3 to 3.6 seconds. At 0.15 seconds in is 0.5 and out is 0, which
    // eases to 0.75 of the way.
    float out = std::clamp((_elapsed - kSlideSeconds - kHoldSeconds) / kSlideSeconds, 0.0f, 1.0f);
    float shown = in * (1 - out);
    // Eased so the banner settles rather than stops.
    float eased = 1 - (1 - shown) * (1 - shown);
    if (out >= 1) {
        _elapsed = -1;
        Place(_hiddenY);
        return;
    }
    Place(_hiddenY + (_shownY - _hiddenY) * eased);
}

void RankUpNotice::Open() {
    _elapsed = -1;
    Place(_hiddenY);
    if (Navigation* hub = Navigation::Current()) hub->OpenRankPanel();
}
