#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class AudioSource;
}

// The one place that plays sound effects, on a pool of sources taken in turn so that quick effects do not
// cut each other off, and that holds the music source. The switches of Settings mute them.
class SoundContoller : public engine::Behaviour {
  public:
    static inline SoundContoller* instance = nullptr;

    // Kept outside this object's hierarchy, so it is neither in the effect pool nor muted with the effects.
    engine::Ref<engine::AudioSource> _musicSource;
    std::vector<engine::Ref<engine::AudioSource>> _sources;
    engine::AudioClipPtr _click;
    engine::AudioClipPtr _caseOpen;
    engine::AudioClipPtr _scroll;
    engine::AudioClipPtr _coins;
    int id = 0; // the source that plays the next effect

    void PlaySound(const engine::AudioClipPtr& clip) { PlayOnNext(clip, 1.0f); }
    void PlaySoundScroll(const engine::AudioClipPtr& clip) { PlayOnNext(clip, 0.1f); }
    void PlaySoundCoins(const engine::AudioClipPtr& clip) { PlayOnNext(clip, 0.2f); }
    void PlayMusic(const engine::AudioClipPtr& clip, bool isLoop);

    void Click() { PlaySound(_click); }
    void OpenCase() { PlaySound(_caseOpen); }
    void Case() { PlaySoundScroll(_scroll); }
    void Coins() { PlaySoundCoins(_coins); }

    void UpdateSource();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void PlayOnNext(const engine::AudioClipPtr& clip, float volume);
    bool duplicate_ = false;
    float musicVolume_ = 1.0f; // the music's own level, which the volume setting scales
};
