#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips the object's descendants to its rectangle (drawing and pointer hits).
class Mask : public Component {
  public:
    bool enabled = true;
    bool showMaskGraphic = true; // whether the masking object's own graphic is drawn
};

} // namespace engine
