#pragma once
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/music/MusicSet.h"

#include <memory>
#include <vector>

namespace engine {
class AudioSource;
}

// Plays a music set: every clip on its own source, all started on the same sample of the mixer's clock, so
// that only volumes ever change. A part set is heard one part at a time, switched with a short cross-fade.
class DynamicPlayer : public engine::Behaviour {
  public:
    bool playOnStart = true;
    float fadeTime = 1.0f; // seconds a part switch takes
    std::shared_ptr<const MusicSet> musicSet;
    engine::AudioMixerGroupPtr mixerGroupOutput; // optional routing for every channel
    std::vector<engine::Ref<engine::AudioSource>> channels;

    void Setup();
    void PlayMusic();
    void StopMusic();
    void SwitchParts(int partID);
    void SetSourceVolume(int sourceID, float newVolume);

    // How far ahead of the mixer's clock PlayMusic schedules the start (the single-precision 0.2).
    static constexpr double kStartDelay = static_cast<double>(0.2f);

  protected:
    void Awake() override;

  private:
    engine::Coroutine FadeChannel(engine::Ref<engine::AudioSource> channel, float target);
};
