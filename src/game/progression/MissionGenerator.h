/*
 * Pairs each content parent with its own list of row references, one pair for lifetime missions
 * and one for daily ones. The lists are filled on enable and cleared on disable, so the accessors
 * return empty lists while the screen is off.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Transform;
}
class MissionItem;

// The mission list screen: the lifetime missions and today's five daily missions still to complete.
class MissionGenerator : public engine::Behaviour {
  public:
    // The template must carry a MissionItem, or its rows are left out.
    static constexpr const char* kItemTemplate = "GameItems/missionItem";

    engine::Transform* _missionContent = nullptr;
    engine::Transform* _dailyMissionContent = nullptr;

    const std::vector<engine::Ref<MissionItem>>& missionItems() const { return _missionItems; }
    const std::vector<engine::Ref<MissionItem>>& dailyItems() const { return _dailyItems; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<engine::Ref<MissionItem>> _missionItems;
    std::vector<engine::Ref<MissionItem>> _dailyItems;
};
