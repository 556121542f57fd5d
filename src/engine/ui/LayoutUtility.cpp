/*
 * Answers what size a rectangle asks for along an axis, and resizes one without moving its
 * anchors. An enabled LayoutElement is asked first, and a negative value there falls through to
 * the enabled LayoutGroup, then to 0; preferred size also considers Text. Null rectangles yield 0
 * or are left alone.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {
namespace {
const LayoutElement* ElementOf(const RectTransform* rect) {
    auto* e = rect->GetComponent<LayoutElement>();
    return e && e->enabled ? e : nullptr;
}
const LayoutGroup* GroupOf(const RectTransform* rect) {
    auto* g = rect->GetComponent<LayoutGroup>();
    return g && g->enabled ? g : nullptr;
}
} // namespace

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    const LayoutElement* e = rect ? ElementOf(rect) : nullptr;
    return e && e->ignoreLayout;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    if (!rect) return 0.0f;
    if (const LayoutElement* e = ElementOf(rect)) {
        float v = e->Min(axis);
        if (v >= 0) return v;
    }
    if (const LayoutGroup* g = GroupOf(rect)) return g->MinSize(axis);
    return 0.0f;
}

// The result is not below the minimum, even with an override: a minimum of 50 and a preferred
// override of 30 give 50. Without an override, the larger of the group's and the text's sizes
// counts.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    if (!rect) return 0.0f;
    float min = GetMinSize(rect, axis);
    if (const LayoutElement* e = ElementOf(rect)) {
        float v = e->Preferred(axis);
        if (v >= 0) return std::max(min, v);
    }
    float preferred = 0.0f;
    if (const LayoutGroup* g = GroupOf(rect)) preferred = std::max(preferred, g->PreferredSize(axis));
    if (auto* t = rect->GetComponent<Text>())
        preferred = std::max(preferred, axis == 0 ? t->preferredWidth() : t->preferredHeight());
    return std::max(min, preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    if (!rect) return 0.0f;
    if (const LayoutElement* e = ElementOf(rect)) {
        float v = e->Flexible(axis);
        if (v >= 0) return v;
    }
    if (const LayoutGroup* g = GroupOf(rect)) return g->FlexibleSize(axis);
    return 0.0f;
}

// For example, a rectangle 100 wide with a sizeDelta of -20 spans 120 of its parent; asking for
// 150 adds 50, so sizeDelta becomes 30 and 120 + 30 = 150.
void LayoutUtility::SetSizeWithCurrentAnchors(RectTransform* rect, int axis, float size) {
    if (!rect) return;
    glm::vec2 delta = rect->sizeDelta;
    // sizeDelta is the size minus the anchored span of the parent, so add the change along this axis.
    delta[axis] += size - rect->size()[axis];
    rect->sizeDelta = delta;
}

} // namespace engine
