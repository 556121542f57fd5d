#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace engine {

enum class LightType { Directional };

// A directional light shining along its transform's local -Z axis (the same "forward" as a camera).
// The first active one found in the scene lights the lit materials.
class Light : public Behaviour {
  public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    glm::vec3 direction() const; // world space, unit length
};

// Scene-wide lighting values.
struct RenderSettings {
    static inline Color ambientLight{0.35f, 0.35f, 0.38f, 1.0f};
    static inline float specularStrength = 0.5f;
};

} // namespace engine
