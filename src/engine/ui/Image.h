#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite drawn in the rectangle, optionally filled part way (progress bars, radial timers).
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins: Horizontal Left=0/Right=1; Vertical Bottom=0/Top=1;
    // Radial360 Bottom=0, Right=1, Top=2, Left=3.
    enum class Origin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Sprite sprite;
    Sprite overrideSprite;
    bool preserveAspect = false;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f; // read through FillFraction(), which clamps

    // The sprite that is drawn: the override when set, else the sprite.
    const Sprite& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // fillAmount clamped to 0..1 (NaN reads as 0).
    float FillFraction() const;
    void SetFillAmount(float amount);
};

} // namespace engine
