#include "engine/tween/TweenRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::vector<TweenRunner*>& Registry() {
    static std::vector<TweenRunner*> all;
    return all;
}
long g_nextId = 1;
} // namespace

namespace detail {

void AdvanceTween(TweenState& s, float dt) {
    if (s.done) return;
    if (s.TargetGone()) {
        s.done = true;
        return;
    }
    s.elapsed += dt;
    if (s.elapsed < s.delay) return;
    if (!s.begun) {
        s.begun = true;
        if (s.begin) s.begin();
    }
    float t = s.duration > 0.0f ? (s.elapsed - s.delay) / s.duration : 1.0f;
    if (t < 1.0f) {
        s.apply(EaseValue(s.ease, t));
        return;
    }
    s.apply(1.0f);
    s.done = true;
    // Moved out first, so it runs once even if it kills or re-reads this tween.
    if (auto fn = std::move(s.onComplete)) fn();
}

void KillTween(TweenState& s, bool complete) {
    if (s.done) return;
    s.done = true;
    if (!complete || s.TargetGone()) return;
    if (!s.begun) {
        s.begun = true;
        if (s.begin) s.begin();
    }
    s.apply(1.0f);
    if (auto fn = std::move(s.onComplete)) fn();
}

} // namespace detail

TweenRunner::TweenRunner(World& world) : world_(world) {
    system_ = world.AddSystem(FramePhase::Tweens, [this] { Run(); });
    Registry().push_back(this);
}

TweenRunner::~TweenRunner() {
    world_.RemoveSystem(system_);
    std::erase(Registry(), this);
}

TweenRunner& TweenRunner::For(World& world) {
    if (TweenRunner* r = Find(world)) return *r;
    return *world.root()->AddComponent<TweenRunner>(world);
}

TweenRunner* TweenRunner::Find(const World& world) {
    return world.root()->GetComponent<TweenRunner>();
}

const std::vector<TweenRunner*>& TweenRunner::All() {
    return Registry();
}

std::shared_ptr<detail::TweenState> TweenRunner::Add() {
    auto s = std::make_shared<detail::TweenState>();
    s->id = g_nextId++;
    s->createdFrame = Time::frameCount;
    tweens_.push_back(s);
    return s;
}

int TweenRunner::playingCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const auto& s) { return !s->done && !s->TargetGone(); }));
}

void TweenRunner::Run() {
    // Tweens added by a completion join in the next frame; index access because the list may grow.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<detail::TweenState> s = tweens_[i];
        // A tween made earlier in this frame begins now but only advances from the next frame on.
        float dt = s->createdFrame == Time::frameCount
                       ? 0.0f
                       : (s->unscaled ? Time::unscaledDeltaTime : Time::deltaTime);
        if (!(dt > 0.0f) || !std::isfinite(dt))
            dt = 0.0f; // a negative or broken time scale holds tweens still
        detail::AdvanceTween(*s, dt);
    }
    std::erase_if(tweens_, [](const auto& s) { return s->done; });
}

} // namespace engine
