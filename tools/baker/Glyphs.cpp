/*
 * Chooses a symbol for a name and supplies its outline as polygons. GlyphFor looks for known words
 * in the name and otherwise hashes it, so every name gets some glyph; GlyphShape turns that value
 * into solid and hole polygons. The shapes share one frame, centred on the origin, y up and
 * roughly -1 to 1 across, and callers scale and place them on that assumption. The longer outlines
 * have their own helper functions.
 */
#include "Glyphs.h"

#include "Palette.h"

#include <algorithm>

namespace baker {

namespace {

struct Word {
    const char* word;
    Glyph glyph;
};

// Searched from top to bottom, so the order is a priority: a name with both "sea" and "fire" gets
// Flame, because "fire" is listed first, wherever the words stand in the name.
const Word kWords[] = {
    {"fox", Glyph::Fox},         {"kitsu", Glyph::Fox},         {"tails", Glyph::Fox},
    {"flame", Glyph::Flame},     {"fire", Glyph::Flame},        {"forge", Glyph::Flame},
    {"ember", Glyph::Flame},     {"molten", Glyph::Flame},      {"smelter", Glyph::Flame},
    {"skull", Glyph::Skull},     {"crow", Glyph::Skull},        {"crown", Glyph::Crown},
    {"cog", Glyph::Cog},         {"gear", Glyph::Cog},          {"rivet", Glyph::Cog},
    {"foundry", Glyph::Cog},     {"spark", Glyph::Bolt},        {"volt", Glyph::Bolt},
    {"static", Glyph::Bolt},     {"bolt", Glyph::Bolt},         {"anchor", Glyph::Anchor},
    {"gull", Glyph::Anchor},     {"lighthouse", Glyph::Anchor}, {"compass", Glyph::Star},
    {"wave", Glyph::Wave},       {"tide", Glyph::Wave},         {"sea", Glyph::Wave},
    {"shell", Glyph::Wave},      {"riptide", Glyph::Wave},      {"pool", Glyph::Wave},
    {"buoy", Glyph::Wave},       {"moon", Glyph::Crescent},     {"rabbit", Glyph::Crescent},
    {"dusk", Glyph::Crescent},   {"heart", Glyph::Heart},       {"anvil", Glyph::Heart},
    {"hammer", Glyph::Heart},    {"kitten", Glyph::Heart},      {"drop", Glyph::Drop},
    {"ink", Glyph::Drop},        {"kraken", Glyph::Drop},       {"pearl", Glyph::Drop},
    {"frost", Glyph::Snowflake}, {"snow", Glyph::Snowflake},    {"shard", Glyph::Crystal},
    {"crystal", Glyph::Crystal}, {"eye", Glyph::Eye},           {"nameless", Glyph::Eye},
    {"vault", Glyph::Eye},       {"reward", Glyph::Shield},     {"veteran", Glyph::Shield},
    {"badge", Glyph::Shield},    {"seal", Glyph::Shield},       {"star", Glyph::Star},
    {"crest", Glyph::Star},      {"festival", Glyph::Star},     {"gate", Glyph::Gem},
    {"lantern", Glyph::Gem},     {"petal", Glyph::Gem},         {"bell", Glyph::Gem},
};

// Wraps a literal point list as a solid polygon; the false is the hole flag, which AsHole sets
// where a cut-out is wanted.
Poly P(std::initializer_list<Vec2> pts) {
    return Poly{pts, false};
}

// Samples the well-known parametric heart curve. Its lowest point is y = -17, so dividing by 17
// and adding 0.1 puts the tip at -0.9, and x stays within about 0.94 on either side.
Poly Heart() {
    Poly p;
    for (int i = 0; i < 48; ++i) {
        float t = 2 * kPi * float(i) / 48;
        // A negative sine is fine here because the exponent is a whole number, and the result
        // keeps its sign, which gives the left half.
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        p.pts.push_back({x / 17.0f, y / 17.0f + 0.1f});
    }
    return p;
}

Poly Crescent() {
    // The part of a unit circle outside a second, offset circle: the long outer arc between the two
    // crossing points, then back along the second circle's arc inside the first.
    const float ox = 0.45f, oy = 0.25f, r2 = 0.8f;
    const float d = std::hypot(ox, oy), toward = std::atan2(oy, ox);
    // Law of cosines for the angle, seen from the unit circle's centre, between the line to the
    // second centre and a crossing point. With d about 0.515 the cosine is 0.607 and the angle
    // about 53 degrees. The clamp keeps acos defined if the constants are changed so that the
    // circles no longer cross.
    const float half = std::acos(std::clamp((1 - r2 * r2 + d * d) / (2 * d), -1.0f, 1.0f));
    Poly p;
    const int n = 40;
    for (int i = 0; i <= n; ++i) {
        // Starts at one crossing point and goes the long way round to the other, a sweep of about
        // 255 degrees.
        float a = toward + half + (2 * kPi - 2 * half) * float(i) / n;
        p.pts.push_back({std::cos(a), std::sin(a)});
    }
    Vec2 from = p.pts.back(), to = p.pts.front();
    float a0 = std::atan2(from.y - oy, from.x - ox), a1 = std::atan2(to.y - oy, to.x - ox);
    float sweep = a1 - a0;
    // Brings the sweep into the range above 0 and up to a full turn, so that its midpoint can be
    // tested below.
    while (sweep <= 0)
        sweep += 2 * kPi;
    // Of the two ways round the second circle, take the one that stays inside the first.
    float mid = a0 + sweep / 2;
    if (std::hypot(ox + r2 * std::cos(mid), oy + r2 * std::sin(mid)) > 1) sweep -= 2 * kPi;
    // Leaves out both ends, since the outer arc already holds the two crossing points.
    for (int i = 1; i < n; ++i) {
        float a = a0 + sweep * float(i) / n;
        p.pts.push_back({ox + r2 * std::cos(a), oy + r2 * std::sin(a)});
    }
    return p;
}

Shape Cog() {
    Poly outer;
    const int teeth = 8, steps = teeth * 4;
    for (int i = 0; i < steps; ++i) {
        float a = 2 * kPi * float(i) / steps;
        // Four steps make one tooth, two points at the tip radius and two at the root, so the
        // flanks lean slightly instead of running straight to the centre.
        float r = (i % 4 < 2) ? 1.0f : 0.76f;
        outer.pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return {outer, AsHole(Ellipse(0, 0, 0.34f, 0.34f, 28))};
}

Shape Snowflake() {
    Shape s;
    for (int i = 0; i < 6; ++i) {
        // Each arm is drawn once pointing up and turned by a multiple of 60 degrees.
        Affine rot = RotateAbout(float(i) * kPi / 3, {0, 0});
        s.push_back(Transformed(RectPoly(-0.09f, 0, 0.09f, 1.0f), rot));
        s.push_back(Transformed(P({{0, 0.55f}, {0.36f, 0.86f}, {0.3f, 0.94f}, {0, 0.7f}}), rot));
        // Mirror of the barb above, with its points listed in reverse so that both run the same
        // way round.
        s.push_back(Transformed(P({{0, 0.55f}, {0, 0.7f}, {-0.3f, 0.94f}, {-0.36f, 0.86f}}), rot));
    }
    // Covers the middle, where the six arms meet.
    s.push_back(RegularPolygon(0, 0, 0.24f, 6));
    return s;
}

Shape Anchor() {
    // Takes just the ring's first polygon and cuts the opening with a separate hole. The shank
    // ends at y = 0.6, between the ring's lower edge at 0.58 and the opening at 0.68, so it joins
    // the ring without showing through it.
    return {Ring(0, 0.78f, 0.2f, 0.1f, 24)[0],
            AsHole(Ellipse(0, 0.78f, 0.1f, 0.1f, 20)),
            RectPoly(-0.08f, -0.8f, 0.08f, 0.6f),
            RectPoly(-0.45f, 0.32f, 0.45f, 0.46f),
            ArcBand(0, -0.2f, 0.62f, 0.76f, kPi + 0.25f, 2 * kPi - 0.25f, 24),
            P({{-0.82f, -0.1f}, {-0.52f, -0.3f}, {-0.75f, -0.45f}}),
            P({{0.82f, -0.1f}, {0.75f, -0.45f}, {0.52f, -0.3f}})};
}

} // namespace

Glyph GlyphFor(std::string_view name) {
    for (const Word& w : kWords)
        if (ContainsWord(name, w.word)) return w.glyph;
    // Count has to stay the last enumerator, as the modulus relies on it to cover each glyph.
    // Adding a glyph changes the modulus and so can change the symbol of names that match no word.
    return static_cast<Glyph>(Hash32(name, 0x61f1u) % static_cast<uint32_t>(Glyph::Count));
}

// Holes are separate polygons placed after the solid they cut, so callers must transform and paint
// the whole Shape together.
Shape GlyphShape(Glyph g) {
    switch (g) {
    case Glyph::Star:
        return {Star(0, 0, 1.0f, 0.45f, 5)};
    case Glyph::Bolt:
        return {P({{0.25f, 1.0f},
                   {-0.55f, -0.1f},
                   {-0.05f, -0.1f},
                   {-0.3f, -1.0f},
                   {0.58f, 0.18f},
                   {0.06f, 0.18f}})};
    case Glyph::Flame:
        return {P({{0, 1.0f},
                   {0.22f, 0.5f},
                   {0.5f, 0.62f},
                   {0.62f, 0.0f},
                   {0.46f, -0.62f},
                   {0, -0.92f},
                   {-0.46f, -0.62f},
                   {-0.62f, 0.0f},
                   {-0.46f, 0.42f},
                   {-0.24f, 0.26f}}),
                AsHole(P({{0, 0.22f}, {0.22f, -0.25f}, {0, -0.66f}, {-0.22f, -0.25f}}))};
    case Glyph::Cog:
        return Cog();
    case Glyph::Crown:
        // The base strip ends at -0.55 and the crown starts at -0.45, which leaves a gap between
        // them.
        return {P({{-0.9f, -0.45f},
                   {0.9f, -0.45f},
                   {0.98f, 0.6f},
                   {0.5f, 0.12f},
                   {0, 0.8f},
                   {-0.5f, 0.12f},
                   {-0.98f, 0.6f}}),
                RoundRect(-0.92f, -0.78f, 0.92f, -0.55f, 0.08f)};
    case Glyph::Drop: {
        Poly p = P({{0, 1.0f}});
        // From the tip at (0, 1) the outline joins a circle of radius 0.62 around (0, -0.3) at 36
        // degrees and follows it clockwise for 252 degrees. The closing edge back to the tip forms
        // the left side.
        for (int i = 0; i <= 28; ++i) {
            float a = kPi * 0.2f - (kPi * 1.4f) * float(i) / 28;
            p.pts.push_back({0.62f * std::cos(a), -0.3f + 0.62f * std::sin(a)});
        }
        return {p};
    }
    case Glyph::Heart:
        return {Heart()};
    case Glyph::Crescent:
        return {Crescent()};
    case Glyph::Gem:
        return {P({{-0.85f, 0.3f}, {-0.42f, 0.78f}, {0.42f, 0.78f}, {0.85f, 0.3f}, {0, -0.92f}}),
                AsHole(P({{-0.42f, 0.3f}, {0.42f, 0.3f}, {0, -0.4f}}))};
    case Glyph::Eye: {
        Poly almond;
        for (int i = 0; i <= 20; ++i) {
            float t = float(i) / 20;
            almond.pts.push_back({-1 + 2 * t, 0.55f * std::sin(t * kPi)});
        }
        // The lower lid runs back from right to left and skips i = 20 and i = 0, the corners
        // already added by the upper lid.
        for (int i = 19; i >= 1; --i) {
            float t = float(i) / 20;
            almond.pts.push_back({-1 + 2 * t, -0.55f * std::sin(t * kPi)});
        }
        // The second ellipse is solid again inside the hole and forms the pupil.
        return {almond, AsHole(Ellipse(0, 0, 0.42f, 0.42f, 28)), Ellipse(0, 0, 0.2f, 0.2f, 20)};
    }
    case Glyph::Wave: {
        Shape s;
        for (int band = 0; band < 2; ++band) {
            Poly p;
            // The bands are centred on 0.35 and -0.35. Each is 0.28 thick, which leaves 0.42
            // between them at any x.
            float base = 0.35f - float(band) * 0.7f;
            for (int i = 0; i <= 24; ++i) {
                float x = -1 + 2 * float(i) / 24;
                p.pts.push_back({x, base + 0.22f * std::sin(x * kPi * 1.5f)});
            }
            // The lower edge is walked backwards so that the outline closes without crossing
            // itself.
            for (int i = 24; i >= 0; --i) {
                float x = -1 + 2 * float(i) / 24;
                p.pts.push_back({x, base - 0.28f + 0.22f * std::sin(x * kPi * 1.5f)});
            }
            s.push_back(p);
        }
        return s;
    }
    case Glyph::Fox:
        return {P({{-0.9f, 0.95f},
                   {-0.38f, 0.42f},
                   {0.38f, 0.42f},
                   {0.9f, 0.95f},
                   {0.78f, 0.05f},
                   {0.3f, -0.45f},
                   {0, -0.95f},
                   {-0.3f, -0.45f},
                   {-0.78f, 0.05f}}),
                AsHole(P({{-0.52f, 0.12f}, {-0.2f, 0.0f}, {-0.44f, -0.08f}})),
                AsHole(P({{0.52f, 0.12f}, {0.44f, -0.08f}, {0.2f, 0.0f}}))};
    case Glyph::Skull:
        return {Ellipse(0, 0.18f, 0.82f, 0.72f, 36), RoundRect(-0.45f, -0.9f, 0.45f, -0.3f, 0.12f),
                AsHole(Ellipse(-0.33f, 0.1f, 0.2f, 0.22f, 18)), AsHole(Ellipse(0.33f, 0.1f, 0.2f, 0.22f, 18)),
                AsHole(P({{0, -0.12f}, {0.1f, -0.32f}, {-0.1f, -0.32f}}))};
    case Glyph::Snowflake:
        return Snowflake();
    case Glyph::Anchor:
        return Anchor();
    case Glyph::Crystal:
        return {
            P({{0, 1.0f}, {0.38f, 0.55f}, {0.38f, -0.55f}, {0, -1.0f}, {-0.38f, -0.55f}, {-0.38f, 0.55f}}),
            P({{0.5f, 0.5f}, {0.7f, 0.25f}, {0.7f, -0.4f}, {0.5f, -0.62f}, {0.44f, -0.3f}, {0.44f, 0.2f}})};
    // Count and values outside the enum also end here, so the function returns a drawable shape
    // for any input.
    case Glyph::Shield:
    case Glyph::Count:
    default:
        return {P({{-0.8f, 0.9f}, {0.8f, 0.9f}, {0.8f, 0.15f}, {0, -0.95f}, {-0.8f, 0.15f}}),
                AsHole(Star(0, 0.12f, 0.42f, 0.18f, 5))};
    }
}

} // namespace baker
