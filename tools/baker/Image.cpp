/*
 * Implements the pixel operations the painters share: blending, conversion to bytes, sampling,
 * distance fields and blurring. Images hold straight-alpha floats and masks hold one float per
 * pixel. Distances and blurs both work on one axis and then the other, which keeps their cost
 * linear in the pixel count.
 */
#include "Image.h"

#include <limits>

namespace baker {

// Pixels outside the image are ignored, so painters may draw past the border without clipping.
void Image::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    float sa = Clamp01(c.a * coverage);
    if (sa <= 0) return;
    Rgba& d = at(x, y);
    float oa = sa + d.a * (1 - sa);
    if (oa <= 1e-6f) {
        d = {};
        return;
    }
    // Colours are weighted by their alphas and divided by the result's alpha, because storage is
    // not premultiplied. White at half coverage over an empty pixel stays white with alpha 0.5;
    // over opaque black it becomes mid grey with alpha 1.
    d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
    d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
    d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
    d.a = oa;
}

std::vector<uint8_t> Image::ToRgba8() const {
    std::vector<uint8_t> out(px.size() * 4);
    // Adding 0.5 rounds to the nearest byte instead of truncating: 0.5 becomes 128.
    auto q = [](float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
    for (size_t i = 0; i < px.size(); ++i) {
        const Rgba& c = px[i];
        // A fully transparent pixel carries no colour, which keeps the files small and stable.
        if (q(c.a) == 0) continue;
        out[i * 4 + 0] = q(c.r);
        out[i * 4 + 1] = q(c.g);
        out[i * 4 + 2] = q(c.b);
        out[i * 4 + 3] = q(c.a);
    }
    return out;
}

// Whole coordinates fall on pixel values, so x = 2.25 takes three quarters of column 2 and one
// quarter of column 3. The mask must not be empty, since the clamps need w and h of at least 1.
float Mask::Sample(float x, float y) const {
    x = std::clamp(x, 0.0f, float(w - 1));
    y = std::clamp(y, 0.0f, float(h - 1));
    int x0 = int(x), y0 = int(y);
    int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    float fx = x - float(x0), fy = y - float(y0);
    float a = Mix(at(x0, y0), at(x1, y0), fx), b = Mix(at(x0, y1), at(x1, y1), fx);
    return Mix(a, b, fy);
}

namespace {

// One-dimensional squared distance transform of a sampled function (lower envelope of parabolas).
void Edt1d(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
    // Where the parabolas rooted at p and q meet; q must differ from p. With equal heights, roots
    // 0 and 4 meet at 2.
    auto cross = [&](int q, int p) {
        return ((f[q] + float(q) * float(q)) - (f[p] + float(p) * float(p))) / (2.0f * float(q - p));
    };
    // v lists the roots of the parabolas on the envelope, and parabola k is lowest between z[k]
    // and z[k + 1]. That is why z needs one entry more than v.
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<float>::infinity();
    z[1] = std::numeric_limits<float>::infinity();
    for (int q = 1; q < n; ++q) {
        float s = cross(q, v[size_t(k)]);
        // A new parabola that undercuts the last one before its range begins hides it entirely, so
        // that one is dropped. The loop stops at k = 0 because z[0] is minus infinity.
        while (s <= z[size_t(k)]) {
            --k;
            s = cross(q, v[size_t(k)]);
        }
        ++k;
        v[size_t(k)] = q;
        z[size_t(k)] = s;
        z[size_t(k) + 1] = std::numeric_limits<float>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[size_t(k) + 1] < float(q))
            ++k;
        float dq = float(q - v[size_t(k)]);
        d[q] = dq * dq + f[v[size_t(k)]];
    }
}

Mask Distance(const Mask& m, float threshold, bool toInside) {
    // Large but finite: with a true infinity, cross would subtract infinity from infinity and
    // yield NaN. If no pixel is a seed, the distances come out near 1e10.
    const float inf = 1e20f;
    Mask out(m.w, m.h);
    // Seeds are the pixels of the target set; every other pixel measures its distance to them.
    for (size_t i = 0; i < m.v.size(); ++i) {
        bool inside = m.v[i] >= threshold;
        out.v[i] = (inside == toInside) ? 0.0f : inf;
    }
    int n = std::max(m.w, m.h);
    const size_t len = static_cast<size_t>(n);
    std::vector<float> f(len), d(len);
    std::vector<int> v(len);
    std::vector<float> z(len + 1);
    // Columns first, leaving squared distances in place; the row pass adds the horizontal part and
    // takes the root. For a seed at (0, 0), pixel (0, 4) holds 16 after this pass, and (3, 4) then
    // gets the root of 9 + 16, which is 5.
    for (int x = 0; x < m.w; ++x) {
        for (int y = 0; y < m.h; ++y)
            f[size_t(y)] = out.at(x, y);
        Edt1d(f.data(), d.data(), m.h, v, z);
        for (int y = 0; y < m.h; ++y)
            out.at(x, y) = d[size_t(y)];
    }
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x)
            f[size_t(x)] = out.at(x, y);
        Edt1d(f.data(), d.data(), m.w, v, z);
        for (int x = 0; x < m.w; ++x)
            out.at(x, y) = std::sqrt(d[size_t(x)]);
    }
    return out;
}

} // namespace

Mask DistanceOutside(const Mask& coverage, float threshold) {
    return Distance(coverage, threshold, true);
}
Mask DistanceInside(const Mask& coverage, float threshold) {
    return Distance(coverage, threshold, false);
}

Mask BoxBlur(const Mask& m, int radius) {
    if (radius <= 0) return m;
    Mask tmp(m.w, m.h), out(m.w, m.h);
    float norm = 1.0f / float(2 * radius + 1);
    for (int y = 0; y < m.h; ++y) {
        float acc = 0;
        for (int i = -radius; i <= radius; ++i)
            acc += m.Clamped(i, y);
        for (int x = 0; x < m.w; ++x) {
            tmp.at(x, y) = acc * norm;
            // Slides the window to x + 1 by adding the pixel that enters and removing the one that
            // leaves, so the cost does not grow with the radius. Clamped repeats the border
            // pixels, which keeps the divisor valid at the edges.
            acc += m.Clamped(x + radius + 1, y) - m.Clamped(x - radius, y);
        }
    }
    for (int x = 0; x < m.w; ++x) {
        float acc = 0;
        for (int i = -radius; i <= radius; ++i)
            acc += tmp.Clamped(x, i);
        for (int y = 0; y < m.h; ++y) {
            out.at(x, y) = acc * norm;
            acc += tmp.Clamped(x, y + radius + 1) - tmp.Clamped(x, y - radius);
        }
    }
    return out;
}

Mask AlphaOf(const Image& img) {
    Mask m(img.w, img.h);
    for (size_t i = 0; i < img.px.size(); ++i)
        m.v[i] = img.px[i].a;
    return m;
}

void Composite(Image& under, const Image& over) {
    for (int y = 0; y < under.h && y < over.h; ++y)
        for (int x = 0; x < under.w && x < over.w; ++x)
            under.Blend(x, y, over.at(x, y));
}

} // namespace baker
