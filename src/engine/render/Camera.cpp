/*
 * Converts points between world space, the camera's viewport and screen pixels. Projection and
 * view matrices are rebuilt from the current fields and transform on every call, so changes take
 * effect at once. World points go through view, clip and viewport space to reach pixels; screen
 * points go back through the inverse of the same two matrices, as a ray.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Camera* Camera::main() {
    World* world = World::Current();
    if (!world) return nullptr;
    for (Camera* c : world->ActiveComponents<Camera>())
        if (c->isMainCamera && c->isActiveAndEnabled()) return c;
    return nullptr;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty viewport answers 1, which avoids a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::projectionMatrix() const {
    // A perspective projection breaks down at a near distance of zero, and equal planes would
    // divide by zero, so near stays positive and far stays beyond it.
    float nearZ = std::max(nearClipPlane, 1e-5f);
    float farZ = std::max(farClipPlane, nearZ + 1e-3f);
    if (orthographic) {
        // A size of 5 with an aspect of 2 shows 20 by 10 world units.
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearZ, farZ);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), aspect(), nearZ, farZ);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // Scale is left out: a camera under a scaled parent still sees the world at its true size.
    Transform* t = transform();
    if (!t) return glm::mat4(1.0f);
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(pose);
}

glm::vec3 Camera::forward() const {
    Transform* t = transform();
    return t ? glm::normalize(t->rotation() * glm::vec3(0, 0, -1)) : glm::vec3(0, 0, -1);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // A point level with the eye has a clip w near zero in perspective; the tiny substitute keeps
    // the division finite.
    float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    glm::vec2 ndc = glm::vec2(clip) / w;
    // View space looks along -Z, so negating z makes distances in front positive.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    Ray ray = ScreenPointToRay(screen);
    // Distance is measured along the view axis, not along the ray.
    float along = glm::dot(ray.direction, forward());
    Transform* t = transform();
    glm::vec3 eye = t ? t->position() : glm::vec3(0);
    // Orthographic rays are parallel and start on the near plane, whose distance is already
    // covered and must be subtracted.
    if (orthographic) return ray.origin + ray.direction * (screen.z - nearClipPlane);
    // If the ray leans so that along is 0.5, a depth of 2 needs 4 units along the ray.
    return eye + ray.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    Rect r = pixelRect();
    // Maps the viewport to -1..1: for a viewport starting at 100 and 400 wide, pixel 200 gives
    // -0.5.
    float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
    glm::mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    glm::vec4 nearP = inv * glm::vec4(nx, ny, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(nx, ny, 1.0f, 1.0f);
    // Unprojected points are homogeneous, so each must be divided by its own w before subtracting.
    glm::vec3 a = glm::vec3(nearP) / nearP.w, b = glm::vec3(farP) / farP.w;
    glm::vec3 dir = b - a;
    float len = glm::length(dir);
    return {a, len > 0 ? dir / len : forward()};
}

} // namespace engine
