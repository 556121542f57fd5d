/*
 * Steps the interface size up or down through Settings and redraws the label and buttons from the
 * stored value. The listeners live from OnEnable to OnDisable, so reopening the screen does not
 * stack them.
 */
#include "game/ui/UiScaleStepper.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/Settings.h"
#include "game/common/SoundContoller.h"

#include <string>

void UiScaleStepper::OnEnable() {
    Show();
    engine::Ref<UiScaleStepper> self(this);
    if (_lessButton)
        _lessButton->onClick.AddListener([self] {
            if (self) self->Step(-1);
        });
    if (_moreButton)
        _moreButton->onClick.AddListener([self] {
            if (self) self->Step(1);
        });
}

void UiScaleStepper::OnDisable() {
    if (_lessButton) _lessButton->onClick.RemoveAllListeners();
    if (_moreButton) _moreButton->onClick.RemoveAllListeners();
}

// The argument carries the direction, -1 or 1, and is multiplied by kUiScaleStep. Show then reads
// the size back from Settings, so the label shows what was kept.
void UiScaleStepper::Step(int steps) {
    if (SoundContoller::instance) SoundContoller::instance->Click();
    Settings::SetUiScale(Settings::UiScale() + steps * Settings::kUiScaleStep);
    Show();
}

void UiScaleStepper::Show() {
    const int percent = Settings::UiScale();
    if (_valueText) _valueText->text = std::to_string(percent) + " %";
    if (_lessButton) _lessButton->SetInteractable(percent > Settings::kMinUiScale);
    if (_moreButton) _moreButton->SetInteractable(percent < Settings::kMaxUiScale);
}
