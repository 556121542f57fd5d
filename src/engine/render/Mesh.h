#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An axis-aligned box.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

// A range of the index list drawn with one material.
struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

// Triangle geometry. Attributes are per vertex and either empty or as long as positions; indices are
// triangles. Meshes load by resource path from a baked binary ("<path>.mesh") or, failing that, a Wavefront
// file
// ("<path>.obj"). The binary is little-endian:
//   "IVMESH1\0", u32 vertexCount, u32 indexCount, u32 subMeshCount, u32 flags (1 normals, 2 tangents, 4 uvs),
//   f32x3 positions[vertexCount], [f32x3 normals], [f32x4 tangents], [f32x2 uvs], u32 indices[indexCount],
//   then subMeshCount pairs of u32 (indexStart, indexCount).
class Mesh {
  public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> tangents; // xyz tangent, w the sign of the bitangent
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes; // empty: the whole index list is one part

    Bounds bounds() const;
    std::size_t vertexCount() const { return positions.size(); }
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;

    void RecalculateNormals();
    void RecalculateTangents(); // needs uvs and normals
    // Checks that attribute lengths match and every index names a vertex; why not, when it is not.
    bool Validate(std::string* why = nullptr) const;
    // Bumped by every Recalculate and by MarkChanged, so drawing code knows to upload again.
    std::uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    // Cached by path; a missing or broken file logs once and gives null.
    static std::shared_ptr<Mesh> Load(const std::string& resourcePath);
    static std::shared_ptr<Mesh> LoadFile(const std::filesystem::path& file, std::string* error = nullptr);
    static std::shared_ptr<Mesh> ParseObj(const std::string& text, std::string* error = nullptr);
    static std::shared_ptr<Mesh> ParseBinary(const std::string& bytes, std::string* error = nullptr);
    std::string ToBinary() const;
    bool WriteBinary(const std::filesystem::path& file) const;
    static void ClearCache();

    // Unit-sized primitives centred on the origin, with normals, tangents and uvs.
    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Quad(); // in the XY plane, facing +Z
    static std::shared_ptr<Mesh> Sphere(int segments = 24, int rings = 16);

  private:
    std::uint64_t version_ = 1;
};

} // namespace engine
