// The baked item models and their templates: every model the catalogue names loads as a sound mesh with a
// size factor, charm anchors on the model and a StatTrak counter; a model whose files are missing makes
// nothing and says why.
#include "scene/InspectWeaponModels.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/customization/CharmPosition.h"
#include "game/customization/InspectTest.h"
#include "game/data/DataBaseHandler.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Uses the real assets and the baked output of the build, without a scene, and gathers log lines
// so that a test can look for a reason in them.
class ItemModelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::assetsPath = std::filesystem::path(IV_SOURCE_DIR) / "assets";
        engine::Application::bakedPath = std::filesystem::path(IV_BINARY_DIR) / "baked";
        engine::Debug::SetQuiet(true);
        // The listener captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed. It is added ahead of Init, so messages from loading are gathered too.
        listener =
            engine::Debug::AddListener([this](engine::LogLevel, const std::string& l) { logs.push_back(l); });
        DataBaseHandler::Init();
        scene::RegisterModelTemplates();
    }
    void TearDown() override { engine::Debug::RemoveListener(listener); }
    std::vector<std::string> logs;
    int listener = 0;
};

TEST_F(ItemModelsTest, EveryModelOfTheCatalogueIsASolidMeshWithItsFittings) {
    std::set<std::string> seen;
    for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons) {
        // Items without a model are passed over, and insert reports false for a path already seen.
        // A model shared by several items is thus checked once, with the first record that names
        // it.
        if (!w.prefab || !seen.insert(w.prefab.path).second) continue;
        SCOPED_TRACE(w.prefab.path);
        ASSERT_TRUE(engine::Resources::HasTemplate(w.prefab.path));
        std::unique_ptr<engine::GameObject> model = engine::Resources::Build(w.prefab.path);
        ASSERT_NE(model, nullptr);
        auto* renderer = model->GetComponentInChildren<engine::MeshRenderer>(true);
        ASSERT_NE(renderer, nullptr);
        const engine::Mesh& mesh = *renderer->mesh();
        std::string why;
        EXPECT_TRUE(mesh.Validate(&why)) << why;
        EXPECT_EQ(mesh.uvs.size(), mesh.positions.size());
        EXPECT_EQ(renderer->sharedMaterial(), scene::WeaponModelMaterial());
        for (const glm::vec2& uv : mesh.uvs) {
            // Texture coordinates may leave the 0 to 1 range by a hundredth, which allows for
            // rounding at the edges.
            ASSERT_GE(uv.x, -0.01f);
            ASSERT_LE(uv.x, 1.01f);
            ASSERT_GE(uv.y, -0.01f);
            ASSERT_LE(uv.y, 1.01f);
        }
        // Real thickness: the model has depth, and a face on each side.
        engine::Bounds b = mesh.bounds();
        EXPECT_GT(b.size().z, 0.008f);
        // The depth must stay below half of the larger side: a model 0.8 wide and 0.2 high may be
        // up to 0.4 deep.
        EXPECT_LT(b.size().z, 0.5f * std::max(b.size().x, b.size().y));
        auto* inspect = model->GetComponent<InspectTest>();
        ASSERT_NE(inspect, nullptr);
        EXPECT_GT(inspect->GetScaleModificator(), 1.0f);
        auto anchors = model->GetComponentsInChildren<CharmPosition>(true);
        // Charms end their checks here, because the anchors and the counter tested below belong to
        // the items that carry them.
        if (w.isCharm) {
            EXPECT_TRUE(anchors.empty());
            EXPECT_LT(b.max.y, 0.01f) << "a charm hangs below its origin";
            continue;
        }
        ASSERT_FALSE(anchors.empty());
        for (CharmPosition* a : anchors) {
            glm::vec3 p = a->transform()->localPosition();
            // Height and width are held inside the mesh's box, while depth has its own rule below:
            // with a front face at 0.02, the anchor must lie beyond 0.01.
            EXPECT_TRUE(p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y);
            EXPECT_GT(p.z, b.max.z * 0.5f) << "an anchor sits in front of the model's left side";
            EXPECT_NE(a->point, nullptr);
        }
        ASSERT_NE(inspect->statTrackObject, nullptr);
        EXPECT_NE(inspect->statTrackObject->GetComponent<engine::MeshRenderer>(), nullptr);
    }
    // Without this the test would pass on an empty catalogue, where the loop checks nothing.
    EXPECT_GT(seen.size(), 20u);
}

TEST_F(ItemModelsTest, AModelWhoseMeshIsMissingMakesNothingAndSaysWhy) {
    // Empties the cache so that the answer cannot come from a mesh loaded earlier in the same
    // process.
    engine::Mesh::ClearCache();
    EXPECT_EQ(scene::BuildItemModel("Models/never_baked"), nullptr);
    bool said = false;
    // One line that names the path is enough; its wording is left free.
    for (const auto& l : logs)
        said |= l.find("Models/never_baked") != std::string::npos;
    EXPECT_TRUE(said);
}

} // namespace
