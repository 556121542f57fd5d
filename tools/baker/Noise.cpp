/*
 * Computes repeatable noise by hashing integer grid cells with a seed, so no state is kept between
 * calls. Fbm and Turbulence sum octaves of ValueNoise, while Voronoi scatters one point per cell.
 */
#include "Noise.h"

#include "Math.h"

#include <cmath>

namespace baker {

namespace {
// The shift leaves 24 bits, which a float holds exactly, so the result stays below 1.
float Lattice(int x, int y, uint32_t seed) {
    return float(HashInts(x, y, seed) >> 8) / float(1u << 24);
}
// Flat at both ends, so neighbouring cells join without a visible seam.
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}
} // namespace

float ValueNoise(float x, float y, uint32_t seed) {
    // Floor, unlike a cast, keeps negative inputs right: -0.25 falls in cell -1 at 0.75.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    float tx = Fade(x - fx), ty = Fade(y - fy);
    float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
    float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
    return Mix(Mix(a, b, tx), Mix(c, d, tx), ty);
}

float Fbm(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * ValueNoise(x, y, seed + uint32_t(i) * 101u);
        norm += amp;
        x = x * 2.03f + 17.1f;
        y = y * 2.03f - 9.7f;
        amp *= 0.5f;
    }
    // Four octaves weigh 0.9375 in total; dividing restores the full range. At least one octave is
    // needed.
    return sum / norm;
}

float Turbulence(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Folding at the middle value makes the creases.
        sum += amp * std::fabs(ValueNoise(x, y, seed + uint32_t(i) * 131u) * 2 - 1);
        norm += amp;
        x = x * 2.07f + 3.3f;
        y = y * 2.07f + 11.9f;
        amp *= 0.5f;
    }
    return sum / norm;
}

Cell Voronoi(float x, float y, uint32_t seed) {
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    Cell c{1e9f, 1e9f, 0};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            uint32_t h = HashInts(ix + dx, iy + dy, seed);
            // One hash supplies both offsets, 16 bits each.
            float px = float(ix + dx) + float(h & 0xffff) / 65535.0f;
            float py = float(iy + dy) + float(h >> 16) / 65535.0f;
            float d = std::hypot(px - x, py - y);
            if (d < c.d1) {
                c.d2 = c.d1;
                c.d1 = d;
                c.id = h;
            } else if (d < c.d2) {
                c.d2 = d;
            }
        }
    return c;
}

} // namespace baker
