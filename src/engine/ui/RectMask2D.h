#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips the object's descendants to its rectangle, with no graphic of its own involved.
class RectMask2D : public Component {
  public:
    bool enabled = true;
};

} // namespace engine
