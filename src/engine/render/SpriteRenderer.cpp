/*
 * Sizes a sprite's quad: an explicit size wins only when both components are positive, and a
 * placeholder picture counts as unreadable.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Pictures.h"

namespace engine {

glm::vec2 SpriteRenderer::drawSize() const {
    if (size.x > 0 && size.y > 0) return size;
    if (!sprite) return {1, 1};
    auto img = Pictures::Get(sprite.path);
    if (!img || img->placeholder || pixelsPerUnit <= 0) return {1, 1};
    return {img->width / pixelsPerUnit, img->height / pixelsPerUnit};
}

} // namespace engine
