#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine::render {

struct UiVertex {
    glm::vec2 position; // canvas pixels
    glm::vec2 uv;       // 0..1 across the sprite's area (mapped into its atlas later)
    Color color;
};

// The largest rectangle with the sprite's aspect, centred in r.
Rect PreserveAspect(const Rect& r, glm::vec2 spriteSize);

// Triangles (three vertices each) that cover the filled part of a rectangle: the whole of it for a plain
// image, a strip for horizontal and vertical fills, a pie slice for radial ones.
std::vector<UiVertex> ImageTriangles(const Rect& r, const Color& color, Image::Type type,
                                     Image::FillMethod method, int origin, bool clockwise, float amount);

} // namespace engine::render
