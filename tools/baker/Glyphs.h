#pragma once
// Symbol glyphs for stickers, emblems and case fronts, as shapes in [-1, 1] with y up. A name picks its
// glyph by the words in it ("Fox Mask" gets a fox), or by its hash.
#include "Raster.h"

#include <string_view>

namespace baker {

enum class Glyph {
    Star,
    Bolt,
    Flame,
    Cog,
    Crown,
    Drop,
    Heart,
    Crescent,
    Gem,
    Eye,
    Wave,
    Fox,
    Skull,
    Snowflake,
    Anchor,
    Crystal,
    Shield,
    Count
};

Glyph GlyphFor(std::string_view name);
Shape GlyphShape(Glyph g);

} // namespace baker
