#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
} // namespace engine
struct TierStats;

// One tier of the statistics chart: the share of drops it had (in the tier's colour) beside the share the
// odds give it (outlined), both to the chart's scale.
class TierBarItem : public engine::Component {
  public:
    static constexpr float kTrackHeight = 300.0f;

    engine::Ref<engine::Image> _observed;
    engine::Ref<engine::Image> _expected;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _share;

    // total is the number of openings the shares are of; scale the largest share on the chart.
    void Set(const TierStats& tier, double total, double scale);
    float observedHeight() const;
    float expectedHeight() const;
};
