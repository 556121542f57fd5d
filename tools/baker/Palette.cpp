/*
 * Turns a name into four colours. PaletteForName walks a fixed keyword table in order, and the
 * first row with a word found inside the name supplies the palette; a name with no known word gets
 * a row picked by its hash. In both cases the colours are then rotated in hue by an amount taken
 * from that same hash, so names that share a row can still differ. The table is built on first use
 * and constant afterwards, and no other state is kept between calls.
 */
#include "Palette.h"

#include <array>
#include <cctype>

namespace baker {

// Channels are divided but not clamped, so callers must pass 0 to 255; 196 becomes about 0.769.
// Alpha is fixed at 1.
Rgba FromRgb255(int r, int g, int b) {
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1};
}

// Only the text is lowercased, so a word holding a capital letter can never match. Matches inside
// longer words count: "ash" is found in "Flash".
bool ContainsWord(std::string_view text, std::string_view word) {
    // Without the empty test, an empty word would match at the first position of any non-empty
    // text.
    if (word.empty() || text.size() < word.size()) return false;
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        size_t j = 0;
        // The cast matters because std::tolower is undefined for negative values, which a plain
        // char can hold for non-ASCII bytes.
        while (j < word.size() && std::tolower(static_cast<unsigned char>(text[i + j])) == word[j])
            ++j;
        if (j == word.size()) return true;
    }
    return false;
}

namespace {

struct Named {
    const char* words; // space-separated keywords
    Palette palette;
};

Palette P(Rgba a, Rgba b, Rgba c, Rgba d) {
    return {a, b, c, d};
}

// Row order is priority. "Tinder" holds both "tinder" from the first row and "tin" from the copper
// row, and gets the fire colours because that row is tested first. Moving a row or adding a short
// word can therefore recolour existing names.
const std::array<Named, 16>& Table() {
    static const std::array<Named, 16> table = {{
        {"ember cinder pyre furnace magma flare hearth tinder sulfur fire flame molten forge",
         P(FromRgb255(196, 58, 28), FromRgb255(242, 140, 40), FromRgb255(255, 214, 92),
           FromRgb255(44, 24, 22))},
        {"tide sea wave brine riptide harbor drowned kelp seaglass coral shell kraken buoy anchor gull pearl",
         P(FromRgb255(28, 120, 138), FromRgb255(18, 52, 92), FromRgb255(120, 220, 214),
           FromRgb255(10, 22, 38))},
        {"frost glacier glacial ice snow winter", P(FromRgb255(176, 214, 240), FromRgb255(240, 248, 255),
                                                    FromRgb255(92, 140, 190), FromRgb255(24, 40, 72))},
        {"moss lichen meadow fern pine cedar thorn bramble reed leaf jade",
         P(FromRgb255(78, 112, 54), FromRgb255(148, 172, 84), FromRgb255(214, 222, 140),
           FromRgb255(28, 38, 22))},
        {"copper brass rust ochre bronze gild gold honeycomb kiln beetle cog gear rivet anvil tin coin",
         P(FromRgb255(184, 110, 52), FromRgb255(222, 170, 84), FromRgb255(250, 226, 150),
           FromRgb255(58, 34, 20))},
        {"violet nightjar vesper nocturne dusk gloam abyss helio null erased blank unwritten nameless",
         P(FromRgb255(92, 52, 150), FromRgb255(36, 24, 78), FromRgb255(214, 96, 196),
           FromRgb255(14, 10, 28))},
        {"cobalt lumen sky aurora lodestone sapphire azure",
         P(FromRgb255(40, 82, 196), FromRgb255(90, 160, 240), FromRgb255(200, 232, 255),
           FromRgb255(14, 22, 60))},
        {"ash soot charcoal coal slate smoke fog haze graphite carbon iron chimney crow skull",
         P(FromRgb255(84, 88, 94), FromRgb255(140, 144, 150), FromRgb255(210, 212, 214),
           FromRgb255(24, 26, 30))},
        {"ivory bone salt pale vellum wax tallow birch noon quill paper",
         P(FromRgb255(226, 216, 190), FromRgb255(180, 160, 126), FromRgb255(255, 250, 236),
           FromRgb255(76, 64, 52))},
        {"oxblood crimson red scarlet fox kitsu lantern festival gate drum",
         P(FromRgb255(168, 24, 40), FromRgb255(236, 88, 62), FromRgb255(255, 206, 120),
           FromRgb255(40, 10, 16))},
        {"opal quicksilver pewter argent silver glass mirror stormglass glasswing eye",
         P(FromRgb255(168, 178, 190), FromRgb255(226, 232, 240), FromRgb255(150, 210, 230),
           FromRgb255(50, 56, 68))},
        {"dune quarry grit gravel cairn crag basalt loam mud silt ridge cobble desert",
         P(FromRgb255(170, 136, 92), FromRgb255(120, 96, 66), FromRgb255(214, 190, 146),
           FromRgb255(52, 40, 30))},
        {"static circuit signal spark volt thunder neon beacon bolt charge",
         P(FromRgb255(30, 32, 40), FromRgb255(250, 220, 40), FromRgb255(60, 230, 240),
           FromRgb255(10, 10, 14))},
        {"petal bloom cherry foxglove larkspur rose blossom rabbit",
         P(FromRgb255(226, 120, 160), FromRgb255(250, 196, 214), FromRgb255(140, 60, 120),
           FromRgb255(58, 22, 44))},
        {"obsidian onyx ink cipher wyrm",
         P(FromRgb255(22, 24, 36), FromRgb255(52, 60, 96), FromRgb255(220, 180, 90), FromRgb255(6, 6, 10))},
        {"star solstice crown skyforge starforge relic vanguard outrider light sovereign aether founder "
         "veteran",
         P(FromRgb255(230, 186, 70), FromRgb255(30, 44, 96), FromRgb255(255, 244, 210),
           FromRgb255(14, 18, 40))},
    }};
    return table;
}

bool MatchesAny(std::string_view name, const char* words) {
    std::string_view list(words);
    while (!list.empty()) {
        size_t sp = list.find(' ');
        std::string_view word = list.substr(0, sp);
        if (ContainsWord(name, word)) return true;
        // The last word has no space after it. Going on would compute npos + 1, which wraps to 0,
        // so the list would never shrink and the loop never end.
        if (sp == std::string_view::npos) break;
        list.remove_prefix(sp + 1);
    }
    return false;
}

Rgba ShiftHue(Rgba c, float turns) {
    // Rotation about the grey axis keeps lightness while turning the hue.
    float a = turns * 2 * kPi, cs = std::cos(a), sn = std::sin(a);
    // The axis is (1,1,1) scaled to unit length: sq is one of its components and k the product of
    // two. Each matrix row sums to 1, which leaves greys unchanged. A third of a turn sends pure
    // red to pure green.
    const float k = 1.0f / 3.0f, sq = std::sqrt(k);
    float m00 = cs + (1 - cs) * k, m01 = k * (1 - cs) - sq * sn, m02 = k * (1 - cs) + sq * sn;
    float m10 = k * (1 - cs) + sq * sn, m11 = cs + k * (1 - cs), m12 = k * (1 - cs) - sq * sn;
    float m20 = k * (1 - cs) - sq * sn, m21 = k * (1 - cs) + sq * sn, m22 = cs + k * (1 - cs);
    // Strong colours can rotate outside 0..1, so each channel is clamped; alpha passes through.
    return {Clamp01(m00 * c.r + m01 * c.g + m02 * c.b), Clamp01(m10 * c.r + m11 * c.g + m12 * c.b),
            Clamp01(m20 * c.r + m21 * c.g + m22 * c.b), c.a};
}

} // namespace

Palette HueShifted(const Palette& p, float turns) {
    return {ShiftHue(p.base, turns), ShiftHue(p.second, turns), ShiftHue(p.accent, turns),
            ShiftHue(p.dark, turns)};
}

Palette PaletteForName(std::string_view name) {
    const auto& table = Table();
    uint32_t h = Hash32(name, 0x5eed1234u);
    for (const Named& n : table)
        if (MatchesAny(name, n.words)) {
            // A small turn keeps two "Ember" skins apart while both stay warm.
            float jitter = (float(h % 1000) / 1000.0f - 0.5f) * 0.06f;
            // The jitter runs from -0.03 to just under 0.03 turns, about 11 degrees either way.
            // With h % 1000 equal to 750 it is 0.25 * 0.06 = 0.015 turns.
            return HueShifted(n.palette, jitter);
        }
    // With 16 rows the remainder uses the low four bits of the hash. The hue below starts from bit
    // 8, so the turn isn't tied to the row chosen.
    const Palette& pick = table[h % table.size()].palette;
    // An unknown name may turn much further, from -0.15 to just under 0.15 turns, or about 54
    // degrees either way.
    return HueShifted(pick, float((h >> 8) % 1000) / 1000.0f * 0.3f - 0.15f);
}

} // namespace baker
