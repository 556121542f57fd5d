#include "game/customization/CharmSwing.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace WeaponCustomization {
namespace {
const glm::vec3 kDown{0.0f, -1.0f, 0.0f};

// The shortest rotation that turns direction a onto direction b (both unit length).
glm::quat FromTo(const glm::vec3& a, const glm::vec3& b) {
    float d = glm::clamp(glm::dot(a, b), -1.0f, 1.0f);
    if (d > 0.99999f) return glm::quat(1, 0, 0, 0);
    glm::vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) axis = glm::vec3(1, 0, 0);
    return glm::angleAxis(std::acos(d), glm::normalize(axis));
}
} // namespace

void CharmSwing::OnEnable() {
    Settle();
}

void CharmSwing::Settle() {
    engine::Transform* t = transform();
    engine::Transform* parent = t->parent();
    glm::vec3 pivot = t->position();
    bob_ = previousBob_ = pivot + kDown * length;
    hungAt_ = t->localPosition();
    // Turned with the model about the vertical, hanging straight down.
    glm::quat rigid = parent ? parent->rotation() : glm::quat(1, 0, 0, 0);
    t->SetRotation(FromTo(glm::normalize(rigid * kDown), kDown) * rigid);
    settled_ = true;
}

float CharmSwing::SwingAngle() const {
    glm::vec3 hang = transform()->rotation() * kDown;
    return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(hang), kDown), -1.0f, 1.0f)));
}

void CharmSwing::LateUpdate() {
    engine::Transform* t = transform();
    engine::Transform* parent = t->parent();
    if (!parent) return;
    // Moved to another anchor (or hung for the first time): it hangs still there.
    if (!settled_ || t->localPosition() != hungAt_) {
        Settle();
        return;
    }
    float dt = engine::Time::deltaTime;
    if (dt <= 0.0f) return;
    glm::vec3 pivot = t->position();
    // Verlet: the bob keeps its motion (less damping) and falls; the ring drags it along as the model turns.
    glm::vec3 velocity = (bob_ - previousBob_) * std::exp(-damping * dt);
    glm::vec3 next = bob_ + velocity + kDown * gravity * dt * dt;
    glm::vec3 dir = next - pivot;
    dir = glm::length(dir) > 1e-6f ? glm::normalize(dir) : kDown;
    float angle = std::acos(glm::clamp(glm::dot(dir, kDown), -1.0f, 1.0f));
    float limit = glm::radians(maxAngle);
    if (angle > limit) {
        glm::vec3 axis = glm::cross(kDown, dir);
        dir = glm::length(axis) > 1e-6f ? glm::angleAxis(limit, glm::normalize(axis)) * kDown : kDown;
    }
    previousBob_ = bob_;
    bob_ = pivot + dir * length;
    // Rigid with the model, then swung so that its hanging axis points at the bob.
    glm::quat rigid = parent->rotation();
    t->SetRotation(FromTo(glm::normalize(rigid * kDown), dir) * rigid);
}

} // namespace WeaponCustomization
