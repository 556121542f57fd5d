/*
 * Works out a 2D collider's world bounds by taking a local rectangle, from its own size or from
 * the object's rect, and boxing its four transformed corners.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::WorldBounds(Rect& out) const {
    Rect local;
    if (size.x == 0.0f && size.y == 0.0f) {
        RectTransform* rt = rectTransform();
        if (!rt) {
            if (!warnedEmpty_) {
                warnedEmpty_ = true;
                Debug::LogWarning("BoxCollider2D on '" + name() +
                                  "' has no size and no rect; it touches nothing");
            }
            return false;
        }
        local = rt->rect();
        local.x += offset.x;
        local.y += offset.y;
    } else {
        // A negative size counts as its absolute value. Size (4, 2) with offset (1, 0) gives x -1,
        // y -1, width 4, height 2.
        glm::vec2 s = glm::abs(size);
        local = {offset.x - s.x / 2, offset.y - s.y / 2, s.x, s.y};
    }
    const glm::mat4 m = transform()->localToWorldMatrix();
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    // Rotation can make any corner the extreme one, so all four are mapped: a 2 by 2 square turned
    // 45 degrees has bounds about 2.83 wide.
    for (glm::vec2 c : {glm::vec2(local.x, local.y), glm::vec2(local.xMax(), local.y),
                        glm::vec2(local.x, local.yMax()), glm::vec2(local.xMax(), local.yMax())}) {
        glm::vec2 w = glm::vec2(m * glm::vec4(c, 0.0f, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y))
        return false;
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

} // namespace engine
