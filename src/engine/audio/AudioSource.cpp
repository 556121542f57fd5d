/*
 * Drives one mixer voice, created with the source and destroyed with it. Setters keep a copy for
 * the getters and forward the value to the voice; playing state and time are asked of the mixer,
 * which alone knows them.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Debug.h"

#include <algorithm>

namespace engine {

AudioSource::AudioSource() : voice_(audio::Mixer::Current().CreateVoice()) {}
AudioSource::~AudioSource() {
    audio::Mixer::Current().DestroyVoice(voice_);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again leaves it playing.
    if (clip == clip_) return;
    audio::Mixer::Current().Stop(voice_);
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // NaN fails the comparison with itself and becomes 0, as clamp would let it through.
    volume_ = std::clamp(volume == volume ? volume : 0.0f, 0.0f, 1.0f);
    audio::Mixer::Current().SetVolume(voice_, volume_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    audio::Mixer::Current().SetMute(voice_, mute);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    audio::Mixer::Current().SetLoop(voice_, loop);
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroupPtr group) {
    group_ = std::move(group);
    // Group 0 means no group, so the voice's own volume and mute apply alone.
    audio::Mixer::Current().SetVoiceGroup(voice_, group_ ? group_->id() : 0);
}

void AudioSource::Play() {
    // A negative time tells the mixer to start now.
    PlayScheduled(-1);
}

void AudioSource::PlayScheduled(double time) {
    if (!clip_) {
        Debug::LogWarning("Audio source '" + name() + "' has no clip to play");
        return;
    }
    auto& mixer = audio::Mixer::Current();
    mixer.SetVolume(voice_, volume_);
    mixer.SetMute(voice_, mute_);
    mixer.SetLoop(voice_, loop_);
    mixer.Play(voice_, clip_, time);
}

void AudioSource::Stop() {
    audio::Mixer::Current().Stop(voice_);
}
bool AudioSource::isPlaying() const {
    return audio::Mixer::Current().IsPlaying(voice_);
}
long long AudioSource::startSample() const {
    return audio::Mixer::Current().StartFrame(voice_);
}
float AudioSource::time() const {
    return static_cast<float>(audio::Mixer::Current().PlaybackTime(voice_));
}

void AudioSource::OnEnable() {
    // The clip is checked here so that enabling an empty source logs no warning.
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
