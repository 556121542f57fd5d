#pragma once
#include "engine/core/Transform.h"

#include <glm/glm.hpp>
#include <optional>

namespace engine {

class GameObject;

// The intersection of the rectangles of every enabled Mask / RectMask2D above the object (not the object
// itself), in canvas space; nothing when no ancestor clips. An empty rectangle means fully clipped.
std::optional<Rect> ClipRectFor(const GameObject* object);
// Whether a canvas point survives the clipping of the object's ancestors.
bool PassesClipping(const GameObject* object, glm::vec2 canvasPoint);

} // namespace engine
