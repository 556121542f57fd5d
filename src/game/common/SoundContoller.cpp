/*
 * Plays music on one source and effects on a rotating set of others, with mutes and volumes taken
 * from Settings. Awake claims the single instance and gathers the sources, OnEnable subscribes to
 * onSoundChange and applies the settings, and OnDestroy unsubscribes and gives the instance up.
 */
#include "game/common/SoundContoller.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/common/Settings.h"

void SoundContoller::Awake() {
    if (instance && instance != this) {
        // OnEnable reads this flag, so a second instance never subscribes.
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    _sources.clear();
    for (engine::AudioSource* source : gameObject()->GetComponentsInChildren<engine::AudioSource>())
        _sources.emplace_back(source);
    if (_sources.empty())
        engine::Debug::LogError("SoundContoller has no effect sources; effects stay silent");
    // The base that UpdateSource scales from, so repeated changes do not compound: 0.5 at 50 % is
    // 0.25 every time.
    if (_musicSource) musicVolume_ = _musicSource->volume();
}

void SoundContoller::OnEnable() {
    if (duplicate_) return;
    Settings::onSoundChange.Unsubscribe(this);
    Settings::onSoundChange.Subscribe(this, [this] { UpdateSource(); });
    UpdateSource();
}

void SoundContoller::OnDestroy() {
    Settings::onSoundChange.Unsubscribe(this);
    if (instance == this) instance = nullptr;
}

void SoundContoller::UpdateSource() {
    if (_musicSource) {
        _musicSource->SetMute(!Settings::IsMusicEnable());
        _musicSource->SetVolume(musicVolume_ * static_cast<float>(Settings::Volume(SoundType::Music)) /
                                100.0f);
    }
    for (auto& source : _sources)
        if (source) source->SetMute(!Settings::IsSoundEnable());
}

void SoundContoller::PlayMusic(const engine::AudioClipPtr& clip, bool isLoop) {
    if (!_musicSource) return;
    _musicSource->SetClip(clip);
    _musicSource->SetLoop(isLoop);
    _musicSource->Play();
}

void SoundContoller::PlayOnNext(const engine::AudioClipPtr& clip, float volume) {
    if (_sources.empty()) return;
    if (id < 0 || id >= static_cast<int>(_sources.size())) id = 0;
    if (engine::AudioSource* source = _sources[id].Get()) {
        // The effect volume is read when a sound starts; UpdateSource changes only the mute on
        // these sources.
        source->SetVolume(volume * static_cast<float>(Settings::Volume(SoundType::Sound)) / 100.0f);
        source->SetClip(clip);
        if (clip) source->Play();
    }
    // Advances even when the source is gone, so that sound is dropped and the next call tries
    // another slot.
    ++id;
    if (id >= static_cast<int>(_sources.size())) id = 0;
}
