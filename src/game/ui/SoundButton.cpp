/*
 * Shows one of the two sound switches as a sprite and flips it on a tap. The state itself lives in
 * Settings, so UpdateSprite reads it again after every change.
 */
#include "game/ui/SoundButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/Settings.h"
#include "game/common/SoundContoller.h"

void SoundButton::OnEnable() {
    UpdateSprite();
    if (!_button) return;
    engine::Ref<SoundButton> self(this);
    _button->onClick.AddListener([self] {
        if (self) self->Click();
    });
}

void SoundButton::OnDisable() {
    // OnEnable adds a listener each time, so without this a reopened screen would flip the switch
    // twice per tap.
    if (_button) _button->onClick.RemoveAllListeners();
}

void SoundButton::UpdateSprite() {
    if (!_button) return;
    auto* image = _button->GetComponent<engine::Image>();
    if (!image) return;
    bool on = _soundType == SoundType::Sound ? Settings::IsSoundEnable() : Settings::IsMusicEnable();
    image->overrideSprite = on ? _activeSprite : _unActiveSprite;
}

void SoundButton::Click() {
    Settings::ChangeStateSound(_soundType);
    UpdateSprite();
    if (SoundContoller::instance) SoundContoller::instance->Click();
}
