/*
 * Ties a slider and its percent label to one volume in Settings. Moves go to Settings as they
 * happen, while the preferences are saved once, on disable.
 */
#include "game/ui/VolumeSlider.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/Settings.h"

#include <cmath>

void VolumeSlider::OnEnable() {
    if (!_slider) return;
    // Showing the stored volume must not count as a move by the player, so no event is raised.
    _slider->SetValueWithoutNotify(static_cast<float>(Settings::Volume(_soundType)));
    Show(Settings::Volume(_soundType));
    _slider->onValueChanged.RemoveAllListeners();
    _slider->onValueChanged.AddListener([this](float value) {
        // The slider's float is rounded to the nearest whole percent: 79.6 is set as 80.
        Settings::SetVolume(_soundType, static_cast<int>(std::lround(value)));
        Show(Settings::Volume(_soundType));
    });
}

void VolumeSlider::OnDisable() {
    if (_slider) _slider->onValueChanged.RemoveAllListeners();
    engine::PlayerPrefs::Save();
}

void VolumeSlider::Show(int percent) {
    if (_valueText) _valueText->text = std::to_string(percent) + " %";
}
