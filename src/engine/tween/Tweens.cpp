/*
 * Builds tweens: a public call checks its input, has Make add a state to a world, fills in the
 * state's closures and returns a handle. Building a tween moves nothing; the closures do that
 * later, when the state is advanced. Where there is a begin closure it has to run before apply,
 * because it stores the start value that apply reads. Input that cannot be animated goes through
 * Inert, which still gives a tween that completes, while a null state from Make, when no world is
 * found, becomes an empty handle.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenRunner.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine {
namespace {

using State = std::shared_ptr<detail::TweenState>;

// Exactly b at the end, whatever rounding a + (b - a) would bring.
float Lerp(float a, float b, float p) {
    return p == 1.0f ? b : a + (b - a) * p;
}
// p is not clamped, so an easing that overshoots carries through: from 0 to 10, p = 1.1 gives 11.
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float p) {
    return p == 1.0f ? b : a + (b - a) * p;
}

// The same Euler convention as Transform: about z, then x, then y.
glm::quat QuatFromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// The short way from a to b on each axis, in (-180, 180].
glm::vec3 ShortestTurn(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 d;
    for (int i = 0; i < 3; ++i) {
        // fmod keeps the sign of the difference and drops whole turns, and the two checks fold the
        // rest into range. From 10 to 350 the difference 340 becomes -20; from 0 to 720 it becomes
        // 0, so no turn is made; exactly -180 becomes 180.
        float x = std::fmod(to[i] - from[i], 360.0f);
        if (x > 180.0f) x -= 360.0f;
        if (x <= -180.0f) x += 360.0f;
        d[i] = x;
    }
    return d;
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float CheckedDuration(const char* what, float duration) {
    if (std::isfinite(duration) && duration >= 0.0f) return duration;
    Debug::LogWarning(std::string("Tweens.") + what +
                      ": the duration must be a number of seconds, not below 0; using 0");
    return 0.0f;
}

// A new tween in the world that drives the target (or the current world when there is no target).
State Make(const char* what, Object* target, float duration) {
    World* world = nullptr;
    // A game object or an attached component decides the world. Null, a component on no object and
    // an object that is in no world fall back to the current world.
    if (auto* go = dynamic_cast<GameObject*>(target))
        world = go->world();
    else if (auto* c = dynamic_cast<Component*>(target); c && c->gameObject())
        world = c->gameObject()->world();
    if (!world) world = World::Current();
    if (!world) {
        Debug::LogWarning(std::string("Tweens.") + what + ": no world is running, so nothing would move it");
        return nullptr;
    }
    State s = TweenRunner::For(*world).Add();
    s->duration = CheckedDuration(what, duration);
    s->target = Ref<Object>(target);
    // Kept apart from the Ref so that TargetGone can tell a tween that never had a target from one
    // whose target has since been destroyed.
    s->hasTarget = target != nullptr;
    return s;
}

Tween Handle(const State& s) {
    return s ? Tween(s->id, s) : Tween();
}

// A tween that cannot move anything still completes on its first update, so a flow that waits for its
// completion (a spin that hands out the drop) is never left hanging.
Tween Inert(const char* what, Object* target, const char* why) {
    Debug::LogWarning(std::string("Tweens.") + what + ": " + why +
                      "; it completes at once and moves nothing");
    // The target is still passed on, so the tween sits in the same world as a working one would
    // and Kill can find it. Make may find no world, and then the handle is empty.
    State s = Make(what, target, 0.0f);
    if (s) s->apply = [](float) {};
    return Handle(s);
}

// A tween of one vec3 property of a transform, read at the start and written each frame.
template <class Get, class Set>
Tween TransformTween(const char* what, Transform* t, const glm::vec3& to, float duration, Get get, Set set) {
    if (!t) return Inert(what, nullptr, "there is no transform to move");
    if (!Finite(to)) return Inert(what, t, "the end value is not a number");
    State s = Make(what, t, duration);
    if (!s) return {};
    // Begin and apply are separate closures, so the start value lives in shared storage that both
    // point to; the zero is a placeholder until begin fills it. They hold t as a plain pointer,
    // valid only as long as the target recorded by Make is alive.
    auto from = std::make_shared<glm::vec3>(0.0f);
    s->begin = [t, from, get] { *from = get(t); };
    s->apply = [t, from, to, set](float p) { set(t, Lerp(*from, to, p)); };
    return Handle(s);
}

// One axis of a position; the other axes keep whatever they are when each frame is written.
template <class Get, class Set>
Tween AxisTween(const char* what, Transform* t, int axis, float to, float duration, Get get, Set set) {
    if (!t) return Inert(what, nullptr, "there is no transform to move");
    if (!std::isfinite(to)) return Inert(what, t, "the end value is not a number");
    State s = Make(what, t, duration);
    if (!s) return {};
    auto from = std::make_shared<float>(0.0f);
    s->begin = [t, from, get, axis] { *from = get(t)[axis]; };
    s->apply = [t, from, to, get, set, axis](float p) {
        // The position is read afresh on each call, so a MoveX and a MoveY on one transform can
        // run together without undoing each other.
        glm::vec3 v = get(t);
        v[axis] = Lerp(*from, to, p);
        set(t, v);
    };
    return Handle(s);
}

glm::vec3 WorldPos(Transform* t) {
    return t->position();
}
void SetWorldPos(Transform* t, const glm::vec3& v) {
    t->SetPosition(v);
}
glm::vec3 LocalPos(Transform* t) {
    return t->localPosition();
}
void SetLocalPos(Transform* t, const glm::vec3& v) {
    t->SetLocalPosition(v);
}

Tween RotateTween(const char* what, Transform* t, const glm::vec3& eulerTo, float duration, bool world) {
    if (!t) return Inert(what, nullptr, "there is no transform to turn");
    if (!Finite(eulerTo)) return Inert(what, t, "the end angles are not numbers");
    State s = Make(what, t, duration);
    if (!s) return {};
    struct Turn {
        glm::vec3 from{0.0f}, delta{0.0f};
    };
    auto turn = std::make_shared<Turn>();
    s->begin = [t, turn, eulerTo, world] {
        turn->from = world ? t->eulerAngles() : t->localEulerAngles();
        turn->delta = ShortestTurn(turn->from, eulerTo);
    };
    s->apply = [t, turn, eulerTo, world](float p) {
        // The last step writes the requested angles themselves: from 10 to 350 the delta is -20
        // and would end at -10, the same direction but a different number.
        glm::vec3 e = p == 1.0f ? eulerTo : turn->from + turn->delta * p;
        if (world)
            t->SetRotation(QuatFromEuler(e));
        else
            t->SetLocalEulerAngles(e);
    };
    return Handle(s);
}

} // namespace

Tween Tweens::Move(Transform* t, const glm::vec3& to, float duration) {
    return TransformTween("Move", t, to, duration, WorldPos, SetWorldPos);
}
Tween Tweens::MoveX(Transform* t, float to, float duration) {
    return AxisTween("MoveX", t, 0, to, duration, WorldPos, SetWorldPos);
}
Tween Tweens::MoveY(Transform* t, float to, float duration) {
    return AxisTween("MoveY", t, 1, to, duration, WorldPos, SetWorldPos);
}
Tween Tweens::MoveLocal(Transform* t, const glm::vec3& to, float duration) {
    return TransformTween("MoveLocal", t, to, duration, LocalPos, SetLocalPos);
}
Tween Tweens::MoveLocalX(Transform* t, float to, float duration) {
    return AxisTween("MoveLocalX", t, 0, to, duration, LocalPos, SetLocalPos);
}
Tween Tweens::Rotate(Transform* t, const glm::vec3& eulerTo, float duration) {
    return RotateTween("Rotate", t, eulerTo, duration, true);
}
Tween Tweens::LocalRotate(Transform* t, const glm::vec3& eulerTo, float duration) {
    return RotateTween("LocalRotate", t, eulerTo, duration, false);
}
Tween Tweens::Scale(Transform* t, const glm::vec3& to, float duration) {
    return TransformTween(
        "Scale", t, to, duration, [](Transform* x) { return x->localScale(); },
        [](Transform* x, const glm::vec3& v) { x->SetLocalScale(v); });
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> setter, Object* target) {
    // Calling an empty std::function throws, so an empty setter is turned away here rather than
    // failing on a later frame.
    if (!setter) return Inert("Float", target, "there is no setter");
    if (!std::isfinite(from) || !std::isfinite(to))
        return Inert("Float", target, "the values are not numbers");
    State s = Make("Float", target, duration);
    if (!s) return {};
    // Both ends are known up front, so there is no start value to read and no begin closure to
    // set.
    s->apply = [from, to, setter = std::move(setter)](float p) { setter(Lerp(from, to, p)); };
    return Handle(s);
}

Tween Tweens::Fade(Object* target, std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                   float to, float duration) {
    if (!getAlpha || !setAlpha) return Inert("Fade", target, "there is no alpha getter or setter");
    if (!std::isfinite(to)) return Inert("Fade", target, "the end alpha is not a number");
    State s = Make("Fade", target, duration);
    if (!s) return {};
    auto from = std::make_shared<float>(0.0f);
    s->begin = [from, getAlpha = std::move(getAlpha)] { *from = getAlpha(); };
    s->apply = [from, to, setAlpha = std::move(setAlpha)](float p) { setAlpha(Lerp(*from, to, p)); };
    return Handle(s);
}

int Tweens::Kill(const Object* target, bool complete) {
    // Null could otherwise match tweens whose target has been destroyed.
    if (!target) return 0;
    // Collected first: a completion may start tweens, which must not shift the lists being read.
    std::vector<State> hits;
    for (TweenRunner* r : TweenRunner::All())
        for (const State& s : r->tweens())
            if (!s->done && s->hasTarget && s->target.Get() == target) hits.push_back(s);
    // The shared pointers in hits keep each state alive through the loop, even if a completion
    // callback changes the runners' lists.
    for (const State& s : hits)
        detail::KillTween(*s, complete);
    return static_cast<int>(hits.size());
}

int Tweens::PlayingCount(const World& world) {
    // Find is used rather than For, so counting does not add a runner to a world that has none.
    TweenRunner* r = TweenRunner::Find(world);
    return r ? r->playingCount() : 0;
}

void Tweens::Install(World& world) {
    TweenRunner::For(world);
}

} // namespace engine
