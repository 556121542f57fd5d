#pragma once
#include "engine/core/Behaviour.h"
#include "engine/physics/ITrigger2DHandler.h"

// The roulette's centre marker: its 2D trigger area hears every strip cell that passes under it and
// plays the roulette tick for each.
class CenterConroller : public engine::Behaviour, public engine::ITrigger2DHandler {
  public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // How many cells have entered the marker since the scene was built.
    long ticks() const { return ticks_; }

  private:
    long ticks_ = 0;
};
