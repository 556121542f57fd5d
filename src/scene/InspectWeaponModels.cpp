/*
 * Turns a baked weapon mesh and the JSON beside it into a model object, and registers a factory
 * for each distinct model path in the weapon catalogue, plus two for sticker decals.
 * BuildItemModel loads the mesh first and gives up without one; it then reads the JSON through
 * LoadInfo, adds the body, charm anchors and counter as children, and puts InspectTest on the root
 * last. The materials are function-local statics, made at the first call and kept for the rest of
 * the run, so callers that ask for one get the same instance.
 */
#include "scene/InspectWeaponModels.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Decal.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/customization/BaseDecals.h"
#include "game/customization/CharmPosition.h"
#include "game/customization/InspectTest.h"
#include "game/data/DataBaseHandler.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace scene {
namespace {

using engine::GameObject;

// An anchor's marker, and the larger area a finger can press it in (about 70 canvas pixels on a rifle).
constexpr float kAnchorSize = 0.05f;
constexpr float kAnchorPressSize = 0.075f;
constexpr float kStickerSize = 0.085f;

// What the baker wrote beside a model's mesh; missing or unreadable parts keep these defaults.
struct ModelInfo {
    float scaleModificator = 1.0f;
    // Extent of the mesh along x. It stays above zero, because LoadInfo takes a new value only
    // when max x is greater than min x.
    float length = 1.0f;
    std::vector<glm::vec3> charmPositions;
    bool hasStatTrak = false;
    glm::vec3 statTrakCenter{0.0f}, statTrakSize{0.1f, 0.03f, 0.006f};
};

// Writes into out as it goes, so callers must ignore out when this returns false: [1, 2, "a"]
// fails with x and y already set to 1 and 2.
bool ReadVec3(const nlohmann::json& j, glm::vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

ModelInfo LoadInfo(const std::string& path) {
    ModelInfo info;
    std::filesystem::path file = engine::Resources::BakedFile(path, ".json");
    std::ifstream in(file);
    // An empty path skips parsing and gives a null value, and the false argument makes malformed
    // text give a discarded value instead of an exception. Neither is an object, so both end in
    // the warning below with the defaults returned.
    nlohmann::json j = file.empty() ? nlohmann::json() : nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        engine::Debug::LogWarning("The model \"" + path +
                                  "\" has no readable description; it gets no anchors, " +
                                  "no StatTrak counter and size factor 1");
        return info;
    }
    if (j.value("scaleModificator", nlohmann::json()).is_number())
        info.scaleModificator = j["scaleModificator"].get<float>();
    if (j.contains("bounds") && j["bounds"].is_object()) {
        glm::vec3 lo, hi;
        // The comparison comes last because lo and hi hold no values until both reads succeed.
        // With min x -0.4 and max x 0.5 the length is 0.9; equal or reversed bounds leave it at 1.
        if (ReadVec3(j["bounds"].value("min", nlohmann::json()), lo) &&
            ReadVec3(j["bounds"].value("max", nlohmann::json()), hi) && hi.x > lo.x)
            info.length = hi.x - lo.x;
    }
    if (j.contains("charmPositions") && j["charmPositions"].is_array())
        for (const auto& a : j["charmPositions"]) {
            glm::vec3 p;
            // A malformed entry is dropped alone and the rest move up: if the second of three is
            // bad, the third becomes index 1.
            if (ReadVec3(a, p)) info.charmPositions.push_back(p);
        }
    // The object test must come first, since value() throws on other JSON types. Both vectors must
    // parse, otherwise the model gets no counter, even if the centre was already read.
    if (j.contains("statTrak") && j["statTrak"].is_object())
        info.hasStatTrak = ReadVec3(j["statTrak"].value("center", nlohmann::json()), info.statTrakCenter) &&
                           ReadVec3(j["statTrak"].value("size", nlohmann::json()), info.statTrakSize);
    return info;
}

const engine::MaterialPtr& CounterMaterial() {
    static const engine::MaterialPtr material = [] {
        auto m = std::make_shared<engine::Material>("Unlit", "stattrak_counter");
        m->SetMainTexture(engine::TextureAt("Textures/Models/stattrak"));
        return m;
    }();
    return material;
}

// "Models/rifle_vanta" gives "rifle_vanta"; a path without a slash is returned whole.
std::string FileName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A sticker: a square decal cast along -z through a box deep enough to reach the face of the thickest
// part of a model from its middle plane, and a collider as large as the picture for grabbing it.
std::unique_ptr<GameObject> BuildBaseDecals(engine::MaterialPtr material) {
    auto root = GameObject::Create("BaseDecals");
    auto* decals = root->AddComponent<BaseDecals>();
    auto* decal = root->AddComponent<engine::Decal>();
    decal->size = {kStickerSize, kStickerSize, 0.14f};
    // The material is the only difference between the two sticker templates: null for the base
    // one, PlacementDecalMaterial for the one being placed.
    decal->SetMaterial(std::move(material));
    decals->_decal = decal;
    auto* collider = root->AddComponent<engine::BoxCollider>();
    collider->size = {kStickerSize, kStickerSize, 0.02f};
    // The frame around the sticker while it is being placed, just in front of the model's face.
    GameObject* marker = root->CreateChild("Marker");
    auto* sprite = marker->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::SpriteAt("Sprites/Models/stickerFrame");
    // The frame is 0.085 * 1.3 = 0.1105 wide, so it shows about 0.013 beyond each edge of the
    // picture.
    sprite->size = {kStickerSize * 1.3f, kStickerSize * 1.3f};
    sprite->sortingOrder = 3;
    // 0.07 is half the decal's depth of 0.14; change the two together.
    marker->transform()->SetLocalPosition({0, 0, 0.07f});
    marker->SetActive(false); // shown only while the sticker is being placed
    decals->_marker = sprite;
    return root;
}

} // namespace

const engine::MaterialPtr& WeaponModelMaterial() {
    static const engine::MaterialPtr material = [] {
        auto m = std::make_shared<engine::Material>("Standard", "main_material");
        m->SetFloat("_Glossiness", 0.6f);
        return m;
    }();
    return material;
}

// A separate instance from StickerMaterial, though both use "Decal", so changing the picture of
// the sticker being placed leaves the saved stickers' source alone.
const engine::MaterialPtr& PlacementDecalMaterial() {
    static const engine::MaterialPtr material = std::make_shared<engine::Material>("Decal", "decal_material");
    return material;
}

const engine::MaterialPtr& StickerMaterial() {
    static const engine::MaterialPtr material =
        std::make_shared<engine::Material>("Decal", "sticker_material");
    return material;
}

std::unique_ptr<GameObject> BuildItemModel(const std::string& path) {
    std::shared_ptr<engine::Mesh> mesh = engine::Mesh::Load(path);
    if (!mesh) return nullptr; // the loader has said why
    ModelInfo info = LoadInfo(path);
    auto root = GameObject::Create(FileName(path));
    GameObject* body = root->CreateChild("Body");
    body->AddComponent<engine::MeshRenderer>(mesh, WeaponModelMaterial());
    for (const glm::vec3& at : info.charmPositions) {
        GameObject* anchor = root->CreateChild("CharmPosition");
        anchor->transform()->SetLocalPosition(at);
        auto* charmPosition = anchor->AddComponent<CharmPosition>();
        auto* collider = anchor->AddComponent<engine::BoxCollider>();
        collider->size = glm::vec3(kAnchorPressSize);
        charmPosition->pressArea = collider;
        auto* point = anchor->CreateChild("Point")->AddComponent<engine::SpriteRenderer>();
        point->sprite = engine::SpriteAt("Sprites/Models/charmPoint");
        point->size = {kAnchorSize, kAnchorSize};
        point->sortingOrder = 2;
        charmPosition->point = point;
    }
    GameObject* counter = nullptr;
    if (info.hasStatTrak) {
        counter = root->CreateChild("StatTrak");
        counter->transform()->SetLocalPosition(info.statTrakCenter);
        // The size from the JSON is used directly as the scale, so it comes out true only for a
        // counter mesh that spans one unit on each axis.
        counter->transform()->SetLocalScale(info.statTrakSize);
        // When the counter mesh cannot be loaded, the object stays without a renderer and
        // statTrackObject is still set; it is null only for models without a counter.
        if (auto counterMesh = engine::Mesh::Load("Models/stattrak_counter"))
            counter->AddComponent<engine::MeshRenderer>(counterMesh, CounterMaterial());
    }
    // Added last, so its Awake finds the anchors and hides their markers.
    auto* inspect = root->AddComponent<InspectTest>();
    inspect->_scaleModificator = info.scaleModificator;
    inspect->_length = info.length;
    inspect->statTrackObject = counter;
    return root;
}

void RegisterModelTemplates() {
    engine::Resources::RegisterTemplate(kBaseDecalsTemplate, [] { return BuildBaseDecals(nullptr); });
    engine::Resources::RegisterTemplate(kPlacementDecalsTemplate,
                                        [] { return BuildBaseDecals(PlacementDecalMaterial()); });
    // Weapons can share a model, so insert().second lets each path through once. The catalogue
    // must be filled before this runs, as a weapon added later would get no template here.
    std::set<std::string> done;
    for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons) {
        const std::string& path = w.prefab.path;
        if (path.empty() || !done.insert(path).second) continue;
        // The lambda copies the string, so it does not depend on the catalogue entry when it runs.
        engine::Resources::RegisterTemplate(path, [path] { return BuildItemModel(path); });
    }
}

} // namespace scene
