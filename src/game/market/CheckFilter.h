#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class MarketPlaceController;

// Sits with the market panel: each time it is shown, the market looks whether the filter set changed.
class CheckFilter : public engine::Behaviour {
  public:
    engine::Ref<MarketPlaceController> _market;

  protected:
    void OnEnable() override;
};
