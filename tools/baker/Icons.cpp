/*
 * Turns weapon records into finished pictures. The record's family picks the painter: stickers and
 * fragments go to their own, everything else becomes a silhouette painted with the skin's pattern.
 * The preview and rank pictures build on that item picture, adding a glow or a medallion in the
 * tier's colour.
 */
#include "Icons.h"

#include "Badges.h"
#include "Paint.h"

namespace baker {

Silhouette SilhouetteFor(const WeaponRecord& w) {
    std::string family = Family(w);
    // Charms share one pendant family and are told apart by their names ("Brass Bell", "Copper Key").
    if (family == "charm") return MakeSilhouette("charm", w.weaponName.empty() ? ModelName(w) : w.weaponName);
    return MakeSilhouette(family, ModelName(w));
}

Pattern PatternFor(const Catalogue& c, const WeaponRecord& w) {
    const RarityRecord* tier = c.TierOf(w);
    return PatternForSkin(SkinName(w), tier ? tier->chanceId : std::string());
}

// A record without a tier gets neutral grey. Alpha is forced to 1, so callers can mix and scale
// the colour without carrying the tier's own alpha along.
Rgba TierColor(const Catalogue& c, const WeaponRecord& w) {
    const RarityRecord* tier = c.TierOf(w);
    return tier ? WithAlpha(tier->color, 1) : Rgba{0.7f, 0.7f, 0.7f, 1};
}

namespace {

Image SilhouettePicture(const Catalogue& c, const WeaponRecord& w, int width, int height, float margin,
                        float tilt) {
    Image img(width, height);
    Silhouette s = SilhouetteFor(w);
    Affine fit = FitInto(s.bounds(), margin, margin, float(width) - 2 * margin, float(height) - 2 * margin);
    // The tilt turns the already fitted shape about the picture's centre, so the margin must leave
    // room for the corners that swing outwards.
    if (tilt != 0) fit = Then(fit, RotateAbout(tilt, {float(width) / 2, float(height) / 2}));
    PaintStyle style;
    // Line widths follow the picture's width: 256 gives a 2 px outline and a 4 px bevel. The
    // floors take over below 192 and 160 px.
    style.outlinePx = std::max(1.5f, float(width) / 128);
    style.bevelPx = std::max(2.5f, float(width) / 64);
    PaintParts(img, s.parts, fit, WeaponShader(PatternFor(c, w)), style);
    return img;
}

} // namespace

Image ItemPicture(const Catalogue& c, const WeaponRecord& w, int width, int height) {
    std::string family = Family(w);
    if (family == "sticker") return StickerPicture(c, w, width, height);
    if (family == "fragment") return FragmentPicture(c, w, width, height);
    float margin = family == "charm" ? float(height) * 0.06f : float(width) * 0.04f;
    return SilhouettePicture(c, w, width, height, margin, 0);
}

Image PreviewPicture(const Catalogue& c, const WeaponRecord& w) {
    std::string family = Family(w);
    Image img = (family == "sticker" || family == "fragment" || family == "charm")
                    ? ItemPicture(c, w, kIconW, kIconH)
                    : SilhouettePicture(c, w, kIconW, kIconH, 22, -0.1f);
    AddGlow(img, AlphaOf(img), TierColor(c, w), 14, 0.9f);
    return img;
}

Image RankPicture(const Catalogue& c, const WeaponRecord& w) {
    const int size = 256;
    Image img(size, size);
    Rgba tier = TierColor(c, w);
    const float cx = size / 2.0f, cy = size / 2.0f, radius = size * 0.47f;
    Mask disc = Fill(size, size, {Ellipse(cx, cy, radius, radius, 64)});
    Mask rim = Fill(size, size, Ring(cx, cy, radius, radius * 0.9f, 64));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) / radius;
            // d runs from 0 at the centre to 1 at the disc's edge, so the tier colour at 55%
            // darkens outwards to near black.
            Rgba inner = Mix(Scale(tier, 0.55f), Rgba{0.05f, 0.05f, 0.08f, 1}, Clamp01(d));
            img.Blend(x, y, inner, disc.at(x, y));
            img.Blend(x, y, Mix(tier, Rgba{1, 1, 1, 1}, 0.25f * (1 - float(y) / size)), rim.at(x, y));
        }
    // 80% by 60% of 256 gives 204 by 153, close to the 4:3 of the icons, centred at offset (26,
    // 51).
    Image item = ItemPicture(c, w, int(size * 0.8f), int(size * 0.6f));
    int ox = (size - item.w) / 2, oy = (size - item.h) / 2;
    for (int y = 0; y < item.h; ++y)
        for (int x = 0; x < item.w; ++x)
            img.Blend(ox + x, oy + y, item.at(x, y));
    return img;
}

} // namespace baker
