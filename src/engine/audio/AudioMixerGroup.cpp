/*
 * Ties a mixer group's lifetime to this object: the constructor obtains an id, setters store each
 * value and forward it under that id, and the destructor releases it.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/Mixer.h"

#include <algorithm>

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name)
    : name_(std::move(name)), id_(audio::Mixer::Current().CreateGroup()) {}

AudioMixerGroup::~AudioMixerGroup() {
    audio::Mixer::Current().DestroyGroup(id_);
}

void AudioMixerGroup::SetVolume(float volume) {
    volume_ = std::clamp(volume == volume ? volume : 0.0f, 0.0f, 1.0f);
    audio::Mixer::Current().SetGroupVolume(id_, volume_);
}

void AudioMixerGroup::SetMute(bool mute) {
    mute_ = mute;
    audio::Mixer::Current().SetGroupMute(id_, mute);
}

} // namespace engine
