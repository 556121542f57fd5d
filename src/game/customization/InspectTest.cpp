#include "game/customization/InspectTest.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/customization/CharmPosition.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace {
// Euler angles in degrees as the engine reads them: about z, then x, then y.
glm::quat Euler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Linear blend of two rotations along the short way, normalised.
glm::quat Lerp(glm::quat a, glm::quat b, float t) {
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}
} // namespace

void InspectTest::Awake() {
    ToggleCharmPos(false);
}

void InspectTest::Update() {
    if (isPreviewBP) return;
    engine::Transform* t = transform();
    if (engine::Input::GetMouseButton(0)) {
        _startRotTween.Kill();
        float dx = engine::Input::GetAxis("Mouse X"), dy = engine::Input::GetAxis("Mouse Y");
        // A turn in world space: tilt about the world x axis, heading about the world y axis.
        glm::vec3 turn{-_rotationZSpeed * dy, -_rotationXSpeed * dx, 0.0f};
        t->SetRotation(Euler(turn) * t->rotation());
        glm::vec3 e = t->eulerAngles();
        t->SetRotation(Euler({e.x, e.y, 0.0f})); // the model never rolls
        return;
    }
    glm::vec3 e = t->eulerAngles();
    float k = std::min(_speedBackModifier * engine::Time::deltaTime, 1.0f);
    t->SetRotation(
        Lerp(t->rotation(), Euler({0.0f, e.y, 0.0f}), k)); // the tilt eases back, the heading stays
}

void InspectTest::SetPreviewRotation() {
    transform()->SetRotation(Euler({0.0f, 75.0f, 0.0f}));
    _startRotTween = engine::Tweens::Rotate(transform(), glm::vec3(0.0f), 0.5f);
}

void InspectTest::ToggleCharmPos(bool show) {
    for (CharmPosition* anchor : gameObject()->GetComponentsInChildren<CharmPosition>())
        anchor->TogglePoint(show);
}
