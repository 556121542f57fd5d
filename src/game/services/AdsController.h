#pragma once
#include "engine/core/Behaviour.h"

// Starts the ad network once per run, when the agreement is accepted (or at start-up when it was before).
class AdsController : public engine::Behaviour {
  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Init();
};
