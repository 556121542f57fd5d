/*
 * Combines the settings of canvas groups by walking from an object up through its parents, the
 * object included. Alphas multiply, while a refusing group met on the way settles a raycast or
 * interaction check. With no group, or a null object, the result is alpha 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

float CanvasGroup::AlphaOf(const GameObject* object) {
    float alpha = 1.0f;
    for (const GameObject* g = object; g; g = g->parent()) {
        for (auto* group : g->GetComponents<CanvasGroup>())
            alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        // The break comes after the multiplication, so an ignoring group's own alpha counts: 0.5
        // under a parent at 0.2 gives 0.5, not 0.1.
        auto* first = g->GetComponent<CanvasGroup>();
        if (first && first->ignoreParentGroups) break;
    }
    return alpha;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    for (const GameObject* g = object; g; g = g->parent()) {
        auto* group = g->GetComponent<CanvasGroup>();
        if (!group) continue;
        if (!group->blocksRaycasts) return false;
        if (group->ignoreParentGroups) break;
    }
    return true;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const GameObject* g = object; g; g = g->parent()) {
        auto* group = g->GetComponent<CanvasGroup>();
        if (!group) continue;
        if (!group->interactable) return false;
        if (group->ignoreParentGroups) break;
    }
    return true;
}

} // namespace engine
