/*
 * Draws case, box and gift icons as lists of flat-coloured vector parts. For a case or box, a hash
 * of the record's text picks a small hue shift, the shape variant and the noise, so its look
 * follows from the catalogue and no variant is stored. CaseParts or BoxParts builds the part list,
 * and PaintContainer fits it to the icon and paints it. A gift starts from the finished picture of
 * the item it grants, or from a plain parcel, and AddBow comes last because it paints over that
 * image.
 */
#include "Containers.h"

#include "Glyphs.h"
#include "Icons.h"
#include "Noise.h"
#include "Paint.h"

namespace baker {

// Name and id both go into the text the palette is derived from, so editing either can recolour
// everything drawn for the collection. An id without a record serves as the text itself, and an
// empty one is replaced by a fixed name.
Palette CollectionPalette(const Catalogue& c, const std::string& collectionId) {
    const CollectionRecord* k = c.Collection(collectionId);
    std::string name = k ? k->collectionName + " " + k->collectionId : collectionId;
    return PaletteForName(name.empty() ? std::string("Ironvale") : name);
}

namespace {

// Scales the glyph about its own origin, then moves that origin to (cx, cy). Glyphs span roughly
// -1 to 1, so size is about half the drawn width: with size 0.17 at (0.7, 0.35), the point (0, 1)
// lands on (0.7, 0.52).
Shape GlyphAt(Glyph g, float cx, float cy, float size) {
    return Transformed(GlyphShape(g), Affine{size, 0, 0, size, cx, cy});
}

// Containers are painted flat in their palette: body in the base colour, trim in the second, fittings metal,
// the emblem in the accent.
Shader ContainerShader(const Palette& pal, uint32_t seed) {
    // Captured by copy, because the returned lambda outlives this call and may outlive the
    // caller's palette.
    return [pal, seed](const Part& part, Vec2 m) {
        Surface s;
        float n = Fbm(m.x * 14, m.y * 14, seed, 3) - 0.5f;
        switch (part.role) {
        case Role::Body:
            // The share of the second colour is half the height, so the body shifts towards it
            // going up: none at y = 0, 0.37 at y = 0.74.
            s.color = Scale(Mix(pal.base, pal.second, Clamp01(m.y * 0.5f)), 1 + n * 0.12f);
            break;
        case Role::Accent:
            s.color = Scale(pal.second, 0.9f + n * 0.1f);
            break;
        case Role::Grip:
            s.color = Scale(Mix(pal.dark, pal.base, 0.25f), 1 + n * 0.1f);
            break;
        case Role::Lens:
            s.color = pal.accent;
            break;
        // Role::Metal has no case of its own and lands here, so fittings keep the same grey in
        // every palette.
        default:
            s.color = {0.32f, 0.33f, 0.36f, 1};
            break;
        }
        s.color.a = 1;
        return s;
    };
}

Image PaintContainer(const std::vector<Part>& parts, const Palette& pal, uint32_t seed) {
    Image img(kIconW, kIconH);
    Bounds b;
    for (const Part& p : parts) {
        Bounds pb = BoundsOf(p.shape);
        // The union of all part bounds is what gets fitted, so each variant fills the icon
        // whatever its proportions. The 12 pixel margin leaves room for the 2.5 pixel outline.
        b.x0 = std::min(b.x0, pb.x0), b.y0 = std::min(b.y0, pb.y0), b.x1 = std::max(b.x1, pb.x1),
        b.y1 = std::max(b.y1, pb.y1);
    }
    PaintStyle style;
    style.outlinePx = 2.5f;
    style.bevelPx = 6;
    PaintParts(img, parts, FitInto(b, 12, 12, kIconW - 24, kIconH - 24), ContainerShader(pal, seed), style);
    return img;
}

// Parts are listed back to front, so moving a push_back changes what covers what. Any style other
// than 0 or 1 gives the chest.
std::vector<Part> CaseParts(int style, Glyph glyph) {
    std::vector<Part> p;
    switch (style) {
    case 0: // hard case with a carry handle
        // The half ring is centred at y = 0.78, below the lid's top edge at 0.8, so the lid added
        // later hides its cut ends.
        p.push_back({"handle", Role::Metal, {ArcBand(0.7f, 0.78f, 0.11f, 0.17f, 0, kPi, 20)}});
        p.push_back({"body", Role::Body, {RoundRect(0.05f, 0.05f, 1.35f, 0.74f, 0.08f)}});
        p.push_back({"stripe", Role::Accent, {RectPoly(0.05f, 0.3f, 1.35f, 0.4f)}});
        p.push_back({"lid", Role::Grip, {RoundRect(0.02f, 0.62f, 1.38f, 0.8f, 0.07f)}});
        p.push_back({"latch", Role::Metal, {RoundRect(0.24f, 0.57f, 0.36f, 0.7f, 0.02f)}});
        p.push_back({"latch", Role::Metal, {RoundRect(1.04f, 0.57f, 1.16f, 0.7f, 0.02f)}});
        // The offsets put the plates flush with the body's corners: 1.23 + 0.12 = 1.35 is its
        // right edge and 0.62 + 0.12 = 0.74 its top.
        for (float x : {0.05f, 1.23f})
            for (float y : {0.05f, 0.62f})
                p.push_back({"corner", Role::Metal, {RoundRect(x, y, x + 0.12f, y + 0.12f, 0.04f)}});
        p.push_back({"emblem", Role::Lens, GlyphAt(glyph, 0.7f, 0.35f, 0.17f)});
        break;
    case 1: // crate with planks
        p.push_back(
            {"body", Role::Body, {Poly{{{0.05f, 0.05f}, {1.35f, 0.05f}, {1.3f, 0.78f}, {0.1f, 0.78f}}}}});
        for (float y : {0.28f, 0.53f})
            p.push_back({"plank", Role::Grip, {RectPoly(0.07f, y, 1.33f, y + 0.025f)}});
        p.push_back({"lid", Role::Accent, {RoundRect(0.04f, 0.76f, 1.36f, 0.9f, 0.03f)}});
        // Added after the planks to cover their ends, which do not follow the slanted sides of the
        // body.
        p.push_back({"brace", Role::Metal, {RectPoly(0.05f, 0.05f, 0.16f, 0.78f)}});
        p.push_back({"brace", Role::Metal, {RectPoly(1.24f, 0.05f, 1.35f, 0.78f)}});
        p.push_back({"emblem", Role::Lens, GlyphAt(glyph, 0.7f, 0.42f, 0.2f)});
        break;
    default: { // chest with a rounded lid and straps
        Poly lid;
        // Half an ellipse from (1.34, 0.58) over the top at (0.7, 0.88) to (0.06, 0.58). The body
        // reaches up to 0.6 and so overlaps its flat edge.
        for (int i = 0; i <= 24; ++i) {
            float a = kPi * float(i) / 24;
            lid.pts.push_back({0.7f + 0.64f * std::cos(a), 0.58f + 0.3f * std::sin(a)});
        }
        p.push_back({"lid", Role::Accent, {lid}});
        p.push_back({"body", Role::Body, {RoundRect(0.06f, 0.05f, 1.34f, 0.6f, 0.05f)}});
        for (float x : {0.28f, 1.04f})
            p.push_back({"strap", Role::Metal, {RectPoly(x, 0.05f, x + 0.08f, 0.86f)}});
        p.push_back(
            {"lock",
             Role::Metal,
             {RoundRect(0.6f, 0.42f, 0.8f, 0.66f, 0.03f), AsHole(Ellipse(0.7f, 0.55f, 0.025f, 0.035f, 12))}});
        p.push_back({"emblem", Role::Lens, GlyphAt(glyph, 0.7f, 0.25f, 0.13f)});
        break;
    }
    }
    return p;
}

std::vector<Part> BoxParts(int style, Glyph glyph) {
    std::vector<Part> p;
    if (style == 0) { // a sticker capsule with a window
        p.push_back({"body", Role::Body, {RoundRect(0.3f, 0.05f, 1.1f, 0.95f, 0.3f)}});
        p.push_back({"window", Role::Grip, {RoundRect(0.42f, 0.28f, 0.98f, 0.72f, 0.12f)}});
        p.push_back({"cap", Role::Accent, {RoundRect(0.28f, 0.8f, 1.12f, 0.97f, 0.1f)}});
        p.push_back({"cap", Role::Accent, {RoundRect(0.28f, 0.03f, 1.12f, 0.2f, 0.1f)}});
        p.push_back({"emblem", Role::Lens, GlyphAt(glyph, 0.7f, 0.5f, 0.17f)});
    } else { // a taped parcel with a label
        p.push_back({"body", Role::Body, {RectPoly(0.15f, 0.05f, 1.25f, 0.7f)}});
        p.push_back({"lid", Role::Accent, {RoundRect(0.1f, 0.66f, 1.3f, 0.86f, 0.03f)}});
        p.push_back({"tape", Role::Grip, {RectPoly(0.62f, 0.05f, 0.78f, 0.86f)}});
        p.push_back({"label", Role::Metal, {RoundRect(0.22f, 0.18f, 0.56f, 0.5f, 0.04f)}});
        // Centred on the label: 0.39 is midway between 0.22 and 0.56, and 0.34 midway between 0.18
        // and 0.5.
        p.push_back({"emblem", Role::Lens, GlyphAt(glyph, 0.39f, 0.34f, 0.12f)});
    }
    return p;
}

void AddBow(Image& img, Rgba ribbon) {
    std::vector<Part> parts;
    // Two ribbon tails, two rounded loops tilted outwards and a knot: a bow tied on the top corner.
    parts.push_back({"tail",
                     Role::Accent,
                     {Poly{{{-0.08f, 0}, {0.06f, 0}, {0.3f, -0.62f}, {0.16f, -0.7f}, {0.08f, -0.56f}}}}});
    parts.push_back({"tail",
                     Role::Accent,
                     {Poly{{{-0.06f, 0}, {0.08f, 0}, {-0.08f, -0.56f}, {-0.16f, -0.7f}, {-0.3f, -0.62f}}}}});
    // The side factor mirrors the points and also flips the tilt, so the two loops stay mirror
    // images.
    for (float side : {-1.0f, 1.0f}) {
        Affine tilt = RotateAbout(side * 0.45f, {0, 0});
        Poly loop;
        // Stops before i = 28, which would repeat the first point. At a quarter turn the point is
        // x = 0.26, y = 0.133; at half a turn x reaches its maximum of 0.52.
        for (int i = 0; i < 28; ++i) {
            float t = 2 * kPi * float(i) / 28;
            // A teardrop: narrow at the knot, round at the far end.
            float x = 0.26f * (1 - std::cos(t)),
                  y = 0.19f * std::sin(t) * (0.4f + 0.6f * (1 - std::cos(t)) / 2);
            loop.pts.push_back({side * (x + 0.04f), y + 0.02f});
        }
        parts.push_back({"loop", Role::Body, {Transformed(loop, tilt)}});
        parts.push_back(
            {"crease", Role::Accent, {Transformed(Ellipse(side * 0.3f, 0.02f, 0.1f, 0.035f, 16), tilt)}});
    }
    parts.push_back({"knot", Role::Accent, {RoundRect(-0.1f, -0.08f, 0.1f, 0.12f, 0.05f)}});
    Shader shader = [ribbon](const Part& part, Vec2) {
        Surface s;
        s.color = part.role == Role::Body ? ribbon : Scale(ribbon, 0.78f);
        s.color.a = 1;
        return s;
    };
    float size = float(img.h) * 0.36f;
    // Model y points up while pixel rows grow downwards, hence the negative scale. The knot is
    // placed from the top right corner: an image 100 pixels high gives size 36, so it sits about
    // 22 pixels from the right and 15 from the top.
    Affine place{size, 0, 0, -size, float(img.w) - size * 0.62f, size * 0.42f};
    PaintStyle style;
    style.bevelPx = 3;
    PaintParts(img, parts, place, shader, style);
}

} // namespace

Image CasePicture(const Catalogue& c, const CaseRecord& k) {
    // The separator keeps different id and name pairs from joining into the same text, such as "a"
    // + "bc" and "ab" + "c".
    uint32_t h = Hash32(k.caseId + "|" + k.caseName, 0xca5eu);
    // The shift runs from -0.04 to just under 0.04, which tells cases of one collection apart
    // while they stay close to its colours; a remainder of 75 gives 0.02.
    Palette pal = HueShifted(CollectionPalette(c, k.collectionId), (float(h % 100) / 100.0f - 0.5f) * 0.08f);
    const CollectionRecord* coll = c.Collection(k.collectionId);
    Glyph glyph = GlyphFor(coll ? coll->collectionName + " " + coll->collectionId : k.caseName);
    return PaintContainer(CaseParts(int(h % 3), glyph), pal, h);
}

Image BoxPicture(const Catalogue& c, const BoxRecord& b) {
    uint32_t h = Hash32(b.boxId + "|" + b.boxName, 0xb0c5u);
    Palette pal = HueShifted(CollectionPalette(c, b.collectionId), (float(h % 100) / 100.0f - 0.5f) * 0.08f);
    // The style comes from bit 5 because h % 100 already fixes the two lowest bits, so style is
    // not tied to hue.
    return PaintContainer(BoxParts(int((h >> 5) % 2), GlyphFor(b.boxName)), pal, h);
}

Image GiftPicture(const Catalogue& c, const GiftRecord& g) {
    const RarityRecord* tier = c.Tier(g.rarityId);
    Rgba ribbon = tier ? WithAlpha(tier->color, 1) : Rgba{0.85f, 0.2f, 0.25f, 1};
    Image img;
    // Only the lookup that matches itemType runs, so at most one of the three pointers is set. An
    // unknown type or an id that is not found leaves all three null and leads to the parcel.
    const WeaponRecord* w = g.itemType == 0 || g.itemType == 4 ? c.Weapon(g.itemId) : nullptr;
    const CaseRecord* k = g.itemType == 1 ? c.Case(g.itemId) : nullptr;
    const BoxRecord* b = g.itemType == 2 ? c.Box(g.itemId) : nullptr;
    if (w)
        img = ItemPicture(c, *w);
    else if (k)
        img = CasePicture(c, *k);
    else if (b)
        img = BoxPicture(c, *b);
    else {
        Palette pal = CollectionPalette(c, g.collectionId);
        std::vector<Part> parts;
        parts.push_back({"box", Role::Body, {RoundRect(0.2f, 0.05f, 1.2f, 0.7f, 0.04f)}});
        parts.push_back({"lid", Role::Accent, {RoundRect(0.14f, 0.66f, 1.26f, 0.86f, 0.04f)}});
        parts.push_back({"ribbon", Role::Lens, {RectPoly(0.63f, 0.05f, 0.77f, 0.86f)}});
        img = PaintContainer(parts, pal, Hash32(g.giftName));
    }
    AddBow(img, ribbon);
    return img;
}

} // namespace baker
