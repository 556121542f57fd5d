/*
 * Shades silhouette parts pixel by pixel and composites them into an image. PaintParts maps each
 * covered pixel back to model space, asks the shader for its surface and lights it using a bevel
 * derived from the part's own coverage. WeaponShader supplies such a shader by wrapping
 * WeaponFinish, which adapts one pattern to each role. The mask PaintParts returns can be passed
 * on to AddGlow.
 */
#include "Paint.h"

#include "Noise.h"

namespace baker {

// Starts from the pattern at this point and lets the role override parts of it; Body keeps it
// unchanged.
Surface WeaponFinish(const Pattern& p, Role role, Vec2 m) {
    Surface s = Evaluate(p, m.x, m.y);
    const Rgba gunmetal{0.2f, 0.21f, 0.23f, 1};
    switch (role) {
    case Role::Body:
        break;
    case Role::Grip: {
        // The noise adds 0 to 0.15, so the grip's brightness varies between 0.85 and 1.
        float stipple = ValueNoise(m.x * 220, m.y * 220, p.seed + 77) * 0.15f;
        s.color = Scale(Mix(s.color, p.palette.dark, 0.45f), 0.85f + stipple);
        s.metal = 0;
        s.gloss = 0.15f;
        break;
    }
    case Role::Metal:
        s.color = Mix(gunmetal, p.palette.dark, 0.2f);
        s.metal = 0.9f;
        s.gloss = 0.6f;
        s.height = 0.5f;
        break;
    case Role::Accent: {
        // Samples the pattern elsewhere and at another scale, so an accent stands out from the
        // body beside it. Metal and gloss stay those of the first sample.
        Surface other = Evaluate(p, m.x * 1.7f + 3.1f, m.y * 1.7f - 1.3f);
        s.color = Mix(other.color, p.palette.second, 0.35f);
        s.height = other.height;
        break;
    }
    case Role::Lens:
        s.color = Mix(Rgba{0.18f, 0.42f, 0.58f, 1}, p.palette.accent, 0.25f);
        s.metal = 0.1f;
        s.gloss = 1;
        s.height = 0.6f;
        break;
    case Role::Blade:
        s.color = Mix(Rgba{0.7f, 0.72f, 0.76f, 1}, s.color, 0.72f);
        s.metal = std::max(s.metal, 0.75f);
        s.gloss = 0.8f;
        break;
    case Role::Edge:
        s.color = {0.9f, 0.92f, 0.95f, 1};
        s.metal = 1;
        s.gloss = 0.95f;
        s.height = 0.45f;
        break;
    }
    return s;
}

Shader WeaponShader(const Pattern& pattern) {
    // The pattern is captured by value, so the shader may outlive the argument.
    return [pattern](const Part& part, Vec2 m) { return WeaponFinish(pattern, part.role, m); };
}

Mask PaintParts(Image& img, const std::vector<Part>& parts, const Affine& toPixels, const Shader& shader,
                const PaintStyle& style) {
    const int w = img.w, h = img.h;
    Affine toModel = Inverse(toPixels);
    // Parts gather on their own layer because the outline needs the coverage of all of them, yet
    // has to lie beneath them.
    Image layer(w, h);
    Mask total(w, h);
    // The light comes from the top left and a little in front (pixel y points down).
    const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
    for (const Part& part : parts) {
        Shape shape = Transformed(part.shape, toPixels);
        Bounds b = BoundsOf(shape);
        if (b.Empty()) continue;
        // Work in the part's own rectangle (with a clear border): its bevel only depends on pixels there.
        int x0 = std::max(0, int(b.x0) - 2), x1 = std::min(w, int(b.x1) + 3);
        int y0 = std::max(0, int(b.y0) - 2), y1 = std::min(h, int(b.y1) + 3);
        if (x1 <= x0 || y1 <= y0) continue;
        int rw = x1 - x0, rh = y1 - y0;
        Mask cov = Fill(rw, rh, Transformed(shape, Translate(-float(x0), -float(y0))));
        Mask inside = DistanceInside(cov);
        // A height profile rising from the part's edge to a plateau bevelPx inside. The slopes
        // below ask for column -1 when rx is 0, hence Clamped.
        auto bevel = [&](int x, int y) { return Smoothstep(0.0f, style.bevelPx, inside.Clamped(x, y)); };
        for (int ry = 0; ry < rh; ++ry)
            for (int rx = 0; rx < rw; ++rx) {
                float c = cov.at(rx, ry);
                if (c <= 0) continue;
                int x = rx + x0, y = ry + y0;
                Vec2 m = toModel({float(x) + 0.5f, float(y) + 0.5f});
                Surface s = shader(part, m);
                float nx = -(bevel(rx + 1, ry) - bevel(rx - 1, ry)) * 1.6f;
                float ny = -(bevel(rx, ry + 1) - bevel(rx, ry - 1)) * 1.6f;
                float len = std::sqrt(nx * nx + ny * ny + 1);
                float lambert = std::max(0.0f, (nx * lx + ny * ly + lz) / len);
                // On the plateau the normal faces the viewer, so lambert is 0.66 and shade about
                // 0.91. Slopes facing the light get brighter, those facing away fall towards 0.5.
                float shade = 0.5f + 0.62f * lambert;
                float rim = 1 - Smoothstep(0.0f, 1.3f, inside.at(rx, ry));
                Rgba col = Scale(s.color, shade * (1 - style.rimDarken * rim));
                // The high power confines the highlight to slopes facing the light; on the plateau
                // 0.66 to the 24th is practically nothing.
                float highlight = std::pow(lambert, 24.0f) * (0.15f + 0.6f * s.metal) * s.gloss;
                col = Mix(col, Rgba{1, 1, 1, 1}, Clamp01(highlight));
                col.a = 1;
                layer.Blend(x, y, col, c);
                // The maximum keeps overlapping parts from adding up beyond full coverage.
                total.at(x, y) = std::max(total.at(x, y), c);
            }
    }
    if (style.outlinePx > 0) {
        Mask outside = DistanceOutside(total);
        Image outline(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // With outlinePx at 2 the outline is solid up to 1.5 pixels away, half strength at
                // 2 and gone at 2.5.
                float a = Clamp01(style.outlinePx + 0.5f - outside.at(x, y));
                if (a > 0) outline.at(x, y) = WithAlpha(style.outline, a * style.outline.a);
            }
        Composite(img, outline);
    }
    Composite(img, layer);
    return total;
}

void AddGlow(Image& img, const Mask& coverage, Rgba color, float radiusPx, float strength) {
    // Two box passes give a softer falloff than one. The coverage must be as large as the image,
    // whose coordinates index it below.
    Mask blur = BoxBlur(BoxBlur(coverage, int(radiusPx / 2)), int(radiusPx / 2));
    Image glow(img.w, img.h);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            float a = Clamp01(blur.at(x, y) * strength);
            if (a > 0) glow.at(x, y) = WithAlpha(color, a);
        }
    // The picture is laid over the glow, which then replaces it, so the glow shows only where the
    // picture is not opaque.
    Composite(glow, img);
    img = std::move(glow);
}

} // namespace baker
