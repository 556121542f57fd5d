/*
 * Gives layout groups their shared steps: choosing the children that take part, finding where the
 * first one starts, and writing positions into their rectangles. The settings read here are also
 * folded into the layout key, so changing one triggers a new layout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    GameObject* go = gameObject();
    if (!go) return out;
    for (int i = 0; i < go->childCount(); ++i) {
        GameObject* child = go->GetChild(i);
        RectTransform* rt = child->rectTransform();
        if (!rt || !child->activeSelf() || child->isDestroying() || LayoutUtility::IgnoresLayout(rt))
            continue;
        out.push_back(rt);
    }
    if (reverseArrangement) std::reverse(out.begin(), out.end());
    return out;
}

void LayoutGroup::AddLayoutInputs(LayoutKey& key) const {
    key.Add(enabled);
    key.Add(padding.left);
    key.Add(padding.right);
    key.Add(padding.top);
    key.Add(padding.bottom);
    key.Add(static_cast<int>(childAlignment));
    key.Add(reverseArrangement);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

// Surplus room is shared out by the alignment fraction. With 200 available, 100 required, a left
// padding of 10 and 20 in total, the surplus is 80; a fraction of 0.5 gives 10 + 40 = 50. A
// negative surplus moves the start back, so the children overflow.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = rectTransform() ? rectTransform()->size()[axis] : 0.0f;
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Anchoring both corners to one point makes sizeDelta the actual size. The pivot is what gets
// placed, and y grows upward, so down is negative: pos 10, size 40, pivot 0.5 and scale 1 give 30
// on x and -30 on y.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    child->anchorMin = child->anchorMax = {0.0f, 1.0f};
    float size = child->sizeDelta[axis];
    float scale = child->localScale()[axis];
    child->anchoredPosition[axis] = axis == 0 ? pos + size * child->pivot[axis] * scale
                                              : -pos - size * (1.0f - child->pivot[axis]) * scale;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->anchorMin = child->anchorMax = {0.0f, 1.0f};
    // Written before the call below, which reads it to place the pivot.
    child->sizeDelta[axis] = size;
    SetChildAlongAxis(child, axis, pos);
}

} // namespace engine
