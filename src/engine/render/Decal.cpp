/*
 * Box tests that decide which meshes a decal reaches. All of them start from a unit cube scaled by
 * `size` and placed by the transform, or by the identity when there is none. CentreMeets runs the
 * cheap bounds test of Touches first, and only then walks the mesh's triangles.
 */
#include "engine/render/Decal.h"

#include "engine/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 Decal::worldToDecalMatrix() const {
    Transform* t = transform();
    glm::mat4 pose = t ? t->localToWorldMatrix() : glm::mat4(1.0f);
    // A zero extent would make the scale impossible to invert, so each is at least 1e-6; a
    // negative one counts by its magnitude.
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
        // The bits of i pick the corner: i = 5 (binary 101) gives (0.5, -0.5, 0.5).
        glm::vec3 c{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        glm::vec3 w = glm::vec3(pose * glm::vec4(c, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    // Boxes that merely touch count. A rotated decal's bounding box is larger than the decal, so
    // true can still mean a near miss.
    return lo.x <= b.max.x && hi.x >= b.min.x && lo.y <= b.max.y && hi.y >= b.min.y && lo.z <= b.max.z &&
           hi.z >= b.min.z;
}

namespace {

// Möller–Trumbore, both faces, for the segment from `from` to `to`.
bool SegmentMeetsTriangle(glm::vec3 from, glm::vec3 to, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 dir = to - from;
    const glm::vec3 e1 = b - a, e2 = c - a;
    const glm::vec3 p = glm::cross(dir, e2);
    const float det = glm::dot(e1, p);
    // The segment runs parallel to the triangle, or the triangle has no area; dividing by det
    // would blow up.
    if (std::abs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    const glm::vec3 s = from - a;
    const float u = glm::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(dir, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    const float t = glm::dot(e2, q) * inv;
    // dir is not normalised, so t is a fraction of the segment: 0 at `from`, 1 at `to`.
    return t >= 0.0f && t <= 1.0f;
}

} // namespace

bool Decal::CentreMeets(const MeshRenderer& renderer) const {
    const Mesh* mesh = renderer.mesh().get();
    if (!mesh || mesh->indices.size() < 3 || !Touches(renderer)) return false;
    // The segment goes into the mesh's own space, so that its vertices are read as they are stored.
    Transform* t = transform();
    Transform* meshAt = renderer.transform();
    glm::mat4 box = (t ? t->localToWorldMatrix() : glm::mat4(1.0f)) * glm::scale(glm::mat4(1.0f), size);
    glm::mat4 toMesh = meshAt ? glm::inverse(meshAt->localToWorldMatrix()) : glm::mat4(1.0f);
    glm::vec3 from = glm::vec3(toMesh * box * glm::vec4(0.0f, 0.0f, -0.5f, 1.0f));
    glm::vec3 to = glm::vec3(toMesh * box * glm::vec4(0.0f, 0.0f, 0.5f, 1.0f));
    const std::vector<glm::vec3>& at = mesh->positions;
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        std::uint32_t ia = mesh->indices[i], ib = mesh->indices[i + 1], ic = mesh->indices[i + 2];
        // A triangle with an index past the positions is skipped rather than read out of bounds.
        if (ia >= at.size() || ib >= at.size() || ic >= at.size()) continue;
        if (SegmentMeetsTriangle(from, to, at[ia], at[ib], at[ic])) return true;
    }
    return false;
}

} // namespace engine
