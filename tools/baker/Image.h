#pragma once
// Pictures and coverage masks, with the few whole-image operations the painters need.
#include "Math.h"

#include <cstdint>
#include <vector>

namespace baker {

struct Image {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    Image() = default;
    Image(int width, int height, Rgba fill = {})
        : w(width), h(height), px(size_t(width) * size_t(height), fill) {}
    Rgba& at(int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
    const Rgba& at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
    // Source-over blend of a straight-alpha colour, weighted by a coverage.
    void Blend(int x, int y, Rgba c, float coverage = 1);
    std::vector<uint8_t> ToRgba8() const;
};

// One float per pixel: coverage, height, distance, whatever the painter keeps.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> v;
    Mask() = default;
    Mask(int width, int height, float fill = 0)
        : w(width), h(height), v(size_t(width) * size_t(height), fill) {}
    float& at(int x, int y) { return v[size_t(y) * size_t(w) + size_t(x)]; }
    float at(int x, int y) const { return v[size_t(y) * size_t(w) + size_t(x)]; }
    float Clamped(int x, int y) const { return at(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)); }
    float Sample(float x, float y) const; // bilinear, clamped at the border
};

// Euclidean distance (pixels) from each pixel to the nearest pixel where inside(mask) differs; 0 on the set.
Mask DistanceOutside(const Mask& coverage, float threshold = 0.5f);
Mask DistanceInside(const Mask& coverage, float threshold = 0.5f);
Mask BoxBlur(const Mask& m, int radius);
Mask AlphaOf(const Image& img);

// Draws `over` on top of `under` (same size), source-over.
void Composite(Image& under, const Image& over);

} // namespace baker
