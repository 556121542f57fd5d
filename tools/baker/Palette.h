#pragma once
// Colour palettes. A skin or collection gets its palette from words in its name ("Ember", "Frost",
// "Moss"...) so the picture matches the name, and from a hash of the name when no word is known.
#include "Math.h"

#include <string_view>

namespace baker {

struct Palette {
    Rgba base, second, accent, dark;
};

Palette PaletteForName(std::string_view name);
// The same palette turned around a hue (0..1 turns), e.g. so a collection's cases and logo agree.
Palette HueShifted(const Palette& p, float turns);
Rgba FromRgb255(int r, int g, int b);
bool ContainsWord(std::string_view text, std::string_view lowercaseWord); // case-insensitive substring

} // namespace baker
