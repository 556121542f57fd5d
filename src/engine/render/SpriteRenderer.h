#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace engine {

// A picture in the 3D world, a quad in the local XY plane centred on the transform (facing +Z).
// Its size is `size` in world units when set, else the picture's pixel size / pixelsPerUnit.
// Drawn after opaque meshes, in increasing sortingOrder, then far to near.
class SpriteRenderer : public Behaviour {
  public:
    Sprite sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    glm::vec2 size{0.0f};
    float pixelsPerUnit = 100.0f;
    int sortingOrder = 0;

    // The quad's size in local units: `size`, or the picture's pixels / pixelsPerUnit (1x1 when the picture
    // cannot be read).
    glm::vec2 drawSize() const;
};

} // namespace engine
