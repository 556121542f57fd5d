#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Text;
}

// The in-game leaderboard overlay: the local player's best score on each board and the day it was reached,
// read from the games service each time it is shown.
class LeaderboardView : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> _openedScore, _openedDate;
    engine::Ref<engine::Text> _earnedScore, _earnedDate;

  protected:
    void OnEnable() override;

  private:
    static void Fill(const std::string& board, engine::Text* score, engine::Text* date);
};
