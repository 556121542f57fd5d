#pragma once
#include "engine/core/Behaviour.h"
#include "game/progression/Mission.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// One mission row: its text, its stars and its progress; a completed mission removes its own row.
class MissionItem : public engine::Behaviour {
  public:
    engine::Text* _missionText = nullptr;
    engine::Text* _starsText = nullptr;
    engine::Text* _progressText = nullptr;
    engine::Image* _progressFill = nullptr; // a bar beside the progress text

    void Init(const Mission& mission, int progress);
    // Bound to the row's button: the inventory is where missions are played.
    void Execute();
};
