#pragma once
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A box that physics ray casts can hit: centre and size in the object's local space, so it follows the
// object's position, rotation and scale. Switching it off (SetEnabled(false)) or deactivating its object
// hides it from ray casts.
class BoxCollider : public Behaviour {
  public:
    BoxCollider();
    ~BoxCollider() override;

    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    // Every collider that exists, in creation order; ray casts filter it by world and state.
    static const std::vector<BoxCollider*>& All();
};

} // namespace engine
