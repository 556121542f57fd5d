#pragma once
// Seeded procedural noise: smooth value noise, fractal sums and cellular (Voronoi) distances.
#include <cstdint>

namespace baker {

float ValueNoise(float x, float y, uint32_t seed);                  // 0..1, smooth
float Fbm(float x, float y, uint32_t seed, int octaves = 4);        // 0..1
float Turbulence(float x, float y, uint32_t seed, int octaves = 4); // 0..1, creased

struct Cell {
    float d1 = 0, d2 = 0; // distance to the nearest and second nearest feature point
    uint32_t id = 0;      // identifies the nearest cell
};
Cell Voronoi(float x, float y, uint32_t seed);

} // namespace baker
