#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle in local space. On a UI object a zero size means "fit the object's rect", so a marker
// or a cell keeps its area when the layout resizes it; on other objects a zero size is an empty area.
class BoxCollider2D : public Collider2D {
  public:
    glm::vec2 size{0.0f};

    bool WorldBounds(Rect& out) const override;

  private:
    mutable bool warnedEmpty_ = false;
};

} // namespace engine
