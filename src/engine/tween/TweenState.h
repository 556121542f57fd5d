#pragma once
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <functional>

namespace engine::detail {

// One running tween, owned by its world's tween runner; handles see it through a weak pointer.
struct TweenState {
    long id = 0;
    Ref<Object> target;
    bool hasTarget = false;
    Ref<Object> link;
    bool hasLink = false;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f; // since creation, delay included
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool begun = false;
    bool done = false; // completed or killed
    long createdFrame = 0;
    std::function<void()> begin;      // reads the start value
    std::function<void(float)> apply; // eased progress; exactly 1 puts the end value
    std::function<void()> onComplete;

    bool TargetGone() const { return (hasTarget && !target) || (hasLink && !link); }
};

// Moves the tween on by dt seconds; runs OnComplete when it reaches the end.
void AdvanceTween(TweenState& state, float dt);
// Stops it; with complete, first lands on the end value and runs OnComplete (unless the target is gone).
void KillTween(TweenState& state, bool complete);

} // namespace engine::detail
