/*
 * Swaps the game's music for a demonstration player while the screen is enabled and restores it on
 * disable. Show builds each player: it clears the old one, loads a set and hands both the set and
 * the one output group to buildPlayer. FollowMusicSwitch mutes that group, not a player, so the
 * setting outlives a change of set.
 */
#include "game/music/MusicDemo.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/common/Settings.h"
#include "game/common/SoundContoller.h"
#include "game/music/ButtonManager.h"
#include "game/music/DynamicPlayer.h"

void MusicDemo::Awake() {
    output_ = std::make_shared<engine::AudioMixerGroup>("Music");
}

void MusicDemo::OnEnable() {
    // Unsubscribing first keeps a repeated enable from leaving two handlers.
    Settings::onSoundChange.Unsubscribe(this);
    Settings::onSoundChange.Subscribe(this, [this] { FollowMusicSwitch(); });
    FollowMusicSwitch();
    // The game's music keeps its place, silent, so it picks up where it was when the screen closes.
    if (SoundContoller::instance && SoundContoller::instance->_musicSource) {
        gameMusic_ = SoundContoller::instance->_musicSource;
        gameMusicVolume_ = gameMusic_->volume();
        gameMusic_->SetVolume(0.0f);
    }
    if (_camera) cameraColour_ = _camera->backgroundColor;
    Show(parts_);
}

void MusicDemo::OnDisable() {
    Settings::onSoundChange.Unsubscribe(this);
    Clear();
    if (gameMusic_) gameMusic_->SetVolume(gameMusicVolume_);
    // Forgotten so that a later disable with nothing captured does not write an old volume back.
    gameMusic_ = {};
    if (_camera) _camera->backgroundColor = cameraColour_;
}

void MusicDemo::FollowMusicSwitch() {
    if (output_) output_->SetMute(!Settings::IsMusicEnable());
}

void MusicDemo::Clear() {
    if (DynamicPlayer* p = player_.Get()) {
        p->StopMusic();
        engine::Destroy(p->gameObject());
    }
    player_ = {};
    playing_ = false;
}

void MusicDemo::Show(bool parts) {
    Clear();
    parts_ = parts;
    ButtonManager::SetSelectedChannel(0); // a new player starts on its first part
    std::shared_ptr<const MusicSet> set = MusicSet::Load(parts ? _partSetPath : _layerSetPath);
    if (buildPlayer && _content) {
        player_ = buildPlayer(_content.Get(), set, output_);
        // Taken from the player's own setting, not from the sound; without a player or a set it is
        // false.
        playing_ = player_ && set && player_->playOnStart;
    }
    onStateChanged.Invoke();
}

void MusicDemo::TogglePlay() {
    DynamicPlayer* p = player_.Get();
    if (!p || !p->musicSet) return;
    if (playing_)
        p->StopMusic();
    else
        p->PlayMusic();
    playing_ = !playing_;
    onStateChanged.Invoke();
}
