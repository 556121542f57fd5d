/*
 * Moves the camera background towards a random target at constant speed and picks a new target on
 * arrival. The working position is currentColour, read from the camera once in Start and written
 * back as it moves, so a background set elsewhere is overwritten.
 */
#include "game/music/ChangeColour.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace {
bool SameColour(const engine::Color& a, const engine::Color& b) {
    const float t = ChangeColour::kColourTolerance;
    return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t &&
           std::abs(a.a - b.a) <= t;
}
} // namespace

void ChangeColour::Start() {
    if (cam) currentColour = ColourToVector3(cam->backgroundColor);
    targetColor = RandomColour();
}

void ChangeColour::Update() {
    if (!cam) return;
    if (SameColour(cam->backgroundColor, targetColor)) {
        targetColor = RandomColour();
        return;
    }
    const glm::vec3 target = ColourToVector3(targetColor);
    const glm::vec3 towards = target - currentColour;
    const float distance = glm::length(towards);
    const float step = fadeSpeed * engine::Time::deltaTime;
    // The scaled move is exactly step long: at 0.01 per second, a 0.02 s frame moves 0.0002, and a
    // distance of 0.3 takes about 30 s. Landing on a target within one step prevents overshoot and
    // a division by zero.
    currentColour = distance <= step ? target : currentColour + towards * (step / distance);
    cam->backgroundColor = Vector3ToColour(currentColour);
}

engine::Color ChangeColour::RandomColour() {
    return {engine::Random::Range(0.0f, 0.5f), engine::Random::Range(0.0f, 0.5f),
            engine::Random::Range(0.0f, 0.5f), 1.0f};
}

glm::vec3 ChangeColour::ColourToVector3(const engine::Color& colour) {
    return {colour.r, colour.g, colour.b};
}

engine::Color ChangeColour::Vector3ToColour(const glm::vec3& v) {
    return {v.x, v.y, v.z, 1.0f};
}
