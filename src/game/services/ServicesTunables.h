#pragma once

// The numbers the services are tuned by, in one place.

// At every multiple of this count of openings, the game asks for a rating instead of showing an interstitial.
inline constexpr int kRatingPromptEveryOpenings = 7;
