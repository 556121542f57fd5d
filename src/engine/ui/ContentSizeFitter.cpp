/*
 * Sets an object's size on one axis to the minimum or preferred size that LayoutUtility reports,
 * and leaves it alone when disabled, unconstrained or without a RectTransform.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::SetLayout(int axis) {
    RectTransform* rt = rectTransform();
    if (!enabled || !rt) return;
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                          : LayoutUtility::GetPreferredSize(rt, axis);
    LayoutUtility::SetSizeWithCurrentAnchors(rt, axis, size);
}

} // namespace engine
