#pragma once

namespace engine {

// Easing curves: each maps progress 0..1 to eased progress, 0 at 0 and exactly 1 at 1.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, OutBack };

float EaseValue(Ease ease, float t);

} // namespace engine
