/*
 * Lays children out in a single row or column. ChildSizes gives one child's minimum, preferred and
 * flexible size, Totals combines them for the group, and SetLayout uses both to share out the
 * space. Each axis is handled on its own: along the line sizes add up, while across it the largest
 * child decides.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine {
namespace {
// Like a clamp, but a lower bound above the upper one wins instead of being undefined.
float ClampPreferLow(float v, float lo, float hi) {
    // With v = 50, lo = 80 and hi = 60 the result is 80.
    return std::max(lo, std::min(v, hi));
}
} // namespace

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child,
                                                                                   int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s;
    if (!control) {
        // A child whose size the group does not control counts at its present size, as both
        // minimum and preferred.
        s.min = s.preferred = child->sizeDelta[axis];
        s.flexible = 0;
    } else {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion gives each child a weight of at least 1, so it shares in spare space even
    // if it asks for none.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // True for the width of a column and for the height of a row.
    bool across = isVertical_ != (axis == 1);
    Sizes t{pad, pad, 0.0f};
    auto children = LayoutChildren();
    for (RectTransform* child : children) {
        Sizes s = ChildSizes(child, axis);
        float scale = child->localScale()[axis];
        if (across) {
            t.min = std::max(t.min, s.min * scale + pad);
            t.preferred = std::max(t.preferred, s.preferred * scale + pad);
            t.flexible = std::max(t.flexible, s.flexible * scale);
        } else {
            t.min += s.min * scale + spacing;
            t.preferred += s.preferred * scale + spacing;
            t.flexible += s.flexible * scale;
        }
    }
    // Each child added one gap, but there is none after the last. Three children of 50 with
    // spacing 10 and padding 20 give 20 + 180 - 10 = 190.
    if (!across && !children.empty()) {
        t.min -= spacing;
        t.preferred -= spacing;
    }
    // Preferred never falls below minimum, so the divisor in SetLayout cannot be negative.
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) const {
    return Totals(axis).min;
}
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    return Totals(axis).preferred;
}
float HorizontalOrVerticalLayoutGroup::FlexibleSize(int axis) const {
    return Totals(axis).flexible;
}

void HorizontalOrVerticalLayoutGroup::AddLayoutInputs(LayoutKey& key) const {
    LayoutGroup::AddLayoutInputs(key);
    key.Add(spacing);
    key.Add(childControlWidth);
    key.Add(childControlHeight);
    key.Add(childForceExpandWidth);
    key.Add(childForceExpandHeight);
    key.Add(isVertical_);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    RectTransform* self = rectTransform();
    if (!self) return;
    float size = self->size()[axis];
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float alignment = AlignmentOnAxis(axis);
    bool across = isVertical_ != (axis == 1);
    auto children = LayoutChildren();

    if (across) {
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            Sizes s = ChildSizes(child, axis);
            float scale = child->localScale()[axis];
            // A flexible child fills the inner size, others stop at their preferred size, and the
            // minimum wins over both. With inner 200, minimum 50 and preferred 120, the result is
            // 120, or 200 if flexible.
            float required = ClampPreferLow(inner, s.min, s.flexible > 0 ? size : s.preferred);
            float start = StartOffset(axis, required * scale);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is aligned in its slot: 60 in a slot of 100 at
                // alignment 0.5 moves by 20.
                float inCell = (required - child->sizeDelta[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + inCell * scale);
            }
        }
        return;
    }

    Sizes total = Totals(axis);
    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleShare = 0.0f;
    float surplus = size - total.preferred;
    // Spare space either shifts the whole line by the alignment, when no child is flexible, or is
    // divided by weight. A surplus of 60 over weights 1 and 2 gives 20 and 40.
    if (surplus > 0) {
        if (total.flexible == 0)
            pos =
                StartOffset(axis, total.preferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            flexibleShare = surplus / total.flexible;
    }
    float minToPreferred = 0.0f;
    // Places the size between the two totals: 150 between 100 and 200 gives 0.5, so each child
    // gets half of its own range. Below the minimum it is 0, and children overflow rather than
    // shrink further. The test avoids dividing by zero.
    if (total.min != total.preferred)
        minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        Sizes s = ChildSizes(child, axis);
        float scale = child->localScale()[axis];
        float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * flexibleShare;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float inCell = (childSize - child->sizeDelta[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + inCell * scale);
        }
        // Advances by the scaled size, matching how Totals added the children up.
        pos += childSize * scale + spacing;
    }
}

} // namespace engine
