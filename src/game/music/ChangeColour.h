#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

// Drifts the camera's background slowly from one random dark colour to the next.
class ChangeColour : public engine::Behaviour {
  public:
    engine::Ref<engine::Camera> cam;
    float fadeSpeed = 0.01f; // colour units per second
    glm::vec3 currentColour{0.0f};
    engine::Color targetColor;

    // Two colours count as equal within this distance in every component.
    static constexpr float kColourTolerance = 1e-5f;

  protected:
    void Start() override;
    void Update() override;

  private:
    static engine::Color RandomColour();
    static glm::vec3 ColourToVector3(const engine::Color& colour);
    static engine::Color Vector3ToColour(const glm::vec3& v);
};
