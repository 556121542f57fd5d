#pragma once
#include <memory>
#include <string>

namespace engine {

// An output of the mixer that several sources are routed to: its volume and mute apply to all of them at
// once, on top of each source's own.
class AudioMixerGroup {
  public:
    explicit AudioMixerGroup(std::string name);
    ~AudioMixerGroup();
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& name() const { return name_; }
    int id() const { return id_; }
    float volume() const { return volume_; }
    void SetVolume(float volume); // clamped to [0, 1]
    bool mute() const { return mute_; }
    void SetMute(bool mute);

  private:
    std::string name_;
    int id_ = 0;
    float volume_ = 1.0f;
    bool mute_ = false;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

} // namespace engine
