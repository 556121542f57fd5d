#pragma once
#include <glm/glm.hpp>

namespace engine {

class BoxCollider;
class Transform;

// What a physics ray cast hit. The pointers are valid until the hit object is destroyed.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    BoxCollider* collider = nullptr;
    Transform* transform = nullptr;
};

} // namespace engine
