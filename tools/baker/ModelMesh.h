#pragma once
// Solid models from side-view silhouettes: every part of a silhouette is extruded to its own thickness,
// with a bevel round both faces, and UV-mapped onto the two texture islands of its skin (the left side on
// island 0, seen from +z; the right side on island 1, seen from -z).
#include "Silhouette.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace baker {

struct MeshData {
    std::vector<std::array<float, 3>> positions, normals;
    std::vector<std::array<float, 2>> uvs;
    std::vector<uint32_t> indices;
};

// Silhouette space to model space: x' = (x - origin.x) * scale, y' = (y - origin.y) * scale.
struct ModelFrame {
    Vec2 origin;
    float scale = 1;
    Vec2 ToModel(Vec2 p) const { return {(p.x - origin.x) * scale, (p.y - origin.y) * scale}; }
};

// Triangles (index triples into the loops' points, in order: outer first, then each hole) covering the
// outer loop minus its holes; the outer runs counter-clockwise and holes clockwise.
std::vector<uint32_t> Triangulate(const std::vector<Vec2>& outer,
                                  const std::vector<std::vector<Vec2>>& holes);

// One loop moved inwards (to the left of its direction) by `distance`, corners mitred within a limit.
std::vector<Vec2> Inset(const std::vector<Vec2>& loop, float distance);

// Extrudes one outer loop with its holes (model space) between z = -thickness/2 and +thickness/2.
// `uv0` and `uv1` map a model-space point to its texture coordinates on island 0 and island 1.
struct Extrusion {
    float thickness = 0.05f;
    float bevel = 0.004f;
    float zCentre = 0;
};
void Extrude(MeshData& mesh, std::vector<Vec2> outer, std::vector<std::vector<Vec2>> holes,
             const Extrusion& e, const Affine& uv0, const Affine& uv1);

// Appends a box (centre, size) whose front face (+z) shows the whole texture.
void AddBox(MeshData& mesh, std::array<float, 3> centre, std::array<float, 3> size);

// The engine's baked mesh format ("IVMESH1"), normals and uvs included; tangents are left to the loader.
std::vector<uint8_t> EncodeMesh(const MeshData& mesh);

float SignedArea(const std::vector<Vec2>& loop);

} // namespace baker
