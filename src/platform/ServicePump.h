#pragma once
#include "engine/core/Behaviour.h"

namespace platform {

// Runs the services' main-thread work once per frame: remote-config completions and its update check, and
// once a second the delivery of notifications whose time has come.
class ServicePump : public engine::Behaviour {
  public:
    static constexpr double kDeliveryIntervalSeconds = 1.0;

  protected:
    void Update() override;

  private:
    double nextDelivery_ = 0;
};

} // namespace platform
