/*
 * Ties one slider to one channel of a player.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class DynamicPlayer;

// A layer's volume slider.
class SliderControl : public engine::Behaviour {
  public:
    // Zero-based index into the set's clips; Start checks its range.
    int channelID = 0;
    engine::Ref<engine::Text> sliderLabel;
    engine::Ref<DynamicPlayer> dynamicPlayer;

    void SetVolume(float newVolume);

  protected:
    void Start() override;
};
