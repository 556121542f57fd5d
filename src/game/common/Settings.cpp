/*
 * Holds the player's options in static fields and mirrors them in PlayerPrefs. Init fills the
 * fields, the getters read only those fields, and the setters change field and store together.
 * Switch and volume changes raise onSoundChange, while the interface size is passed straight to
 * CanvasScaler.
 */
#include "game/common/Settings.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <string>

using engine::PlayerPrefs;

void Settings::Init() {
    _isSoundEnable = PlayerPrefs::GetInt(SoundTypeName(SoundType::Sound), 1) == 1;
    _isMusicEnable = PlayerPrefs::GetInt(SoundTypeName(SoundType::Music), 1) == 1;
    _isFastOpening = PlayerPrefs::GetInt(kFastOpeningKey, 0) == 1;
    _isSkipOpening = PlayerPrefs::GetInt(kSkipOpeningKey, 0) == 1;
    _soundVolume = std::clamp(PlayerPrefs::GetInt(kSoundVolumeKey, 100), 0, 100);
    _musicVolume = std::clamp(PlayerPrefs::GetInt(kMusicVolumeKey, 100), 0, 100);
    // The raw value is kept for the comparison below. The corrected size is not written back, so
    // the warning returns at each start until a size is stored.
    const int stored = PlayerPrefs::GetInt(kUiScaleKey, 100);
    _uiScale = AllowedUiScale(stored);
    if (_uiScale != stored)
        engine::Debug::LogWarning("The stored interface size " + std::to_string(stored) +
                                  " % is not one the " + "settings offer; using " + std::to_string(_uiScale) +
                                  " %");
    engine::CanvasScaler::SetUiScale(static_cast<float>(_uiScale) / 100.0f);
}

int Settings::AllowedUiScale(int percent) {
    percent = std::clamp(percent, kMinUiScale, kMaxUiScale);
    // Adding half a step before the integer division rounds to the nearest step: 104 gives 100 and
    // 105 gives 110. Clamping first keeps the difference from going negative.
    return kMinUiScale + (percent - kMinUiScale + kUiScaleStep / 2) / kUiScaleStep * kUiScaleStep;
}

void Settings::SetUiScale(int percent) {
    _uiScale = AllowedUiScale(percent);
    PlayerPrefs::SetInt(kUiScaleKey, _uiScale);
    PlayerPrefs::Save();
    engine::CanvasScaler::SetUiScale(static_cast<float>(_uiScale) / 100.0f);
}

int Settings::Volume(SoundType soundType) {
    return soundType == SoundType::Sound ? _soundVolume : _musicVolume;
}

void Settings::SetVolume(SoundType soundType, int percent) {
    percent = std::clamp(percent, 0, 100);
    int& volume = soundType == SoundType::Sound ? _soundVolume : _musicVolume;
    // Compared after clamping, so a slider held still or pushed past its end writes nothing and
    // raises no event.
    if (volume == percent) return;
    volume = percent;
    PlayerPrefs::SetInt(soundType == SoundType::Sound ? kSoundVolumeKey : kMusicVolumeKey, percent);
    onSoundChange.Raise();
}

void Settings::SetFastOpening(bool on) {
    _isFastOpening = on;
    PlayerPrefs::SetInt(kFastOpeningKey, on ? 1 : 0);
    PlayerPrefs::Save();
}

void Settings::SetSkipOpening(bool on) {
    _isSkipOpening = on;
    PlayerPrefs::SetInt(kSkipOpeningKey, on ? 1 : 0);
    PlayerPrefs::Save();
}

OpeningPace Settings::Pace() {
    if (_isSkipOpening) return OpeningPace::Skip;
    return _isFastOpening ? OpeningPace::Fast : OpeningPace::Full;
}

void Settings::ChangeStateSound(SoundType soundType) {
    if (soundType == SoundType::Sound) {
        _isSoundEnable = !_isSoundEnable;
        PlayerPrefs::SetInt(SoundTypeName(SoundType::Sound), _isSoundEnable ? 1 : 0);
    } else {
        _isMusicEnable = !_isMusicEnable;
        PlayerPrefs::SetInt(SoundTypeName(SoundType::Music), _isMusicEnable ? 1 : 0);
    }
    PlayerPrefs::Save();
    // Raised last, because listeners read the new state back through the getters.
    onSoundChange.Raise();
}
