/*
 * Derives the texture maps of a record's material from one painted surface. BuildSurface fills a
 * square of texels with colour, height, metal, gloss and detail, either from a flat sticker or
 * fragment picture or by painting the silhouette into two islands. MaterialMaps then reads that
 * surface once for each requested kind. Height, normal and occlusion all go through HeightField,
 * so their edges agree, while the fine detail maps come from seeded noise instead.
 */
#include "Materials.h"

#include "Icons.h"
#include "Noise.h"
#include "Paint.h"

namespace baker {

// Names are compared exactly, so the spellings in the table are part of the record format and must
// not be tidied. When nothing matches, kind is left untouched.
bool MapKindOfField(const std::string& field, MapKind& kind) {
    static const std::pair<const char*, MapKind> fields[] = {{"albedo", MapKind::Albedo},
                                                             {"metalic", MapKind::Metallic},
                                                             {"normalMap", MapKind::Normal},
                                                             {"heightMap", MapKind::Height},
                                                             {"occlussin", MapKind::Occlusion},
                                                             {"detailMask", MapKind::DetailMask},
                                                             {"detailAlbedo", MapKind::DetailAlbedo},
                                                             {"detailNormal", MapKind::DetailNormal}};
    for (const auto& [name, k] : fields)
        if (field == name) {
            kind = k;
            return true;
        }
    return false;
}

namespace {

struct SurfaceMap {
    int size = 0;
    std::vector<Surface> texel;
    // Coverage tells how much of a texel is painted; bevel rises from 0 at a part's edge to 1
    // further in.
    Mask coverage, bevel;
    Image flat; // for records drawn as a flat picture (stickers, fragments): the picture itself
    Surface& at(int x, int y) { return texel[size_t(y) * size_t(size) + size_t(x)]; }
};

// The flat branch returns early and is the only one that fills m.flat; MaterialMaps tests that
// picture to tell the two cases apart.
SurfaceMap BuildSurface(const Catalogue& c, const WeaponRecord& w, int size) {
    SurfaceMap m;
    m.size = size;
    m.texel.assign(size_t(size) * size_t(size), Surface{});
    m.coverage = Mask(size, size);
    m.bevel = Mask(size, size);
    std::string family = Family(w);
    if (family == "sticker" || family == "fragment") {
        m.flat = ItemPicture(c, w, size, size);
        Mask alpha = AlphaOf(m.flat);
        Mask inside = DistanceInside(alpha);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                Surface& s = m.at(x, y);
                // The colour is made opaque here because the cut-out shape is kept apart, in
                // coverage and in detail.
                s.color = WithAlpha(m.flat.at(x, y), 1);
                s.height = 0.5f;
                s.gloss = 0.55f;
                s.detail = alpha.at(x, y);
                m.coverage.at(x, y) = alpha.at(x, y);
                // The edge rounds off over 6 px: a texel 3 px inside the picture gets 0.5, and
                // from 6 px on it is flat at 1.
                m.bevel.at(x, y) = Smoothstep(0.0f, 6.0f, inside.at(x, y));
            }
        return m;
    }
    Silhouette sil = SilhouetteFor(w);
    Pattern pattern = PatternFor(c, w);
    Shader shader = WeaponShader(pattern);
    // Texels between the islands carry the skin's base colour, so filtering at island edges stays in tone.
    Surface background;
    background.color = Mix(pattern.palette.base, pattern.palette.dark, 0.5f);
    background.height = 0;
    std::fill(m.texel.begin(), m.texel.end(), background);
    // Both islands show the same parts through the same shader, each with its own placement.
    // ModelBake asks UvIsland for the same layout at its own texture size, so a change of layout
    // has to reach both.
    for (int island = 0; island < 2; ++island) {
        Affine toTex = UvIsland(sil, size, size, island);
        // The shader works in silhouette coordinates, so each texel is mapped back; the pattern
        // then stays fixed to the model wherever the island lies.
        Affine toModel = Inverse(toTex);
        for (const Part& part : sil.parts) {
            Shape shape = Transformed(part.shape, toTex);
            Bounds b = BoundsOf(shape);
            if (b.Empty()) continue;
            // The part is painted in a crop padded by about two texels and clipped to the texture.
            // A range from 10.6 to 20.2 gives columns 8 to 22. The padding leaves uncovered texels
            // round the shape, from which DistanceInside measures.
            int x0 = std::max(0, int(b.x0) - 2), x1 = std::min(size, int(b.x1) + 3);
            int y0 = std::max(0, int(b.y0) - 2), y1 = std::min(size, int(b.y1) + 3);
            if (x1 <= x0 || y1 <= y0) continue;
            // The shape is moved so the crop's corner becomes the origin, which is why cov and
            // inside are read at x - x0 and y - y0 below.
            Mask cov = Fill(x1 - x0, y1 - y0, Transformed(shape, Translate(-float(x0), -float(y0))));
            Mask inside = DistanceInside(cov);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    float k = cov.at(x - x0, y - y0);
                    if (k <= 0) continue;
                    Surface s = shader(part, toModel({float(x) + 0.5f, float(y) + 0.5f}));
                    Surface& d = m.at(x, y);
                    // Mixing by coverage lets later parts cover earlier ones in drawing order,
                    // with soft edges in every channel.
                    d.color = Mix(d.color, s.color, k);
                    d.height = Mix(d.height, s.height, k);
                    d.metal = Mix(d.metal, s.metal, k);
                    d.gloss = Mix(d.gloss, s.gloss, k);
                    d.detail = Mix(d.detail, s.detail, k);
                    // Each part replaces the bevel beneath it with its own, 3 px deep, so a detail
                    // lying in the middle of a larger part still shows an edge in the height map.
                    m.bevel.at(x, y) =
                        Mix(m.bevel.at(x, y), Smoothstep(0.0f, 3.0f, inside.at(x - x0, y - y0)), k);
                    // Taking the maximum keeps a part's soft edge from lowering the coverage of a
                    // solid part under it.
                    m.coverage.at(x, y) = std::max(m.coverage.at(x, y), k);
                }
        }
    }
    return m;
}

// Edges count for more than painted relief. Inside a flat picture, height 0.5 and bevel 1 give
// 0.175 + 0.65 = 0.825, falling to 0.175 where the bevel reaches 0.
Mask HeightField(SurfaceMap& m) {
    Mask h(m.size, m.size);
    for (int y = 0; y < m.size; ++y)
        for (int x = 0; x < m.size; ++x)
            h.at(x, y) = Clamp01(0.35f * m.at(x, y).height + 0.65f * m.bevel.at(x, y));
    return h;
}

// Takes slopes from the neighbours on either side and packs the unit normal into 0..1. Level
// ground gives (0.5, 0.5, 1). With strength 3, a rise of 0.2 to the right makes dx 0.6, so red
// drops to about 0.24 and blue to about 0.93.
Image NormalFrom(const Mask& h, float strength) {
    Image img(h.w, h.h);
    for (int y = 0; y < h.h; ++y)
        for (int x = 0; x < h.w; ++x) {
            // Rows run downwards in the picture while the normal's green points up the texture.
            float dx = (h.Clamped(x + 1, y) - h.Clamped(x - 1, y)) * strength;
            float dy = (h.Clamped(x, y - 1) - h.Clamped(x, y + 1)) * strength;
            float len = std::sqrt(dx * dx + dy * dy + 1);
            img.at(x, y) = {(-dx / len) * 0.5f + 0.5f, (-dy / len) * 0.5f + 0.5f, (1 / len) * 0.5f + 0.5f, 1};
        }
    return img;
}

Mask DetailGrain(int size, uint32_t seed) {
    Mask g(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float fx = float(x) / float(size), fy = float(y) / float(size);
            // The noise coordinate runs 30 times faster down than across, which stretches the
            // grain into long horizontal streaks.
            float brushed = ValueNoise(fx * 6, fy * 180, seed);
            float scratch = Turbulence(fx * 24 + fy * 6, fy * 3, seed + 5, 3);
            // Streaks vary gently about 0.5, the neutral value of the detail albedo. Scratches
            // darken by up to 0.3, and only where the turbulence falls below 0.1.
            g.at(x, y) =
                Clamp01(0.5f + (brushed - 0.5f) * 0.35f - Smoothstep(0.9f, 1.0f, 1 - scratch) * 0.3f);
        }
    return g;
}

Image Grey(const Mask& m) {
    Image img(m.w, m.h);
    for (size_t i = 0; i < m.v.size(); ++i)
        img.px[i] = {m.v[i], m.v[i], m.v[i], 1};
    return img;
}

} // namespace

std::vector<Image> MaterialMaps(const Catalogue& c, const WeaponRecord& w, const std::vector<MapKind>& kinds,
                                int size) {
    SurfaceMap m = BuildSurface(c, w, size);
    // Seeding from the skin's name gives records with the same skin the same grain, and repeated
    // bakes the same picture.
    uint32_t seed = Hash32(SkinName(w), 0xde7au);
    Pattern pattern = PatternFor(c, w);
    std::vector<Image> out;
    for (MapKind kind : kinds) {
        Image img(size, size);
        switch (kind) {
        case MapKind::Albedo:
            if (!m.flat.px.empty())
                img = m.flat; // a decal keeps its cut-out edge
            else
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x)
                        img.at(x, y) = WithAlpha(m.at(x, y).color, 1);
            break;
        case MapKind::Metallic:
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const Surface& s = m.at(x, y);
                    // Metal goes into the colour channels and gloss into alpha, held at 0.15 or
                    // more.
                    img.at(x, y) = {s.metal, s.metal, s.metal, std::max(0.15f, s.gloss)};
                }
            break;
        case MapKind::Normal:
            img = NormalFrom(HeightField(m), 3.0f);
            break;
        case MapKind::Height:
            img = Grey(HeightField(m));
            break;
        case MapKind::Occlusion: {
            Mask h = HeightField(m);
            Mask blur = BoxBlur(h, 5);
            Mask ao(size, size);
            // A texel is darkened by how far it lies below the average of the 11 by 11 texels
            // around it; higher ones are left alone. Lying 0.2 lower gives 1 - 0.44 = 0.56.
            // Uncovered texels are dimmed by a further fifth.
            for (size_t i = 0; i < ao.v.size(); ++i)
                ao.v[i] =
                    Clamp01(1 - std::max(0.0f, blur.v[i] - h.v[i]) * 2.2f) * (0.8f + 0.2f * m.coverage.v[i]);
            img = Grey(ao);
            break;
        }
        case MapKind::DetailMask: {
            Mask mask(size, size);
            float peak = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    // Detail below 0.35 is dropped and above 0.75 counts in full; 0.55 gives half.
                    // Multiplying by coverage keeps the mask off the background.
                    float v = Smoothstep(0.35f, 0.75f, m.at(x, y).detail) * m.coverage.at(x, y);
                    mask.at(x, y) = v;
                    peak = std::max(peak, v);
                }
            // A finish without a distinct feature gets its detail over the whole surface.
            if (peak <= 0) mask = m.coverage;
            for (size_t i = 0; i < mask.v.size(); ++i)
                img.px[i] = {mask.v[i], mask.v[i], mask.v[i], mask.v[i]};
            break;
        }
        case MapKind::DetailAlbedo: {
            Mask g = DetailGrain(size, seed);
            Rgba tint = Mix(Rgba{0.5f, 0.5f, 0.5f, 1}, pattern.palette.accent, 0.12f);
            // Doubling makes a grain of 0.5 leave the tint as it is, with lighter and darker grain
            // moving it either way.
            for (size_t i = 0; i < g.v.size(); ++i)
                img.px[i] = WithAlpha(Scale(tint, g.v[i] * 2), 1);
            break;
        }
        case MapKind::DetailNormal:
            // The same size and seed as in the detail albedo reproduce the same grain, so bumps
            // and shading coincide.
            img = NormalFrom(DetailGrain(size, seed), 2.0f);
            break;
        }
        out.push_back(std::move(img));
    }
    return out;
}

} // namespace baker
