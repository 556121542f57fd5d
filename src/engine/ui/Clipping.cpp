/*
 * Works out how enabled masks above an object limit it, as a rectangle in ClipRectFor and as a yes
 * or no for one point in PassesClipping. Both start at the parent and share the Clips test, so
 * they agree on which ancestors count.
 */
#include "engine/ui/Clipping.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>

namespace engine {
namespace {
bool Clips(const GameObject* g) {
    if (!g->rectTransform()) return false;
    auto* m = g->GetComponent<Mask>();
    if (m && m->enabled) return true;
    auto* r = g->GetComponent<RectMask2D>();
    return r && r->enabled;
}
} // namespace

std::optional<Rect> ClipRectFor(const GameObject* object) {
    std::optional<Rect> clip;
    for (const GameObject* g = object ? object->parent() : nullptr; g; g = g->parent()) {
        if (!Clips(g)) continue;
        Rect r = g->rectTransform()->WorldRect();
        if (!clip) {
            clip = r;
            continue;
        }
        // For example, {0, 0, 100, 100} and {60, 20, 100, 50} give {60, 20, 40, 50}. Rectangles
        // that do not meet get a size of 0, which stays distinct from no clip at all.
        float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
        float x1 = std::min(clip->xMax(), r.xMax()), y1 = std::min(clip->yMax(), r.yMax());
        clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return clip;
}

bool PassesClipping(const GameObject* object, glm::vec2 p) {
    for (const GameObject* g = object ? object->parent() : nullptr; g; g = g->parent())
        if (Clips(g) && !g->rectTransform()->WorldRect().Contains(p)) return false;
    return true;
}

} // namespace engine
