#pragma once

namespace engine {

class RectTransform;

// The sizes an object asks a layout for, from its layout element, layout group or label (largest wins,
// a layout element overrides). Axis 0 = x, 1 = y.
class LayoutUtility {
  public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static bool IgnoresLayout(const RectTransform* rect);
    // Sets the rectangle's size along one axis, keeping its anchors.
    static void SetSizeWithCurrentAnchors(RectTransform* rect, int axis, float size);
};

} // namespace engine
