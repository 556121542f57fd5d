/*
 * Advances a yaw of its own, wrapped below one full turn so long runs keep float precision.
 */
#include "scene/showcase/Turntable.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace scene {

void Turntable::Update() {
    angle_ = std::fmod(angle_ + degreesPerSecond * engine::Time::deltaTime, 360.0f);
    glm::vec3 e = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles({e.x, angle_, e.z});
}

} // namespace scene
