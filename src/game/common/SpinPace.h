#pragma once
#include <algorithm>

// How an opening is shown; the roll and the drop are the same at every pace.
enum class OpeningPace { Full, Fast, Skip };

// The length of the slide when the player asks for fast openings.
inline constexpr float kFastSpinSeconds = 1.5f;

// The slide's length at a pace, given the length drawn for the full spin (0 means no slide at all).
inline float PacedSpinDuration(float drawn, OpeningPace pace) {
    switch (pace) {
    case OpeningPace::Skip:
        return 0.0f;
    case OpeningPace::Fast:
        return std::clamp(drawn, 0.0f, kFastSpinSeconds);
    case OpeningPace::Full:
        break;
    }
    return drawn;
}
