/*
 * Computes the collection logos and backgrounds and the rarity glows and bands. The collection
 * pictures take their colours from CollectionPalette and their symbol from the same name text, so
 * logo and background match each other and the containers, while hashes of the collection id
 * choose the outline and the pattern. The logo is painted from vector parts; the other three are
 * filled pixel by pixel, the rarity ones from the tier colour alone.
 */
#include "Emblems.h"

#include "Containers.h"
#include "Glyphs.h"
#include "Noise.h"
#include "Paint.h"
#include "Pattern.h"

namespace baker {

namespace {

// Every outline is built around the origin and grows linearly with scale, which lets the logo nest
// smaller copies inside the plate. Kinds other than 0 to 2 give the octagon.
Shape EmblemOutline(int kind, float scale) {
    switch (kind) {
    case 0:
        return {Ellipse(0, 0, scale, scale, 64)};
    case 1:
        return {Poly{{{-0.82f * scale, 0.92f * scale},
                      {0.82f * scale, 0.92f * scale},
                      {0.82f * scale, 0.1f * scale},
                      {0, -scale},
                      {-0.82f * scale, 0.1f * scale}}}};
    case 2:
        return {RegularPolygon(0, 0, scale, 6, kPi / 6)};
    default:
        return {RegularPolygon(0, 0, scale, 8, kPi / 8)};
    }
}

std::string LogoName(const CollectionRecord& k) {
    return k.collectionName + " " + k.collectionId;
}

} // namespace

Image CollectionLogo(const Catalogue& c, const CollectionRecord& k) {
    const int size = 256;
    Image img(size, size);
    uint32_t h = Hash32(k.collectionId, 0x1060u);
    Palette pal = CollectionPalette(c, k.collectionId);
    int kind = int(h % 4);
    std::vector<Part> parts;
    parts.push_back({"plate", Role::Body, EmblemOutline(kind, 1.0f)});
    Shape rim = EmblemOutline(kind, 0.86f);
    Shape hole = EmblemOutline(kind, 0.76f);
    // Turning the 0.76 outline into a hole inside the 0.86 one leaves a rim that follows the
    // plate's own shape.
    for (Poly& p : hole)
        p.hole = true;
    Append(rim, hole);
    parts.push_back({"rim", Role::Accent, rim});
    parts.push_back({"glyph", Role::Lens,
                     Transformed(GlyphShape(GlyphFor(LogoName(k))), Affine{0.5f, 0, 0, 0.5f, 0, 0})});
    Shader shader = [pal](const Part& part, Vec2 m) {
        Surface s;
        if (part.role == Role::Body)
            s.color = Mix(pal.dark, pal.base, Clamp01(0.5f + m.y * 0.6f));
        else if (part.role == Role::Accent)
            s.color = pal.second;
        else
            s.color = pal.accent;
        s.color.a = 1;
        return s;
    };
    PaintStyle style;
    style.outlinePx = 3;
    style.bevelPx = 7;
    // Fits the fixed square from -1 to 1 instead of the parts' bounds, so all outlines share one
    // scale: 236 pixels over 2 units is 118 pixels per unit.
    PaintParts(img, parts, FitInto({-1, -1, 1, 1}, 10, 10, size - 20, size - 20), shader, style);
    return img;
}

Image CollectionBackground(const Catalogue& c, const CollectionRecord& k) {
    const int w = 540, h = 960;
    Image img(w, h);
    uint32_t seed = Hash32(k.collectionId, 0xb6u);
    Palette pal = CollectionPalette(c, k.collectionId);
    static const PatternKind kinds[] = {PatternKind::Hexes, PatternKind::Stripes, PatternKind::Dots,
                                        PatternKind::Waves, PatternKind::Circuit, PatternKind::Chevron,
                                        PatternKind::Cells, PatternKind::Scales};
    // The modulus must equal the number of entries in kinds.
    Pattern pattern = PatternOfKind(kinds[seed % 8], pal, seed);
    pattern.scale *= 0.6f;
    float gs = float(w) * 0.3f;
    // The mask is built in pixel coordinates, so y is flipped to keep the glyph upright. Its
    // origin lands at (270, 403) with a reach of about 162 pixels.
    Mask glyph = Fill(
        w, h, Transformed(GlyphShape(GlyphFor(LogoName(k))), Affine{gs, 0, 0, -gs, w / 2.0f, h * 0.42f}));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float u = float(x) / float(w), v = float(y) / float(h);
            Rgba top = Scale(pal.base, 0.55f), bottom = Scale(pal.dark, 0.9f);
            Rgba col = Mix(top, bottom, Smoothstep(0.0f, 1.0f, v));
            // The two factors roughly follow the 540 to 960 ratio, about 338 and 343 pixels per
            // pattern unit, so the pattern is not visibly stretched.
            Surface s = Evaluate(pattern, u * 1.6f, v * 2.8f);
            col = Mix(col, s.color, 0.12f);
            col = Mix(col, pal.accent, glyph.at(x, y) * 0.07f);
            float dx = u - 0.5f, dy = (v - 0.45f) * 0.8f;
            // Darkens towards the edges: the factor is 1.05 at the centre and about 0.74 in the
            // bottom corners.
            col = Scale(col, 1.05f - 0.7f * (dx * dx + dy * dy));
            col.a = 1;
            img.at(x, y) = col;
        }
    return img;
}

Image RarityGradient(const RarityRecord& r) {
    const int size = 128;
    Image img(size, size);
    Rgba c = WithAlpha(r.color, 1);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (float(x) + 0.5f) / size - 0.5f, dy = (float(y) + 0.5f) / size - 0.55f;
            float d = std::sqrt(dx * dx + dy * dy) * 2;
            // Opacity falls to zero at a distance of half the image. Halfway there, d = 0.5 gives
            // 0.38, which the second factor lowers further, most at the top.
            float a = std::pow(Clamp01(1 - d), 1.4f) * (0.7f + 0.3f * float(y) / size);
            if (a <= 0) continue;
            Rgba col = Mix(c, Rgba{1, 1, 1, 1}, 0.4f * std::pow(Clamp01(1 - d), 3.0f));
            img.at(x, y) = WithAlpha(col, Clamp01(a));
        }
    return img;
}

Image RarityBand(const RarityRecord& r) {
    const int w = 512, h = 96;
    Image img(w, h);
    Rgba c = WithAlpha(r.color, 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float u = (float(x) + 0.5f) / w, v = (float(y) + 0.5f) / h;
            // The second step has its edges swapped so that it falls towards the right end. Each
            // fade covers 0.18 of the width, about 92 pixels.
            float across = Smoothstep(0.0f, 0.18f, u) * Smoothstep(1.0f, 0.82f, u);
            float core = 1 - std::fabs(v - 0.5f) * 2;
            // Core is 1 on the middle line and 0 at the top and bottom, so full strength holds for
            // v between 0.225 and 0.775.
            float a = across * Smoothstep(0.0f, 0.45f, core) * 0.92f;
            if (a <= 0) continue;
            // Slanted lighter stripes, 3 pixels wide and repeating every 24, that move 0.6 pixels
            // left with each row down.
            float stripe = std::fmod(float(x) + float(y) * 0.6f, 24.0f) < 3 ? 0.12f : 0.0f;
            Rgba col = Mix(c, Rgba{1, 1, 1, 1}, 0.3f * Smoothstep(0.6f, 1.0f, core) + stripe);
            img.at(x, y) = WithAlpha(col, a);
        }
    return img;
}

} // namespace baker
