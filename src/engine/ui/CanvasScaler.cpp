#include "engine/ui/CanvasScaler.h"

#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec2 CanvasScaler::CanvasSizeFor(glm::vec2 screenPixels, float uiScale) {
    if (screenPixels.x <= 0 || screenPixels.y <= 0) return kReference;
    float aspect = std::clamp(screenPixels.x / screenPixels.y, kMinAspect, kMaxAspect);
    glm::vec2 size = kReference;
    // The axis where the screen is narrower than the reference keeps the reference; the other one grows.
    if (aspect < kReference.x / kReference.y)
        size.y = kReference.x / aspect;
    else
        size.x = kReference.y * aspect;
    // A larger interface shrinks the canvas, but never below the reference: every screen is designed for it.
    float scale = std::clamp(uiScale, kMinUiScale, kMaxUiScale);
    scale = std::min({scale, size.x / kReference.x, size.y / kReference.y});
    size /= scale;
    return {std::round(std::max(size.x, kReference.x)), std::round(std::max(size.y, kReference.y))};
}

void CanvasScaler::SetScreen(glm::ivec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) return;
    screen_ = pixels;
    Apply();
}

void CanvasScaler::SetUiScale(float scale) {
    uiScale_ = std::isfinite(scale) ? std::clamp(scale, kMinUiScale, kMaxUiScale) : 1.0f;
    Apply();
}

void CanvasScaler::Reset() {
    screen_ = {540, 960};
    uiScale_ = 1.0f;
    Apply();
}

void CanvasScaler::Apply() {
    canvasSize_ = CanvasSizeFor(glm::vec2(screen_), uiScale_);
    Screen::width = static_cast<int>(canvasSize_.x);
    Screen::height = static_cast<int>(canvasSize_.y);
}

} // namespace engine
