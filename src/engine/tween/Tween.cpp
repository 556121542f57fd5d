/*
 * Lets handles change or stop a tween whose state is owned elsewhere. Each call first asks Live
 * for the state and does nothing without it; changes go into the shared state that advancing the
 * tween reads.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Debug.h"
#include "engine/tween/TweenState.h"

#include <cmath>

namespace engine {

// Null for an empty handle, a freed state, or a finished one not yet erased from its runner.
std::shared_ptr<detail::TweenState> Tween::Live() const {
    auto s = state_.lock();
    return s && !s->done ? s : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto s = Live()) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    auto s = Live();
    if (!s) return *this;
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Debug::LogWarning("Tween.SetDelay: a delay must be a number of seconds, not below 0; using 0");
        seconds = 0.0f;
    }
    // Once begun, the tween has already used its delay.
    if (!s->begun) s->delay = seconds;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto s = Live()) s->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetLink(Object* owner) {
    if (auto s = Live()) {
        // A null owner removes an earlier link.
        s->link = Ref<Object>(owner);
        s->hasLink = owner != nullptr;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto s = Live()) s->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto s = Live()) detail::KillTween(*s, complete);
}

bool Tween::IsPlaying() const {
    // A tween whose target is gone counts as stopped even before the runner marks it done.
    auto s = Live();
    return s && !s->TargetGone();
}

} // namespace engine
