#pragma once
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace engine {

class Object;

namespace detail {
struct TweenState;
}

// A handle to a running tween, cheap to copy and safe to keep after the tween has ended or its world is
// gone: every call on an ended (or empty) handle does nothing. Setters return the handle for chaining:
// Tweens::MoveX(t, 0, 2).SetEase(Ease::Linear).OnComplete([] { ... });
class Tween {
  public:
    Tween() = default; // no tween
    // Made by Tweens; game code gets handles from there.
    Tween(long id, std::weak_ptr<detail::TweenState> state) : id_(id), state_(std::move(state)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Runs on unscaled time, so it keeps going while Time::timeScale is 0.
    Tween& SetUnscaled(bool unscaled = true);
    // Ties the tween to another object too: it stops silently when that one is destroyed, so a completion
    // that uses its owner never runs after the owner is gone.
    Tween& SetLink(Object* owner);
    // Runs once, after the last frame has put the target on its end value.
    Tween& OnComplete(std::function<void()> fn);

    // Stops the tween where it is; with complete, first puts the target on its end value and runs
    // OnComplete.
    void Kill(bool complete = false);
    // True from creation (delay included) until it completes or is killed.
    bool IsPlaying() const;
    long id() const { return id_; }

    bool operator==(const Tween& other) const { return id_ == other.id_; }

  private:
    std::shared_ptr<detail::TweenState> Live() const;

    long id_ = 0;
    std::weak_ptr<detail::TweenState> state_;
};

} // namespace engine
