#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A 2D area on a UI or world object. A trigger reports the colliders that enter and leave it to the
// ITrigger2DHandler behaviours of both objects (see Physics2D). Enabling one in a world installs the
// world's Physics2D step, so scenes need no setup.
class Collider2D : public Behaviour {
  public:
    Collider2D();
    ~Collider2D() override;

    glm::vec2 offset{0.0f}; // in local space, from the object's pivot
    bool isTrigger = false;

    // The axis-aligned bounds in world x/y; false when the area is empty (nothing can touch it).
    virtual bool WorldBounds(Rect& out) const = 0;

    // Every collider that exists, in creation order; the Physics2D step filters it by world and state.
    static const std::vector<Collider2D*>& All();

  protected:
    void OnEnable() final;
};

} // namespace engine
