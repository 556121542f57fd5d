/*
 * Checks how meshes are read from Wavefront text and from the binary form, how they are loaded and
 * cached by resource path, and which way the built-in shapes face. The parsers return a null mesh
 * on bad input and put the reason in an optional string, which the rejection tests search for a
 * telling phrase. The loading test changes the global baked path and the mesh cache, so it puts
 * the path back and empties the cache when it ends.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace engine {
namespace {

TEST(Mesh, ReadsWavefrontFacesIntoTriangles) {
    // Negative indices count back from the latest entry: with four vertices -4, -2 and -1 mean 1,
    // 3 and 4. Those corners repeat ones the quad already made, so the triangle adds three indices
    // but no vertex.
    const char* obj = R"(# a square made of one quad and a triangle written with negative indices
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
f 1/1/1 2/2/1 3/3/1 4/4/1
f -4/-4/-1 -2/-2/-1 -1/-1/-1
)";
    std::string error;
    auto mesh = Mesh::ParseObj(obj, &error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->indices.size(), 9u); // the quad fans into two triangles
    EXPECT_EQ(mesh->vertexCount(), 4u);  // repeated corners share a vertex
    EXPECT_TRUE(mesh->Validate());
    ASSERT_EQ(mesh->tangents.size(), 4u);
    EXPECT_NEAR(mesh->tangents[0].x, 1.0f, 1e-5f); // u runs along +x
    EXPECT_NEAR(mesh->normals[2].z, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(mesh->bounds().max.y, 1.0f);
}

TEST(Mesh, RejectsBrokenWavefrontWithTheReason) {
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "missing vertex"},
        {"v 0 0\n", "three numbers"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\n", "three corners"},
        {"v 0 0 0\n", "no faces"},
        {"", "no faces"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Mesh::ParseObj(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST(Mesh, BinaryRoundTripsAndComputesWhatIsLeftOut) {
    auto cube = Mesh::Cube();
    // The cube's 36 indices are split in two halves, so the second range starts at 18 and shows
    // that the ranges survive the trip.
    cube->subMeshes = {{0, 18}, {18, 18}};
    auto back = Mesh::ParseBinary(cube->ToBinary());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->positions, cube->positions);
    EXPECT_EQ(back->normals, cube->normals);
    EXPECT_EQ(back->uvs, cube->uvs);
    EXPECT_EQ(back->indices, cube->indices);
    EXPECT_EQ(back->subMeshCount(), 2);
    EXPECT_EQ(back->GetSubMesh(1).indexStart, 18u);

    // Works on a copy of the cube with normals and tangents emptied; reading it back must fill
    // both, one entry per position.
    Mesh bare = *cube;
    bare.normals.clear();
    bare.tangents.clear();
    auto rebuilt = Mesh::ParseBinary(bare.ToBinary());
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->normals.size(), rebuilt->positions.size());
    EXPECT_EQ(rebuilt->tangents.size(), rebuilt->positions.size());
}

TEST(Mesh, RejectsCorruptBinaries) {
    std::string good = Mesh::Quad()->ToBinary();
    std::string badIndex = good;
    std::uint32_t huge = 99;
    // Overwrites the last four bytes, which hold an index, with 99, a number past the quad's
    // vertices. The length stays the same, so the index check itself has to catch it.
    badIndex.replace(badIndex.size() - sizeof huge, sizeof huge, reinterpret_cast<const char*>(&huge),
                     sizeof huge);
    std::string hugeCount = good;
    std::uint32_t many = 0x7FFFFFFF;
    // Puts a huge count at byte 8. It must be refused as implausible, not reported as a file cut
    // short.
    hugeCount.replace(8, 4, reinterpret_cast<const char*>(&many), 4);
    struct Case {
        std::string bytes;
        const char* why;
    } cases[] = {
        {"", "not a mesh"},
        {"IVMESH1", "not a mesh"},
        {good.substr(0, 20), "cut short"},
        {good.substr(0, good.size() - 2), "cut short"},
        {badIndex, "names no vertex"},
        {hugeCount, "implausible"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Mesh::ParseBinary(c.bytes, &error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST(Mesh, LoadsByResourcePathAndReportsAMissingOneOnce) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("iv_mesh_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Models");
    auto saved = Application::bakedPath;
    Application::bakedPath = dir;
    // Meshes cached by earlier tests would otherwise be returned without looking in the new
    // folder.
    Mesh::ClearCache();
    ASSERT_TRUE(Mesh::Cube()->WriteBinary(dir / "Models" / "box.mesh"));
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded. The two files also show that a path without an extension finds either format.
    std::ofstream(dir / "Models" / "tri.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

    int warnings = 0;
    int id = Debug::AddListener([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Warning && m.find("Models/none") != std::string::npos) ++warnings;
    });
    auto box = Mesh::Load("Models/box");
    auto tri = Mesh::Load("Models/tri");
    EXPECT_TRUE(box && box->indices.size() == 36u);
    EXPECT_TRUE(tri && tri->indices.size() == 3u);
    EXPECT_EQ(Mesh::Load("Models/box"), box); // cached: one shared mesh
    EXPECT_FALSE(Mesh::Load("Models/none"));
    EXPECT_FALSE(Mesh::Load("Models/none"));
    EXPECT_EQ(warnings, 1);
    // The listener holds a reference to the local counter, so it must be gone before the test
    // returns.
    Debug::RemoveListener(id);
    Mesh::ClearCache();
    Application::bakedPath = saved;
    fs::remove_all(dir);
}

TEST(Mesh, PrimitivesAreClosedAndFaceOutwards) {
    for (const auto& mesh : {Mesh::Cube(), Mesh::Sphere(12, 8)}) {
        ASSERT_TRUE(mesh->Validate());
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            glm::vec3 a = mesh->positions[mesh->indices[i]], b = mesh->positions[mesh->indices[i + 1]],
                      c = mesh->positions[mesh->indices[i + 2]];
            // The cross product follows the winding, and both shapes surround the origin, so an
            // outward normal points the same way as the triangle's centre. On a face at x = 0.5
            // both have a positive x; swapping two corners would flip the normal and make the dot
            // product negative.
            glm::vec3 n = glm::cross(b - a, c - a);
            if (glm::length(n) < 1e-8f) continue; // the sphere's poles
            EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f) << mesh->name << " triangle " << i / 3;
        }
    }
}

} // namespace
} // namespace engine
