#pragma once
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/music/MusicSet.h"

#include <functional>
#include <memory>

namespace engine {
class AudioSource;
class Camera;
class GameObject;
} // namespace engine
class DynamicPlayer;

// The adaptive player's demonstration screen: while it is shown it plays one of two sets (parts or layers)
// in place of the game's music, and gives the music back when it is hidden. The Music switch mutes it.
class MusicDemo : public engine::Behaviour {
  public:
    // Builds a player and its controls for a set under parent (the scene's template); returns the player.
    using Builder = std::function<DynamicPlayer*(
        engine::GameObject* parent, std::shared_ptr<const MusicSet> set, engine::AudioMixerGroupPtr output)>;
    Builder buildPlayer;
    engine::Ref<engine::GameObject> _content; // where the player is built
    engine::Ref<engine::Camera> _camera;      // its background drifts while the screen is shown
    std::string _partSetPath = "Music/PartSet";
    std::string _layerSetPath = "Music/LayerSet";

    void ShowParts() { Show(true); }
    void ShowLayers() { Show(false); }
    void TogglePlay();
    bool showingParts() const { return parts_; }
    bool playing() const { return playing_; }
    DynamicPlayer* player() const { return player_.Get(); }
    const engine::AudioMixerGroupPtr& output() const { return output_; }

    engine::UnityEvent<> onStateChanged; // the set or play state changed

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Show(bool parts);
    void Clear();
    void FollowMusicSwitch();

    bool parts_ = true;
    bool playing_ = false;
    engine::Ref<DynamicPlayer> player_;
    engine::AudioMixerGroupPtr output_;
    engine::Ref<engine::AudioSource> gameMusic_;
    float gameMusicVolume_ = 0.0f;
    engine::Color cameraColour_;
};
