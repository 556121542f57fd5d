#pragma once
#include "engine/physics/Ray.h"

#include <glm/glm.hpp>

namespace engine {

// An infinite plane: the points p with dot(normal, p) + distance == 0.
struct Plane {
    glm::vec3 normal{0.0f, 0.0f, 1.0f};
    float distance = 0.0f;

    Plane() = default;
    // A plane through inPoint facing inNormal (normalised here; a zero normal keeps +z, with a log line).
    Plane(const glm::vec3& inNormal, const glm::vec3& inPoint);

    float GetDistanceToPoint(const glm::vec3& point) const { return glm::dot(normal, point) + distance; }
    // Where the ray meets the plane, as a distance along it. False with enter = 0 when the ray runs
    // parallel to the plane; false with a negative enter when the plane lies behind the ray.
    bool Raycast(const Ray& ray, float& enter) const;
};

} // namespace engine
