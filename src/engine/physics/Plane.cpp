/*
 * Builds a plane from a normal and a point, and finds where a ray crosses it.
 */
#include "engine/physics/Plane.h"

#include "engine/core/Debug.h"

#include <cmath>

namespace engine {

Plane::Plane(const glm::vec3& inNormal, const glm::vec3& inPoint) {
    float length = glm::length(inNormal);
    if (!(length > 1e-12f) || !std::isfinite(length)) {
        Debug::LogWarning("Plane: the normal has no direction; using +z");
        normal = {0.0f, 0.0f, 1.0f};
    } else {
        normal = inNormal / length;
    }
    distance = -glm::dot(normal, inPoint);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = glm::dot(ray.direction, normal);
    // With normal +z and distance -5, a ray from the origin along +z has toPlane 5 and along 1, so
    // enter is 5.
    float toPlane = -glm::dot(ray.origin, normal) - distance;
    if (std::abs(along) < 1e-12f) {
        enter = 0.0f;
        return false;
    }
    enter = toPlane / along;
    return enter > 0.0f;
}

} // namespace engine
