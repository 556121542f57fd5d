#include "scene/WideInspectView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

void WideInspectView::Start() {
    if (backdrop) backdropSize_ = backdrop->size;
    if (band) {
        bandSize_ = band->size;
        bandAt_ = band->transform()->localPosition();
    }
}

void WideInspectView::LateUpdate() {
    engine::Camera* lens = camera.Get();
    if (!lens || !backdrop || !band) return;
    engine::Transform* eye = lens->transform();
    const glm::vec2 canvas = engine::Canvas::size();
    if (canvas.x <= canvas.y || canvas.y <= 0) {
        backdrop->size = backdropSize_;
        band->size = bandSize_;
        band->transform()->SetLocalPosition(bandAt_);
        if (shifted_) {
            glm::vec3 at = eye->localPosition();
            eye->SetLocalPosition({0.0f, at.y, at.z});
            shifted_ = false;
        }
        return;
    }
    const float tanHalf = std::tan(glm::radians(lens->fieldOfView / 2.0f));
    // World units per canvas pixel at a distance from the camera: the view's height is the canvas's.
    auto perPixel = [&](float distance) { return 2.0f * distance * tanHalf / canvas.y; };
    const float backdropUnit = perPixel(backdropDistance);
    // Wide enough for the view, as tall as the picture's shape makes it (its middle shows).
    const float width = canvas.x * backdropUnit * 1.02f;
    backdrop->size = backdropSize_.x > 0 ? backdropSize_ * (width / backdropSize_.x) : glm::vec2(width);
    backdrop->size.y = std::max(backdrop->size.y, backdropSize_.y);
    // The band behind the label column, at its portrait height.
    const float column = canvas.x / 2 - kColumnMargin - kColumnWidth / 2;
    band->size = {kColumnWidth * backdropUnit * 1.02f, bandSize_.y};
    band->transform()->SetLocalPosition({column * backdropUnit, bandAt_.y, bandAt_.z});
    // The model, at the stage's origin, in the middle of the part left of the column.
    glm::vec3 at = eye->localPosition();
    const float left = (kColumnWidth + kColumnMargin) / 2;
    eye->SetLocalPosition({left * perPixel(std::max(at.z, 0.01f)), at.y, at.z});
    shifted_ = true;
}
