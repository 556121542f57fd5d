#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

// The profile's totals, read each time it is shown: containers opened ("Count") and coins earned from drops
// ("TotalEarned", whole coins as the earned-coins leaderboard counts them).
class ProfileTotals : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> _opened;
    engine::Ref<engine::Text> _earned;

  protected:
    void OnEnable() override;
};
