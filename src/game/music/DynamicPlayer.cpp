/*
 * Builds one looping source per clip, schedules them together and changes what is heard through
 * volume alone. Setup must fill channels before playing or switching has any effect, so Awake runs
 * it ahead of the automatic start.
 */
#include "game/music/DynamicPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

void DynamicPlayer::Awake() {
    Setup();
    if (playOnStart && musicSet) PlayMusic();
}

void DynamicPlayer::Setup() {
    if (!musicSet) return;
    channels.clear();
    for (std::size_t i = 0; i < musicSet->audioClips.size(); ++i) {
        auto* source = gameObject()->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->SetLoop(true);
        source->SetClip(musicSet->audioClips[i]);
        if (mixerGroupOutput) source->SetOutputAudioMixerGroup(mixerGroupOutput);
        // The other parts run silently in step with the first, ready to be faded in.
        if (musicSet->partSet && i > 0) source->SetVolume(0.0f);
        channels.emplace_back(source);
    }
}

void DynamicPlayer::PlayMusic() {
    // Read once for all channels; separate readings could differ and put the parts out of step.
    const double start = engine::AudioSettings::dspTime() + kStartDelay;
    for (auto& channel : channels)
        if (channel) channel->PlayScheduled(start);
}

void DynamicPlayer::StopMusic() {
    for (auto& channel : channels)
        if (channel) channel->Stop();
}

void DynamicPlayer::SwitchParts(int partID) {
    // Older fades would keep writing the same volumes. The new ones start from the level reached,
    // and an id without a channel fades everything out.
    StopAllCoroutines();
    for (int i = 0; i < static_cast<int>(channels.size()); ++i)
        StartCoroutine(FadeChannel(channels[static_cast<std::size_t>(i)], i == partID ? 1.0f : 0.0f));
}

void DynamicPlayer::SetSourceVolume(int sourceID, float newVolume) {
    // A fade in progress overwrites the volume set here on its next step.
    if (sourceID < 0 || sourceID >= static_cast<int>(channels.size())) return;
    if (engine::AudioSource* channel = channels[static_cast<std::size_t>(sourceID)].Get())
        channel->SetVolume(newVolume);
}

engine::Coroutine DynamicPlayer::FadeChannel(engine::Ref<engine::AudioSource> channel, float target) {
    if (!channel) co_return;
    const float start = channel->volume();
    float t = 0.0f;
    while (channel) {
        // With fadeTime 1 and frames of 0.25 s, a fade from 0 to 1 sets 0.25, 0.5, 0.75 and 1,
        // then ends here. A fadeTime of zero ends here at once.
        if (t >= fadeTime) {
            channel->SetVolume(target);
            co_return;
        }
        t += engine::Time::deltaTime;
        float k = fadeTime > 0.0f ? std::clamp(t / fadeTime, 0.0f, 1.0f) : 1.0f;
        channel->SetVolume(start + k * (target - start));
        co_await engine::NextFrame{};
    }
}
