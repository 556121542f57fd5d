#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class SpriteRenderer;
} // namespace engine

// The inspect stage on a landscape canvas: the backdrop covers the camera's whole view, keeping the shape of
// its picture; the model stands in the part left of the label column, and the rarity band lies behind the
// labels. On a portrait canvas everything keeps its authored size and place.
class WideInspectView : public engine::Behaviour {
  public:
    // The column of labels and buttons at the right edge on a landscape canvas, in canvas pixels.
    static constexpr float kColumnWidth = 1080.0f;
    static constexpr float kColumnMargin = 60.0f;

    engine::Ref<engine::Camera> camera; // the backdrop and the band are its children
    engine::Ref<engine::SpriteRenderer> backdrop, band;
    float backdropDistance = 12.0f;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    glm::vec2 backdropSize_{0.0f}, bandSize_{0.0f};
    glm::vec3 bandAt_{0.0f};
    bool shifted_ = false;
};
