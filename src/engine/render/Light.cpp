/*
 * Derives the light's world direction from its transform's rotation, or -Z without one.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"

namespace engine {

glm::vec3 Light::direction() const {
    Transform* t = transform();
    return t ? glm::normalize(t->rotation() * glm::vec3(0, 0, -1)) : glm::vec3(0, 0, -1);
}

} // namespace engine
