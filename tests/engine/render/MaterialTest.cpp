/*
 * Checks materials, mesh renderers and decals through their data, without opening a window or
 * drawing. The material and renderer tests set properties or slots and read them back, through
 * shared pointers where sharing matters. The decal tests build small object trees in a World and
 * move transforms between checks, so the answers must follow the transforms as they stand at that
 * moment.
 */
#include "engine/render/Material.h"
#include "engine/render/Decal.h"
#include "engine/render/MeshRenderer.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Material, ASharedMaterialShowsItsChangesOnEveryRendererAndACopyDoesNot) {
    auto shared = std::make_shared<Material>("Standard", "main_material");
    MeshRenderer a(Mesh::Cube(), shared), b(Mesh::Cube(), shared);
    shared->SetTexture("_BumpMap", TextureAt("Skins/101_normal"));
    shared->EnableKeyword("_NORMALMAP");
    EXPECT_EQ(b.sharedMaterial()->GetTexture("_BumpMap").path, "Skins/101_normal");
    EXPECT_TRUE(a.sharedMaterial()->IsKeywordEnabled("_NORMALMAP"));

    // Copying the Material object, not the pointer, gives the copy its own textures and keywords.
    // The later edits must leave the original's "_MainTex" unset and its keyword on, while the
    // name carries over unchanged.
    auto copy = std::make_shared<Material>(*shared);
    copy->SetMainTexture(TextureAt("Stickers/5"));
    copy->DisableKeyword("_NORMALMAP");
    EXPECT_FALSE(shared->HasTexture("_MainTex"));
    EXPECT_TRUE(shared->IsKeywordEnabled("_NORMALMAP"));
    EXPECT_EQ(copy->name, "main_material");
}

TEST(Material, EmptyingASlotRemovesItAndValuesKeepTheirKinds) {
    Material m;
    m.SetTexture("_OcclusionMap", TextureAt("x"));
    m.SetTexture("_OcclusionMap", Texture{});
    EXPECT_FALSE(m.HasTexture("_OcclusionMap"));
    EXPECT_FALSE(m.GetTexture("_DetailNormalMap"));
    // A stored zero must count as a value: reading it with fallback 7 gives 0, and the fallback
    // comes back just for the name that was not set.
    m.SetInt("_Metallic", 0);
    EXPECT_EQ(m.GetInt("_Metallic", 7), 0);
    EXPECT_EQ(m.GetInt("_Missing", 7), 7);
    m.SetFloat("_Glossiness", 0.25f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.25f);
    m.SetColor("_Color", Color::black());
    EXPECT_EQ(m.color(), Color::black());
    EXPECT_EQ(m.GetColor("_EmissionColor", Color::clear()), Color::clear());
}

TEST(MeshRenderer, EachSubMeshTakesItsMaterialAndExtrasTakeTheLast) {
    MeshRenderer r(Mesh::Cube(), nullptr);
    EXPECT_EQ(r.MaterialFor(0), nullptr);
    auto m1 = std::make_shared<Material>(), m2 = std::make_shared<Material>();
    r.SetSharedMaterials({m1, m2});
    EXPECT_EQ(r.MaterialFor(0), m1);
    EXPECT_EQ(r.MaterialFor(1), m2);
    // Index 5 is past the two slots, so it falls back to the last one, m2. An empty slot, as in
    // the first check, gives null instead.
    EXPECT_EQ(r.MaterialFor(5), m2);
    r.SetSharedMaterial(m2);
    EXPECT_EQ(r.sharedMaterials().front(), m2);
}

TEST(Decal, ItsBoxFollowsItsTransform) {
    World world;
    GameObject* model = world.Add(GameObject::Create("Model"));
    auto* renderer = model->AddComponent<MeshRenderer>(Mesh::Cube(), std::make_shared<Material>());
    GameObject* sticker = model->CreateChild("Sticker");
    auto* decal = sticker->AddComponent<Decal>();
    decal->size = {0.2f, 0.2f, 0.1f};
    sticker->transform()->SetLocalPosition({0, 0, 0.5f});
    EXPECT_TRUE(decal->Touches(*renderer));
    // World to box space subtracts the sticker's position and divides by the size: x is 0.05 / 0.2
    // = 0.25 and y is -0.05 / 0.2 = -0.25.
    glm::vec4 inBox = decal->worldToDecalMatrix() * glm::vec4(0.05f, -0.05f, 0.5f, 1.0f);
    EXPECT_NEAR(inBox.x, 0.25f, 1e-5f);
    EXPECT_NEAR(inBox.y, -0.25f, 1e-5f);

    // Dragged away from the model, the box no longer reaches it; moving the model carries the decal along.
    sticker->transform()->SetLocalPosition({3, 0, 0.5f});
    EXPECT_FALSE(decal->Touches(*renderer));
    sticker->transform()->SetLocalPosition({0, 0, 0.5f});
    // The sticker is a child of the model, so its world position becomes (10, 0, 0.5), which must
    // map to the centre of the box, the origin of its space.
    model->transform()->SetLocalPosition({10, 0, 0});
    EXPECT_TRUE(decal->Touches(*renderer));
    glm::vec4 centre = decal->worldToDecalMatrix() * glm::vec4(10, 0, 0.5f, 1);
    EXPECT_NEAR(glm::length(glm::vec3(centre)), 0.0f, 1e-5f);
}

// The centre lands on a surface only where the line through the box's middle crosses a triangle: a box that
// overlaps the mesh's bounds with its corner alone, or that is too shallow to reach the face, does not.
TEST(Decal, ItsCentreLandsOnlyWhereTheLineThroughItsMiddleMeetsTheMesh) {
    World world;
    GameObject* model = world.Add(GameObject::Create("Model"));
    auto* renderer = model->AddComponent<MeshRenderer>(Mesh::Quad(), std::make_shared<Material>());
    GameObject* sticker = world.Add(GameObject::Create("Sticker"));
    auto* decal = sticker->AddComponent<Decal>();
    decal->size = {0.2f, 0.2f, 0.1f};
    struct Case {
        const char* what;
        glm::vec3 at; // the quad spans x and y in [-0.5, 0.5] at z 0
        bool lands;
    };
    // Half the box is 0.1 wide and 0.05 deep. At z 0.02 the quad is within reach, at 0.2 it is
    // not. At x 0.52 the box still spans 0.42 to 0.62, but its middle line passes outside the edge
    // at 0.5.
    for (const Case& c :
         {Case{"over the middle", {0, 0, 0.02f}, true}, Case{"near the corner", {0.45f, -0.45f, 0}, true},
          Case{"beside the edge, the box still over it", {0.52f, 0, 0}, false},
          Case{"far away", {3, 0, 0}, false},
          Case{"in front, out of the box's reach", {0, 0, 0.2f}, false}}) {
        SCOPED_TRACE(c.what);
        sticker->transform()->SetLocalPosition(c.at);
        EXPECT_EQ(decal->CentreMeets(*renderer), c.lands);
    }
    // The sticker stays at x 0.9 for both checks. Scaled by 2 the quad spans -1 to 1; unscaled and
    // moved by 0.6 it spans 0.1 to 1.1. Either way the line meets it.
    sticker->transform()->SetLocalPosition({0.9f, 0, 0});
    model->transform()->SetLocalScale({2, 1, 1});
    EXPECT_TRUE(decal->CentreMeets(*renderer)) << "the model's scale stretches the quad under the sticker";
    model->transform()->SetLocalScale({1, 1, 1});
    model->transform()->SetLocalPosition({0.6f, 0, 0});
    EXPECT_TRUE(decal->CentreMeets(*renderer)) << "and its position carries the quad under it";
}

} // namespace
} // namespace engine
