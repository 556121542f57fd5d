#pragma once
#include "engine/tween/Tween.h"

#include <functional>
#include <glm/glm.hpp>

namespace engine {

class Object;
class Transform;
class World;

// Tweens run in the world's FramePhase::Tweens on game time (Time::deltaTime, so Time::timeScale slows
// them) unless set unscaled. The default easing is Ease::OutQuad. A tween reads its start value when it
// begins (after its delay), lands exactly on the end value on its last frame and then runs OnComplete
// once; a duration of 0 completes on its first update. A tween whose target is destroyed stops silently.
// A tween made during a frame's updates begins in that frame and first advances in the next one.
// A tween given nothing it can move (no transform, an end value that is not a number) logs a warning
// and completes on its first update without moving anything.
class Tweens {
  public:
    // World position.
    static Tween Move(Transform* target, const glm::vec3& to, float duration);
    static Tween MoveX(Transform* target, float to, float duration);
    static Tween MoveY(Transform* target, float to, float duration);
    // Local position.
    static Tween MoveLocal(Transform* target, const glm::vec3& to, float duration);
    static Tween MoveLocalX(Transform* target, float to, float duration);
    // Euler angles in degrees, world or local; each axis turns the short way round.
    static Tween Rotate(Transform* target, const glm::vec3& eulerTo, float duration);
    static Tween LocalRotate(Transform* target, const glm::vec3& eulerTo, float duration);
    static Tween Scale(Transform* target, const glm::vec3& to, float duration);
    static Tween Scale(Transform* target, float to, float duration) {
        return Scale(target, glm::vec3(to), duration);
    }

    // A value from `from` to `to`, handed to setter each frame. With a target, the tween stops when the
    // target is destroyed and Kill(target) stops it.
    static Tween Float(float from, float to, float duration, std::function<void(float)> setter,
                       Object* target = nullptr);
    // An alpha from its value when the tween begins (getAlpha) to `to`, for a graphic or anything with one.
    static Tween Fade(Object* target, std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                      float to, float duration);

    // Kills every tween on the target in every world; returns how many.
    static int Kill(const Object* target, bool complete = false);
    // The number of tweens playing in the world (0 when tweens were never used there).
    static int PlayingCount(const World& world);
    // Adds the tween step to the world; calling it again does nothing. Making a tween calls it too.
    static void Install(World& world);
};

} // namespace engine
