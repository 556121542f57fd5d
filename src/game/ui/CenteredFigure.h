#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

// Keeps a figure and its unit ("12.5" and "G") centred together on one line, whatever the figure's length:
// the two labels are moved and sized to their texts each frame they are shown.
class CenteredFigure : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> _figure; // aligned to its right edge
    engine::Ref<engine::Text> _unit;   // aligned to its left edge
    float _centerX = 0;                // where the pair is centred, from the anchor both labels share
    float _gap = 10;                   // between the figure and the unit
    float _maxWidth = 760;             // the figure never grows past this; best fit shrinks it within

  protected:
    void LateUpdate() override;
};
