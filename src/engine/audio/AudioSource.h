#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays one clip at a time through the mixer. Disabling the source stops it; enabling it plays the clip when
// playOnAwake is set. Volume and mute apply from the mixer's next callback.
class AudioSource : public Behaviour {
  public:
    AudioSource();
    ~AudioSource() override;

    bool playOnAwake = true;

    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip); // stops what is playing
    float volume() const { return volume_; }
    void SetVolume(float volume); // clamped to [0, 1]
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

    // Routes the source through a group (null for none); the source keeps the group alive.
    const AudioMixerGroupPtr& outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(AudioMixerGroupPtr group);

    void Play();                     // from the start, with the next callback
    void PlayScheduled(double time); // from the start, at a time of AudioSettings::dspTime()
    void Stop();
    bool isPlaying() const; // playing, or waiting for its scheduled time
    float time() const;     // seconds into the clip
    // The mixer's sample-clock frame at which the current clip starts or started; -1 before the first play.
    long long startSample() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int voice_ = 0;
    AudioClipPtr clip_;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    AudioMixerGroupPtr group_;
};

} // namespace engine
