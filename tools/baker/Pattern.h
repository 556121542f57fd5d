#pragma once
// Skin patterns: a colour, relief and metal value for any point of a weapon's surface. The kind and its
// parameters come from the skin's name, so a skin looks the same on its icon, its textures and its twin.
#include "Palette.h"

#include <string_view>

namespace baker {

enum class PatternKind {
    Camo,
    Gradient,
    Stripes,
    Hexes,
    Noise,
    Carbon,
    Marble,
    Dots,
    Waves,
    Circuit,
    Scales,
    Tiger,
    Cells,
    Chevron,
    Plaid,
    Count
};
const char* PatternName(PatternKind kind);

struct Pattern {
    PatternKind kind = PatternKind::Noise;
    Palette palette;
    uint32_t seed = 0;
    float scale = 8; // features across one unit of the model
    float angle = 0; // radians
    float warp = 0.2f;
    float sheen = 0; // extra metal for a lacquered or foil finish
};

struct Surface {
    Rgba color;
    float height = 0.5f; // 0..1 relief
    float metal = 0;     // 0..1
    float gloss = 0.4f;  // 0..1
    float detail = 0;    // 0..1 where the fine detail layer shows
};

// `skinName` picks kind, palette and parameters; `tier` (a chanceId) only adds finish.
Pattern PatternForSkin(std::string_view skinName, std::string_view tier);
Pattern PatternOfKind(PatternKind kind, const Palette& palette, uint32_t seed);
Surface Evaluate(const Pattern& p, float u, float v);

} // namespace baker
