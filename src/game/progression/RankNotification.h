#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/progression/Rank.h"

// The badge that tells the player, wherever it sits, that a reached rank's prize is waiting.
class RankNotification : public engine::Behaviour {
  public:
    const RankDatabase* _rankDatabase = nullptr;
    engine::GameObject* _notification = nullptr;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
