#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/stats/PlayerStats.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
class Transform;
} // namespace engine
class StatsRowItem;
class TierBarItem;

// The statistics screen over the profile: totals, luck, the knife streak, a bar per tier of observed against
// expected drops, and a line per container. Filled from the history each time it is shown.
class StatsPanelController : public engine::Behaviour {
  public:
    static constexpr const char* kRowTemplate = "GameItems/statsRow";
    static constexpr const char* kBarTemplate = "GameItems/tierBar";

    engine::Ref<engine::Text> _openings;
    engine::Ref<engine::Text> _spent;
    engine::Ref<engine::Text> _received;
    engine::Ref<engine::Text> _luck;
    engine::Ref<engine::Text> _sinceKnife;
    engine::Ref<engine::Transform> _bars;    // the chart's bars, side by side
    engine::Ref<engine::Transform> _content; // the containers' list
    engine::Ref<engine::GameObject> _empty;  // shown before the first opening

    const PlayerStats& stats() const { return stats_; }
    // Fills the screen again (the history may have grown while it was shown).
    void Refresh();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Clear();
    PlayerStats stats_;
    std::vector<engine::Ref<StatsRowItem>> rows_;
    std::vector<engine::Ref<TierBarItem>> bars_;
};
