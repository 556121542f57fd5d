/*
 * Relates the decal's oriented box to world space, both as a matrix into the box and as a quick
 * overlap test against a mesh's bounds.
 */
#include "engine/render/Decal.h"

#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 Decal::worldToDecalMatrix() const {
    Transform* t = transform();
    glm::mat4 pose = t ? t->localToWorldMatrix() : glm::mat4(1.0f);
    // A zero size would make the matrix impossible to invert, and a negative one would mirror the
    // picture.
    glm::vec3 s = glm::max(glm::abs(size), glm::vec3(1e-6f));
    return glm::inverse(pose * glm::scale(glm::mat4(1.0f), s));
}

bool Decal::Touches(const MeshRenderer& renderer) const {
    Bounds b = renderer.worldBounds();
    if (b.size() == glm::vec3(0)) return false;
    // Compare the renderer's box with the decal box's world-space bounding box.
    Transform* t = transform();
    glm::mat4 pose = (t ? t->localToWorldMatrix() : glm::mat4(1.0f)) * glm::scale(glm::mat4(1.0f), size);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        glm::vec3 c{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        glm::vec3 w = glm::vec3(pose * glm::vec4(c, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    // Touching faces count as overlap. A rotated decal's bounding box is larger than the decal
    // itself, so this can accept a renderer the decal misses.
    return lo.x <= b.max.x && hi.x >= b.min.x && lo.y <= b.max.y && hi.y >= b.min.y && lo.z <= b.max.z &&
           hi.z >= b.min.z;
}

} // namespace engine
