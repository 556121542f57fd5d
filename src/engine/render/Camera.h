#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/Ray.h"

#include <glm/glm.hpp>

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A perspective (or orthographic) view of the 3D scene. A camera looks along its local -Z axis with local +Y
// up, so a camera at (0, 0, 2) with no rotation sees the origin with +X to the right.
// Screen points are in logical screen pixels (Screen.h), origin bottom-left.
class Camera : public Behaviour {
  public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.03f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view height in world units
    Rect rect{0, 0, 1, 1};         // the viewport as fractions of the screen
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;        // cameras draw in increasing depth
    bool isMainCamera = false; // what Camera::main() answers

    // The first active, enabled camera marked main in the current world, or null.
    static Camera* main();

    Rect pixelRect() const;
    float aspect() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 worldToCameraMatrix() const;
    glm::vec3 forward() const;

    // x, y in screen pixels; z is the distance in front of the camera in world units (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // x, y in 0..1 across the viewport; z as above.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // A ray from the near plane through the screen point (z is ignored).
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const { return ScreenPointToRay(glm::vec3(screen, 0.0f)); }
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const; // z: distance in front of the camera
};

} // namespace engine
