/*
 * Paints stickers and fragments from nothing but the catalogue record, with each random-looking
 * choice drawn from a hash, so a record gives the same picture on each bake. A sticker is built
 * pixel by pixel from distance masks around a badge outline and a glyph, layered from the dark cut
 * line up to the glossy face. A fragment is built as a list of vector parts, which are fitted to
 * the image and handed to the part painter with a shader. Both look up the rarity tier: for
 * stickers it only decides on foil, for fragments it sets the colour.
 */
#include "Badges.h"

#include "Glyphs.h"
#include "Icons.h"
#include "Noise.h"
#include "Paint.h"

namespace baker {

namespace {

// StickerPicture casts a hash modulo 6 to this type, so a new shape needs a larger modulus, and
// reordering the shapes changes existing stickers.
enum class BadgeShape { Circle, RoundSquare, Shield, Burst, Hexagon, Ticket };

// Outlines lie within -1 to 1 around the origin with y pointing up; StickerPicture scales them to
// pixels and flips y.
Shape BadgeOutline(BadgeShape s) {
    switch (s) {
    case BadgeShape::Circle:
        return {Ellipse(0, 0, 1, 1, 64)};
    case BadgeShape::RoundSquare:
        return {RoundRect(-0.9f, -0.9f, 0.9f, 0.9f, 0.28f, 8)};
    case BadgeShape::Shield:
        return {Poly{{{-0.85f, 0.95f},
                      {0.85f, 0.95f},
                      {0.85f, 0.15f},
                      {0.5f, -0.55f},
                      {0, -1.0f},
                      {-0.5f, -0.55f},
                      {-0.85f, 0.15f}}}};
    case BadgeShape::Burst:
        return {Star(0, 0, 1.0f, 0.84f, 14)};
    case BadgeShape::Hexagon:
        return {RegularPolygon(0, 0, 1.0f, 6, kPi / 6)};
    case BadgeShape::Ticket:
    default:
        return {RoundRect(-1.0f, -0.62f, 1.0f, 0.62f, 0.16f), AsHole(Ellipse(-1.0f, 0, 0.18f, 0.18f, 20)),
                AsHole(Ellipse(1.0f, 0, 0.18f, 0.18f, 20))};
    }
}

// Compares whole ids. The empty string, used when no tier is found, gives no foil.
bool IsFoilTier(const std::string& tier) {
    return tier == "EPIC" || tier == "LEGENDARY" || tier == "ARCANE" || tier == "CASE4";
}

} // namespace

Image StickerPicture(const Catalogue& c, const WeaponRecord& w, int width, int height) {
    Image img(width, height);
    std::string name = SkinName(w);
    // Only the skin name feeds the hash, so records sharing it, such as a StatTrak twin, get the
    // same badge, pattern and glyph.
    uint32_t h = Hash32(name, 0x57c3u);
    const RarityRecord* tierRec = c.TierOf(w);
    std::string tier = tierRec ? tierRec->chanceId : std::string();
    Palette pal = PaletteForName(name);
    static const PatternKind kinds[] = {PatternKind::Gradient, PatternKind::Dots,  PatternKind::Stripes,
                                        PatternKind::Hexes,    PatternKind::Waves, PatternKind::Chevron,
                                        PatternKind::Plaid,    PatternKind::Scales};
    Pattern back = PatternOfKind(kinds[h % 8], pal, h);
    back.scale *= 0.5f;

    float side = float(std::min(width, height));
    float half = side * 0.42f, border = side * 0.035f, line = std::max(1.2f, side / 128);
    float cx = float(width) / 2, cy = float(height) / 2;
    Affine toPx{half, 0, 0, -half, cx, cy};
    // The shape uses the hash from bit 4 up while the pattern uses the lowest three bits, so the
    // two vary separately.
    Mask shape = Fill(width, height, Transformed(BadgeOutline(static_cast<BadgeShape>((h >> 4) % 6)), toPx));
    Mask outside = DistanceOutside(shape);
    Mask inside = DistanceInside(shape);
    Glyph glyph = GlyphFor(name);
    float gs = half * 0.58f;
    Mask glyphMask = Fill(width, height, Transformed(GlyphShape(glyph), Affine{gs, 0, 0, -gs, cx, cy}));
    Mask glyphOut = DistanceOutside(glyphMask);
    // The accent is used only when its brightness is clearly apart from the base colour; otherwise
    // the glyph turns white to stay readable.
    Rgba glyphColor = std::fabs(Luma(pal.accent) - Luma(pal.base)) > 0.25f ? pal.accent : Rgba{1, 1, 1, 1};
    bool foil = IsFoilTier(tier);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float d = outside.at(x, y);
            // Takes the pixel's centre back to badge space, undoing toPx, with y up again.
            float fx = (float(x) + 0.5f - cx) / half, fy = (cy - float(y) - 0.5f) / half;
            // The dark cut line, then the white paper margin, then the printed face.
            float cut = Clamp01(border + line + 0.5f - d);
            if (cut <= 0) continue;
            img.Blend(x, y, {0.08f, 0.08f, 0.1f, 1}, cut);
            // Adding half a pixel softens each edge over one pixel. At side 512, a distance of 20
            // gives full cut line and no paper, while at 10 the paper covers the line.
            float paper = Clamp01(border + 0.5f - d);
            img.Blend(x, y, {0.97f, 0.97f, 0.95f, 1}, paper);
            float face = shape.at(x, y);
            if (face <= 0) continue;
            Surface s = Evaluate(back, fx * 0.5f + 0.5f, fy * 0.5f + 0.5f);
            Rgba col = s.color;
            float g = glyphMask.at(x, y), gOutline = Clamp01(line * 1.6f + 0.5f - glyphOut.at(x, y));
            // The dark band goes on before the glyph colour, which then covers its middle and
            // leaves only an outline.
            col = Mix(col, pal.dark, gOutline);
            col = Mix(col, glyphColor, g);
            if (foil) {
                float hue = (fx + fy) * 0.35f + Fbm(fx * 2, fy * 2, h, 3) * 0.6f;
                col = Mix(col, FromHsv(hue, 0.55f, 1.0f), 0.28f);
            }
            // A soft sheen towards the top and a darker rim make it read as a glossy print.
            float rim = 1 - Smoothstep(0.0f, side * 0.05f, inside.at(x, y));
            // The sheen runs from 0.92 at the bottom of the badge to 1.06 at the top, and the rim
            // takes off up to 18 percent at the very edge.
            col = Scale(col, (0.92f + 0.14f * Clamp01(fy * 0.5f + 0.5f)) * (1 - 0.18f * rim));
            col.a = 1;
            img.Blend(x, y, col, face);
        }
    return img;
}

Image FragmentPicture(const Catalogue& c, const WeaponRecord& w, int width, int height) {
    Image img(width, height);
    Rgba tier = TierColor(c, w);
    // The id is part of the seed, so fragments with the same name still differ. Adding or
    // reordering random draws below changes the existing pictures.
    Rng r(Hash32(w.weaponName + "#" + std::to_string(w.id), 0xf4a9u));
    std::vector<Part> parts;
    int shards = 3 + r.Int(0, 3);
    for (int i = 0; i < shards; ++i) {
        // The tallest shard stands in the middle; the others lean out from the same base.
        float t = shards == 1 ? 0.5f : float(i) / float(shards - 1);
        // With 5 shards t runs 0, 0.25, 0.5, 0.75, 1 and the middle one stands upright. With 4,
        // the tallest has t = 2/3 and leans a little.
        float lean = (t - 0.5f) * r.Range(1.0f, 1.4f);
        float len = (i == shards / 2 ? 0.95f : r.Range(0.5f, 0.75f));
        float wid = r.Range(0.14f, 0.22f);
        Affine place = Then(Translate((t - 0.5f) * 0.5f, 0), RotateAbout(-lean, {(t - 0.5f) * 0.5f, -0.8f}));
        Poly left{{{0, -0.8f + 2 * len}, {-wid, -0.8f + 1.6f * len}, {-wid, -0.8f + 0.2f * len}, {0, -0.8f}}};
        Poly right{{{0, -0.8f + 2 * len}, {0, -0.8f}, {wid, -0.8f + 0.2f * len}, {wid, -0.8f + 1.6f * len}}};
        // Each shard adds exactly two parts, which the rotation below counts on: with 5 shards the
        // middle pair sits at 4 and 5 and moves to the end.
        parts.push_back({"shard_light", Role::Body, {Transformed(left, place)}});
        parts.push_back({"shard_dark", Role::Accent, {Transformed(right, place)}});
    }
    // The middle shard is drawn last so it stands in front.
    std::rotate(parts.begin() + (shards / 2) * 2, parts.begin() + (shards / 2) * 2 + 2, parts.end());
    // Added after the rotation so that it is last in the list, behind the middle shard's pair.
    parts.push_back({"base", Role::Metal, {Ellipse(0, -0.82f, 0.55f, 0.08f, 32)}});
    Bounds b;
    for (const Part& p : parts) {
        Bounds pb = BoundsOf(p.shape);
        b.x0 = std::min(b.x0, pb.x0), b.y0 = std::min(b.y0, pb.y0), b.x1 = std::max(b.x1, pb.x1),
        b.y1 = std::max(b.y1, pb.y1);
    }
    // The margin comes from the height on all four sides and leaves room for the outline and the
    // glow.
    float m = float(height) * 0.12f;
    Affine fit = FitInto(b, m, m, float(width) - 2 * m, float(height) - 2 * m);
    Shader shader = [tier](const Part& part, Vec2 p) {
        Surface s;
        float glint = ValueNoise(p.x * 9, p.y * 9, 5) * 0.2f;
        if (part.role == Role::Body)
            s.color = Mix(tier, Rgba{1, 1, 1, 1}, 0.35f + glint);
        else if (part.role == Role::Accent)
            s.color = Scale(tier, 0.62f + glint);
        else
            s.color = {0.18f, 0.18f, 0.22f, 1};
        s.color.a = 1;
        return s;
    };
    PaintStyle style;
    style.outline = WithAlpha(Scale(tier, 0.25f), 1);
    style.bevelPx = 2;
    style.rimDarken = 0.25f;
    // The glow needs the mask of what was painted, so it can only follow the painting.
    Mask cover = PaintParts(img, parts, fit, shader, style);
    AddGlow(img, cover, tier, 12, 0.8f);
    return img;
}

} // namespace baker
