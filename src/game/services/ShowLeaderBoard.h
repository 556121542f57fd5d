#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

// The leaderboard button: logs "OpenLeaderBoard" and shows every leaderboard.
class ShowLeaderBoard : public engine::Behaviour, public engine::IPointerClickHandler {
  public:
    void OnPointerClick(const engine::PointerEventData& data) override;
};
