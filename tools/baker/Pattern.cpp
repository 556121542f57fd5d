/*
 * Chooses a surface pattern for a skin and computes its look at a point. PatternForSkin hashes the
 * name into a seed, picks a kind from keywords or from that seed, and has PatternOfKind draw the
 * parameters; the tier adds sheen. Evaluate then takes the finished Pattern and a u, v position,
 * runs the branch for its kind, and applies a shared grain and finish. It reads only its arguments
 * and keeps nothing between calls, so points can be computed in whatever order suits the caller.
 */
#include "Pattern.h"

#include "Noise.h"

#include <array>

namespace baker {

// The names must stay in the order of the PatternKind enum, since the value is used as the index.
// Count and values outside the range give "noise".
const char* PatternName(PatternKind kind) {
    static const char* names[] = {"camo",   "gradient", "stripes", "hexes",   "noise",
                                  "carbon", "marble",   "dots",    "waves",   "circuit",
                                  "scales", "tiger",    "cells",   "chevron", "plaid"};
    int i = static_cast<int>(kind);
    return (i >= 0 && i < static_cast<int>(PatternKind::Count)) ? names[i] : "noise";
}

namespace {

// The words are lowercase and separated by spaces, because ContainsWord lowercases only the name
// it searches.
struct KindWords {
    PatternKind kind;
    const char* words;
};

// Words of a skin name that suggest its pattern; the first list with a match wins.
const std::array<KindWords, 15> kKindWords = {{
    {PatternKind::Hexes, "lattice hex honeycomb"},
    {PatternKind::Cells, "mosaic crag shard glass crack cairn basalt quarry"},
    {PatternKind::Carbon, "weave quilt knit carbon loom mesh plate woven"},
    {PatternKind::Stripes, "wire lace stripe thread seam stitch braid"},
    {PatternKind::Camo, "moss field marsh thorn bark orchard bramble lichen map"},
    {PatternKind::Marble, "marble psalm hymn choir vein opal quicksilver bone ivory"},
    {PatternKind::Circuit, "circuit signal grid relay cipher script ledger rune glyph etch"},
    {PatternKind::Waves, "wave tide drift current riptide wake ripple mistral"},
    {PatternKind::Noise, "dust haze fog smoke static soot smoke ash"},
    {PatternKind::Dots, "dot bell spill rain dew moth"},
    {PatternKind::Scales, "scale koi wyrm serpent"},
    {PatternKind::Tiger, "tiger claw fang tangle wild"},
    {PatternKind::Chevron, "chevron runner arrow flare beacon"},
    {PatternKind::Gradient, "dusk dawn aurora glow bloom light star sky"},
    {PatternKind::Plaid, "plaid parade tartan check"},
}};

// Substring search, so "Rainbow" matches "rain". The words are tried left to right and the first
// hit ends the search.
bool AnyWord(std::string_view name, const char* words) {
    std::string_view list(words);
    while (!list.empty()) {
        size_t sp = list.find(' ');
        if (ContainsWord(name, list.substr(0, sp))) return true;
        // Stops after the last word; npos + 1 would wrap to 0 and the loop would repeat that word
        // forever.
        if (sp == std::string_view::npos) break;
        list.remove_prefix(sp + 1);
    }
    return false;
}

// Using floor keeps the result rising across zero: -0.25 gives 0.75. Patterns therefore repeat
// without a mirrored seam where coordinates turn negative.
float Frac(float x) {
    return x - std::floor(x);
}

// Runs dark, base, second, accent as t goes from 0 to 1. At t = 0.5 the colour is about halfway
// from base to second. The last span is 0.34 wide so that t = 1 lands exactly on accent.
Rgba Ramp(const Palette& p, float t) {
    t = Clamp01(t);
    if (t < 0.33f) return Mix(p.dark, p.base, t / 0.33f);
    if (t < 0.66f) return Mix(p.base, p.second, (t - 0.33f) / 0.33f);
    return Mix(p.second, p.accent, (t - 0.66f) / 0.34f);
}

// Picks one of four fills from a cell's hash; the fourth is base mixed halfway to dark.
Rgba Pick(const Palette& p, uint32_t h) {
    switch (h % 4) {
    case 0:
        return p.base;
    case 1:
        return p.second;
    case 2:
        return p.accent;
    default:
        return Mix(p.base, p.dark, 0.5f);
    }
}

} // namespace

Pattern PatternOfKind(PatternKind kind, const Palette& palette, uint32_t seed) {
    // The three draws below come from one sequence, so reordering them or inserting another
    // changes the look of existing seeds. Sheen stays at 0 here.
    Rng rng(seed);
    Pattern p;
    p.kind = kind;
    p.palette = palette;
    p.seed = seed;
    p.scale = rng.Range(5.0f, 11.0f);
    p.angle = rng.Range(-0.9f, 0.9f);
    p.warp = rng.Range(0.05f, 0.45f);
    return p;
}

Pattern PatternForSkin(std::string_view skinName, std::string_view tier) {
    uint32_t seed = Hash32(skinName);
    // This fallback kind stands when no keyword matches. The seed still drives scale, angle and
    // noise when one does, so two skins with the same keyword need not look alike.
    PatternKind kind = static_cast<PatternKind>(seed % static_cast<uint32_t>(PatternKind::Count));
    for (const KindWords& k : kKindWords)
        if (AnyWord(skinName, k.words)) {
            // List order decides: "Beacon Light" becomes Chevron through "beacon", although
            // "light" belongs to the later Gradient list.
            kind = k.kind;
            break;
        }
    Pattern p = PatternOfKind(kind, PaletteForName(skinName), seed);
    // The tier is compared exactly, including case. Other tiers leave sheen at 0.
    if (tier == "LEGENDARY" || tier == "ARCANE" || tier == "CASE4")
        p.sheen = 0.35f;
    else if (tier == "EPIC")
        p.sheen = 0.15f;
    return p;
}

// Each branch sets what its kind needs, and fields it leaves alone keep the Surface defaults, such
// as gloss 0.4. Branches built on ru and rv follow the pattern's angle; those on u and v stay
// aligned with the surface.
Surface Evaluate(const Pattern& p, float u, float v) {
    const Palette& pal = p.palette;
    const uint32_t s = p.seed;
    const float sc = p.scale;
    float ca = std::cos(p.angle), sa = std::sin(p.angle);
    float ru = u * ca - v * sa, rv = u * sa + v * ca; // rotated coordinates
    Surface out;
    out.color = pal.base;
    switch (p.kind) {
    case PatternKind::Camo: {
        // Three noise fields with different offsets and seeds keep the patches from coinciding.
        // The tests run in order, so second covers accent, and accent covers dark. Each colour
        // also gets its own height.
        float n1 = Fbm(u * sc * 0.6f, v * sc * 0.6f, s, 4);
        float n2 = Fbm(u * sc * 0.6f + 40, v * sc * 0.6f - 13, s + 7, 4);
        float n3 = Fbm(u * sc * 1.1f - 9, v * sc * 1.1f + 5, s + 3, 3);
        if (n1 > 0.57f)
            out.color = pal.second, out.height = 0.62f;
        else if (n2 > 0.6f)
            out.color = pal.accent, out.height = 0.56f;
        else if (n3 < 0.36f)
            out.color = pal.dark, out.height = 0.44f;
        else
            out.height = 0.5f;
        out.detail = n3;
        break;
    }
    case PatternKind::Gradient: {
        // Stretching by 1.1 about the middle pushes the ends past 0 and 1, where the clamp leaves
        // solid colour. Warp bends the transition with noise.
        float t = Clamp01(0.5f + (ru - 0.5f) * 1.1f + (Fbm(u * 3, v * 3, s, 3) - 0.5f) * p.warp);
        out.color = t < 0.5f ? Mix(pal.dark, pal.base, t * 2) : Mix(pal.base, pal.accent, (t - 0.5f) * 2);
        out.height = 0.5f + (Fbm(u * 40, v * 40, s + 1, 2) - 0.5f) * 0.08f;
        out.metal = 0.35f;
        out.gloss = 0.75f;
        out.detail = t;
        break;
    }
    case PatternKind::Stripes: {
        float t = ru * sc * 1.4f + (Fbm(u * 4, v * 4, s, 3) - 0.5f) * p.warp * 4;
        float f = Frac(t);
        int band = int(std::floor(t));
        // Testing the low bit keeps the stripes alternating below zero, where band % 2 would give
        // -1 for odd bands.
        out.color = (band & 1) ? pal.second : pal.base;
        // Each band opens with a dark line. The accent line near its end is chosen by hashing the
        // band number, so it holds along the whole stripe for about one band in three.
        if (f < 0.12f)
            out.color = pal.dark;
        else if (f > 0.9f && HashInts(band, 0, s) % 3 == 0)
            out.color = pal.accent;
        out.height = (band & 1) ? 0.6f : 0.48f;
        out.detail = f;
        break;
    }
    case PatternKind::Hexes: {
        // Axial hex coordinates, rounded to the nearest cell centre.
        float x = u * sc * 1.3f, y = v * sc * 1.3f;
        float q = (std::sqrt(3.0f) / 3 * x - y / 3), r = (2.0f / 3 * y);
        // These three coordinates sum to 0, which a valid cell centre must also satisfy.
        float cx = q, cz = r, cy = -q - r;
        float rx = std::round(cx), ry = std::round(cy), rz = std::round(cz);
        float dx = std::fabs(rx - cx), dy = std::fabs(ry - cy), dz = std::fabs(rz - cz);
        // Rounding each coordinate alone can break that sum, so the one with the largest error is
        // rebuilt from the other two. For (0.45, -0.8, 0.35) rounding gives (0, -1, 0); the first
        // has the largest error and becomes 1, giving cell (1, -1, 0).
        if (dx > dy && dx > dz)
            rx = -ry - rz;
        else if (dy > dz)
            ry = -rx - rz;
        else
            rz = -rx - ry;
        // This is 0 at the centre and 0.5 at the middle of a side, so the test above 0.42 draws a
        // dark groove around the cell.
        float edge = std::max({std::fabs(rx - cx), std::fabs(ry - cy), std::fabs(rz - cz)});
        uint32_t h = HashInts(int(rx), int(rz), s);
        out.color = Pick(pal, h);
        if (edge > 0.42f)
            out.color = pal.dark, out.height = 0.35f;
        else
            out.height = 0.6f + float(h % 7) * 0.02f;
        out.metal = (h % 5 == 0) ? 0.6f : 0.1f;
        out.detail = edge * 2;
        break;
    }
    case PatternKind::Noise: {
        float n = Fbm(u * sc * 2.5f, v * sc * 2.5f, s, 5);
        // Stretches the middle of the noise over the ramp: 0.25 maps to 0 and about 0.81 to 1,
        // with Ramp clamping the rest.
        out.color = Ramp(pal, (n - 0.25f) * 1.8f);
        out.height = n;
        out.detail = Fbm(u * 60, v * 60, s + 9, 2);
        break;
    }
    case PatternKind::Carbon: {
        float x = ru * sc * 5, y = rv * sc * 5;
        int ix = int(std::floor(x)), iy = int(std::floor(y));
        float fx = Frac(x), fy = Frac(y);
        // Neighbouring cells alternate direction like a checkerboard, which gives the woven look.
        // The sine makes each strand brightest and highest along its middle.
        bool horizontal = ((ix + iy) & 1) == 0;
        float along = horizontal ? fy : fx;
        float lit = 0.5f + 0.5f * std::sin(along * kPi);
        out.color = Mix(Mix(pal.dark, pal.base, 0.55f), Mix(pal.base, pal.second, 0.5f), lit * 0.7f);
        out.height = 0.4f + lit * 0.3f;
        out.metal = 0.25f;
        out.gloss = 0.8f;
        out.detail = lit;
        break;
    }
    case PatternKind::Marble: {
        float t = Turbulence(u * sc * 0.5f, v * sc * 0.5f, s, 5);
        // The value peaks where the sine crosses zero, and the tenth power thins those peaks into
        // veins: 0.9 falls to about 0.35 and 0.5 to about 0.001. Turbulence bends their path.
        float vein = std::pow(1 - std::fabs(std::sin((ru * sc * 0.8f + t * 6) * kPi * 0.5f)), 10.0f);
        out.color = Mix(Mix(pal.base, pal.second, Fbm(u * 3, v * 3, s + 4, 3)), pal.dark, vein * 0.85f);
        if (vein > 0.7f && HashInts(int(u * 20), int(v * 20), s) % 4 == 0) out.color = pal.accent;
        out.height = 0.55f - vein * 0.2f;
        out.gloss = 0.85f;
        out.detail = vein;
        break;
    }
    case PatternKind::Dots: {
        float x = ru * sc * 2.2f, y = rv * sc * 2.2f;
        float fx = Frac(x) - 0.5f, fy = Frac(y) - 0.5f;
        // Noise up to 1 gives a radius of at most 0.45, under the half-cell of 0.5, so dots don't
        // get cut at cell borders.
        float radius = 0.15f + 0.3f * Fbm(u * 2, v * 2, s, 3);
        float d = std::sqrt(fx * fx + fy * fy);
        bool dot = d < radius;
        out.color =
            dot ? ((HashInts(int(std::floor(x)), int(std::floor(y)), s) % 5 == 0) ? pal.accent : pal.second)
                : pal.base;
        out.height = dot ? 0.65f : 0.45f;
        out.detail = dot ? 1.0f : 0.0f;
        break;
    }
    case PatternKind::Waves: {
        // The sine shifts the bands up and down along ru. Within a band the colour climbs from
        // dark to base, then to accent near the end, and drops back to dark where the next begins.
        float t = rv * sc + std::sin(ru * sc * 0.9f + Fbm(u * 2, v * 2, s, 2) * 4) * (0.6f + p.warp);
        float f = Frac(t);
        out.color =
            Mix(Mix(pal.dark, pal.base, Smoothstep(0.0f, 0.5f, f)), pal.accent, Smoothstep(0.8f, 0.98f, f));
        out.height = 0.4f + 0.3f * std::sin(f * kPi);
        out.gloss = 0.6f;
        out.detail = f;
        break;
    }
    case PatternKind::Circuit: {
        float x = u * sc * 2.4f, y = v * sc * 2.4f;
        int ix = int(std::floor(x)), iy = int(std::floor(y));
        float fx = Frac(x), fy = Frac(y);
        uint32_t h = HashInts(ix, iy, s);
        // Two hash bits decide whether the cell has a horizontal or vertical trace. Traces run
        // through the cell's middle, so those in adjoining cells line up.
        bool trace = ((h & 1) && std::fabs(fy - 0.5f) < 0.08f) || ((h & 2) && std::fabs(fx - 0.5f) < 0.08f);
        bool node = (h % 5 == 0) && std::hypot(fx - 0.5f, fy - 0.5f) < 0.2f;
        out.color = Mix(pal.dark, pal.base, 0.35f + 0.2f * Fbm(u * 3, v * 3, s, 2));
        if (trace) out.color = pal.second, out.height = 0.62f, out.metal = 0.8f;
        // Nodes are written after traces so that they cover them.
        if (node) out.color = pal.accent, out.height = 0.7f, out.metal = 0.9f;
        out.detail = trace || node ? 1.0f : 0.0f;
        break;
    }
    case PatternKind::Scales: {
        float x = u * sc * 2.0f, y = v * sc * 2.6f;
        int row = int(std::floor(y));
        // Odd rows move by half a cell, so scales overlap like bricks. Distance is measured from
        // the middle of the cell's fy = 0 side, which gives the rounded rim.
        float xo = x + ((row & 1) ? 0.5f : 0.0f);
        int col = int(std::floor(xo));
        float fx = Frac(xo) - 0.5f, fy = Frac(y);
        float d = std::sqrt(fx * fx + fy * fy);
        uint32_t h = HashInts(col, row, s);
        Rgba c = (h % 3 == 0) ? pal.second : pal.base;
        out.color = Mix(c, pal.dark, Smoothstep(0.35f, 0.55f, d));
        out.height = 0.7f - d * 0.5f;
        out.metal = 0.3f;
        out.detail = d;
        break;
    }
    case PatternKind::Tiger: {
        float t = ru * sc * 1.1f + Fbm(u * 3, v * 3, s, 4) * 3.0f;
        float f = Frac(t);
        // The width is noise-driven, so stripes swell and narrow along their length.
        float width = 0.18f + 0.15f * ValueNoise(u * 5, v * 5, s + 2);
        Rgba back = Mix(pal.base, pal.second, Clamp01(v * 1.3f));
        out.color = f < width ? pal.dark : back;
        out.height = f < width ? 0.42f : 0.56f;
        out.detail = f < width ? 1.0f : 0.0f;
        break;
    }
    case PatternKind::Cells: {
        Cell c = Voronoi(u * sc * 1.2f, v * sc * 1.2f, s);
        out.color = Pick(pal, c.id);
        float edge = c.d2 - c.d1;
        // A difference under 0.06 becomes a low dark groove. Elsewhere the cell's id sets colour,
        // height and metal together, keeping each cell uniform.
        if (edge < 0.06f)
            out.color = pal.dark, out.height = 0.3f;
        else
            out.height = 0.55f + float(c.id % 9) * 0.02f;
        out.metal = (c.id % 4 == 0) ? 0.55f : 0.05f;
        out.detail = Clamp01(edge * 4);
        break;
    }
    case PatternKind::Chevron: {
        // The absolute value folds the plane at rv = 0.3, turning straight bands into V shapes.
        float t = (std::fabs(rv - 0.3f) * 1.5f + ru) * sc * 0.9f;
        int band = int(std::floor(t));
        // Every third band is accent whatever its parity, so colours repeat after six: accent,
        // second, base, accent, base, second.
        out.color = (band % 3 == 0) ? pal.accent : ((band & 1) ? pal.second : pal.base);
        if (Frac(t) < 0.08f) out.color = pal.dark;
        out.height = 0.45f + float(band % 3) * 0.07f;
        out.detail = Frac(t);
        break;
    }
    case PatternKind::Plaid: {
        float a = Frac(ru * sc * 1.2f), b = Frac(rv * sc * 1.2f);
        // Each direction has a full strap up to 0.3 and a half-strength edge up to 0.38. Straps
        // mix where they cross, and the thin accent lines near 0.7 are painted over both.
        float su = a < 0.3f ? 1.0f : (a < 0.38f ? 0.5f : 0.0f);
        float sv = b < 0.3f ? 1.0f : (b < 0.38f ? 0.5f : 0.0f);
        out.color = Mix(Mix(pal.base, pal.second, su * 0.6f), pal.dark, sv * 0.5f);
        if (std::fabs(a - 0.7f) < 0.02f || std::fabs(b - 0.7f) < 0.02f) out.color = pal.accent;
        out.height = 0.5f + (su + sv) * 0.06f;
        out.detail = su * sv;
        break;
    }
    case PatternKind::Count:
        break;
    }
    // A fine grain on every finish keeps flat areas from looking plastic.
    float grain = ValueNoise(u * 90, v * 90, s ^ 0x9e37u) - 0.5f;
    out.color = Scale(out.color, 1 + grain * 0.06f);
    out.height = Clamp01(out.height + grain * 0.04f);
    // Sheen is added in full to metal and by half to gloss. The clamp is needed: a Circuit node at
    // 0.9 with sheen 0.35 would reach 1.25.
    out.metal = Clamp01(out.metal + p.sheen);
    out.gloss = Clamp01(out.gloss + p.sheen * 0.5f);
    // Set last, so the result is opaque whatever the mixing and scaling did to alpha.
    out.color.a = 1;
    return out;
}

} // namespace baker
