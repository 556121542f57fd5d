#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class Canvas;

// Something the canvas draws: it has a colour, can be hidden and can catch pointer ray casts.
class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;
    // A hidden graphic is kept but neither drawn nor hit.
    bool enabled = true;
    // Multiplied into the colour by buttons and other selectables (pressed, disabled); white by default.
    Color tint = Color::white();

    // Colour times tint times the alpha of every enclosing canvas group: what the renderer draws with.
    Color EffectiveColor() const;
    // Whether a pointer at this canvas point would hit this graphic (ignores objects drawn above it).
    bool IsRaycastHit(glm::vec2 canvasPoint) const;
    Canvas* canvas() const;
};

} // namespace engine
