#pragma once
#include "engine/core/Component.h"

namespace engine {

// Overrides the sizes a layout group uses for this object; a negative value leaves the size unchanged.
class LayoutElement : public Component {
  public:
    bool enabled = true;
    bool ignoreLayout = false; // the group neither places nor counts this object
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    // The sizes along one axis: 0 across, 1 down.
    float Min(int axis) const { return axis == 0 ? minWidth : minHeight; }
    float Preferred(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
    float Flexible(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }
};

} // namespace engine
