/*
 * Decides whether the star prompt may appear, lights its stars and acts on the confirmed rating.
 * ShowReview turns the confirm button off, Click turns it on, and Rate counts the lit stars. The
 * stored rating and show count carry the limits across runs.
 */
#include "game/ui/RateController.h"
#include "game/common/Counter.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/SoundContoller.h"
#include "platform/links/LinkOpener.h"

using engine::PlayerPrefs;

namespace {
void PlayClick() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
}
} // namespace

// The prompt is asked for while its panel is hidden, so it takes the slot when it is made, not when enabled.
RateСontroller::RateСontroller() {
    instance = this;
}

RateСontroller::~RateСontroller() {
    // Another prompt may have taken the slot since, so it is cleared only while it still points
    // here.
    if (instance == this) instance = nullptr;
}

void RateСontroller::ShowReview() {
    if (_rateButton) _rateButton->SetInteractable(false);
    if (PlayerPrefs::HasKey(kRateKey)) {
        if (_ratePanel) _ratePanel->SetActive(false);
        return;
    }
    int count = CountUp(PlayerPrefs::GetInt(kRateCountKey, 0));
    PlayerPrefs::SetInt(kRateCountKey, count);
    PlayerPrefs::Save();
    // Counts 1 and 2 show the panel; from 3 on it is hidden.
    if (_ratePanel) _ratePanel->SetActive(count < 3);
}

void RateСontroller::Click(int id) {
    PlayClick();
    // An id of 2 lights indices 0 to 2, three stars.
    for (std::size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i]) _stars[i]->sprite = static_cast<int>(i) <= id ? _activeSprite : _inActiveSprite;
    if (_rateButton) _rateButton->SetInteractable(true);
}

void RateСontroller::Rate() {
    PlayClick();
    PlayerPrefs::SetInt(kRateKey, 1);
    PlayerPrefs::Save();
    // The score is read back from the sprites, so the lit and unlit sprites must differ.
    int lit = 0;
    for (const auto& star : _stars)
        if (star && star->sprite == _activeSprite) ++lit;
    if (_ratePanel) _ratePanel->SetActive(false);
    if (lit > 4) platform::LinkOpener::Open(_gameUrl);
}
