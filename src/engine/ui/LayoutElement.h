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
};

} // namespace engine
