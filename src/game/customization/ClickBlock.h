#pragma once
#include "engine/core/Component.h"

namespace Utils {

// Marks a UI element whose presses must not reach what lies behind it in the 3D view.
class IClickBlock {
  public:
    virtual ~IClickBlock() = default;
};

// The marker the scenes put on such elements (the buttons over the placement view).
class ClickBlock : public engine::Component, public IClickBlock {};

} // namespace Utils
