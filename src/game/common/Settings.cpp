#include "game/common/Settings.h"

#include "engine/prefs/PlayerPrefs.h"

#include <algorithm>

using engine::PlayerPrefs;

void Settings::Init() {
    _isSoundEnable = PlayerPrefs::GetInt(SoundTypeName(SoundType::Sound), 1) == 1;
    _isMusicEnable = PlayerPrefs::GetInt(SoundTypeName(SoundType::Music), 1) == 1;
    _isFastOpening = PlayerPrefs::GetInt(kFastOpeningKey, 0) == 1;
    _isSkipOpening = PlayerPrefs::GetInt(kSkipOpeningKey, 0) == 1;
    _soundVolume = std::clamp(PlayerPrefs::GetInt(kSoundVolumeKey, 100), 0, 100);
    _musicVolume = std::clamp(PlayerPrefs::GetInt(kMusicVolumeKey, 100), 0, 100);
}

int Settings::Volume(SoundType soundType) {
    return soundType == SoundType::Sound ? _soundVolume : _musicVolume;
}

void Settings::SetVolume(SoundType soundType, int percent) {
    percent = std::clamp(percent, 0, 100);
    int& volume = soundType == SoundType::Sound ? _soundVolume : _musicVolume;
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
    onSoundChange.Raise();
}
