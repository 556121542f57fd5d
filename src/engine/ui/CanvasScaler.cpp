#include "engine/ui/CanvasScaler.h"

#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The canvas of the screen's shape at scale 1: the reference on the axis that binds, the other one grown.
glm::vec2 ShapeFor(glm::vec2 screenPixels) {
    float aspect =
        std::clamp(screenPixels.x / screenPixels.y, CanvasScaler::kMinAspect, CanvasScaler::kMaxAspect);
    glm::vec2 size = CanvasScaler::kReference;
    // The axis where the screen is narrower than the reference keeps the reference; the other one grows.
    if (aspect < CanvasScaler::kReference.x / CanvasScaler::kReference.y)
        size.y = CanvasScaler::kReference.x / aspect;
    else
        size.x = CanvasScaler::kReference.y * aspect;
    return size;
}

float Clamped(float uiScale) {
    return std::isfinite(uiScale) ? std::clamp(uiScale, CanvasScaler::kMinUiScale, CanvasScaler::kMaxUiScale)
                                  : 1.0f;
}

} // namespace

glm::vec2 CanvasScaler::ViewSizeFor(glm::vec2 screenPixels, float uiScale) {
    if (screenPixels.x <= 0 || screenPixels.y <= 0) return kReference;
    glm::vec2 size = ShapeFor(screenPixels) / Clamped(uiScale);
    return {std::round(size.x), std::round(size.y)};
}

glm::vec2 CanvasScaler::CanvasSizeFor(glm::vec2 screenPixels, float uiScale) {
    // Never below the reference: every screen is designed for it.
    return glm::max(ViewSizeFor(screenPixels, uiScale), kReference);
}

glm::vec2 CanvasScaler::pan() {
    return {fromTopLeft_.x, canvasSize_.y - viewSize_.y - fromTopLeft_.y};
}

void CanvasScaler::PanBy(glm::vec2 delta) {
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    fromTopLeft_ += glm::vec2(delta.x, -delta.y);
    fromTopLeft_ =
        glm::clamp(fromTopLeft_, glm::vec2(0.0f), glm::max(canvasSize_ - viewSize_, glm::vec2(0.0f)));
}

bool CanvasScaler::Reveal(const Rect& r) {
    const glm::vec2 before = fromTopLeft_;
    glm::vec2 low = pan(), high = low + viewSize_;
    glm::vec2 move{0.0f};
    // Along each axis: the near edge first when the rectangle is larger than the view (left, top).
    if (r.width > viewSize_.x || r.x < low.x)
        move.x = r.x - low.x;
    else if (r.xMax() > high.x)
        move.x = r.xMax() - high.x;
    if (r.height > viewSize_.y || r.yMax() > high.y)
        move.y = r.yMax() - high.y;
    else if (r.y < low.y)
        move.y = r.y - low.y;
    PanBy(move);
    return fromTopLeft_ != before;
}

void CanvasScaler::SetScreen(glm::ivec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) return;
    screen_ = pixels;
    Apply();
}

void CanvasScaler::SetUiScale(float scale) {
    uiScale_ = Clamped(scale);
    Apply();
}

void CanvasScaler::Reset() {
    screen_ = {540, 960};
    uiScale_ = 1.0f;
    fromTopLeft_ = glm::vec2(0.0f);
    Apply();
}

void CanvasScaler::Apply() {
    viewSize_ = ViewSizeFor(glm::vec2(screen_), uiScale_);
    canvasSize_ = CanvasSizeFor(glm::vec2(screen_), uiScale_);
    PanBy({0.0f, 0.0f}); // back inside the canvas
    Screen::width = static_cast<int>(canvasSize_.x);
    Screen::height = static_cast<int>(canvasSize_.y);
}

} // namespace engine
