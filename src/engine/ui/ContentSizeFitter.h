#pragma once
#include "engine/core/Component.h"

namespace engine {

// Resizes its object to the size its content asks for (a layout group on the same object, or a label):
// the content of a scroll view grows with its tiles.
class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    bool enabled = true;
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit along one axis (0 = x, 1 = y); the layout system calls it before the group arranges.
    void SetLayout(int axis);
};

} // namespace engine
