/*
 * Draws the ad that the network reports as showing and passes the player's close back to it. Open
 * stores the network, picks the next picture and draws once; Update then redraws from the
 * network's data every frame, until Detach drops the pointer. The clock's Update passes frame time
 * to the installed network.
 */
#include "platform/ads/AdScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdNetwork.h"

#include <cmath>

namespace platform {

namespace {
void Show(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
} // namespace

void AdScreen::Awake() {
    // Without wired_, a second Awake would add a second listener and one tap would call Close
    // twice.
    if (wired_ || !_closeButton) return;
    wired_ = true;
    engine::Ref<AdScreen> self(this);
    _closeButton->onClick.AddListener([self] {
        if (self && self->network_) self->network_->Close();
    });
}

void AdScreen::Open(AdNetwork& network, AdFormat format) {
    network_ = &network;
    if (!_creatives.empty()) {
        // Steps round the list: with three creatives the index goes from -1 to 0, 1, 2 and back to
        // 0.
        creative_ = (creative_ + 1) % static_cast<int>(_creatives.size());
        if (_picture) _picture->overrideSprite = _creatives[creative_];
        if (_caption && creative_ < static_cast<int>(_captions.size())) _caption->text = _captions[creative_];
    }
    Show(_rewardHint, format == AdFormat::Rewarded);
    Show(_rewardDone, false);
    gameObject()->SetActive(true);
    // Draws at once, so the last ad's countdown is not left standing until the next Update.
    if (const auto& ad = network.showing()) Refresh(*ad);
}

void AdScreen::Detach(const AdNetwork* network) {
    if (network_ != network) return;
    network_ = nullptr;
    Dismiss();
}

void AdScreen::Dismiss() {
    gameObject()->SetActive(false);
}

void AdScreen::Update() {
    if (!network_) return;
    if (const auto& ad = network_->showing()) Refresh(*ad);
}

void AdScreen::Refresh(const ShowingAd& ad) {
    const float remaining = ad.remaining();
    if (_countdown) {
        // Rounded up, so 0.3 seconds left still reads 1 and 0 appears only at the end.
        std::string seconds = std::to_string(static_cast<int>(std::ceil(remaining)));
        if (_countdown->text != seconds) _countdown->text = seconds;
    }
    Show(_timer ? _timer : (_countdown ? _countdown->gameObject() : nullptr), remaining > 0);
    if (_closeButton) Show(_closeButton->gameObject(), ad.canClose());
    if (ad.format == AdFormat::Rewarded) {
        Show(_rewardHint, !ad.earned);
        Show(_rewardDone, ad.earned);
    }
}

void AdNetworkClock::Update() {
    AdNetwork::Current().Tick(engine::Time::unscaledDeltaTime);
}

} // namespace platform
