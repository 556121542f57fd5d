/*
 * Serves two settings with one class: _skip picks the one that IsOn reads and Click flips. The
 * label is taken from the setting itself, on enable and after each tap.
 */
#include "game/ui/PaceToggle.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/Settings.h"
#include "game/common/SoundContoller.h"

void PaceToggle::OnEnable() {
    UpdateLabel();
    if (!_button) return;
    engine::Ref<PaceToggle> self(this);
    _button->onClick.AddListener([self] {
        if (self) self->Click();
    });
}

void PaceToggle::OnDisable() {
    // The listener is added on every enable; left in place, a second visit would make one tap flip
    // the setting twice, back to where it was.
    if (_button) _button->onClick.RemoveAllListeners();
}

bool PaceToggle::IsOn() const {
    return _skip ? Settings::IsSkipOpening() : Settings::IsFastOpening();
}

void PaceToggle::UpdateLabel() {
    if (_label) Localize(_label.Get(), IsOn() ? "settings.on" : "settings.off");
}

void PaceToggle::Click() {
    if (_skip)
        Settings::SetSkipOpening(!Settings::IsSkipOpening());
    else
        Settings::SetFastOpening(!Settings::IsFastOpening());
    UpdateLabel();
    if (SoundContoller::instance) SoundContoller::instance->Click();
}
