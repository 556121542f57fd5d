/*
 * Casts rays at box colliders and at a plane and compares the results with positions worked out by
 * hand. The fixture owns a World and a helper fills it with boxes; Physics::Raycast and RaycastAll
 * are not handed that world, so what they find depends on which world is current. The usual ray
 * runs down -z from the origin, which makes a hit distance simply the depth of a box's near face.
 * The plane tests need no world, and the bad-input tests also count the messages logged.
 */
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Plane.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <ostream>

using namespace engine;

namespace {

// Counts warnings while alive, so bad-input tests can see the log line.
struct WarningCounter {
    int count = 0;
    int id;
    // The listener captures this, so a counter must stay where it was built: a copy or move would
    // leave the callback adding to the old object. Every level other than Info adds one.
    WarningCounter() {
        Debug::SetQuiet(true);
        id = Debug::AddListener(
            [this](LogLevel level, const std::string&) { count += level != LogLevel::Info; });
    }
    // Without this the log would go on calling into a counter that no longer exists.
    ~WarningCounter() { Debug::RemoveListener(id); }
};

class RaycastTest : public ::testing::Test {
  protected:
    // The position is local: without a parent it is also the world position, under one it is
    // scaled and shifted by that parent. The collider keeps its default unit size, so a box at z =
    // -10 has its near face at -9.5.
    BoxCollider* AddBox(const std::string& name, glm::vec3 position, GameObject* parent = nullptr) {
        GameObject* go = parent ? parent->CreateChild(name) : world.Add(GameObject::Create(name));
        go->transform()->SetLocalPosition(position);
        return go->AddComponent<BoxCollider>();
    }
    static Ray Forward(glm::vec3 origin = {0, 0, 0}) { return Ray{origin, {0, 0, -1}}; }

    World world;
};

struct BoxCase {
    const char* name;
    // Degrees. With scale x = 4, a turn of 90 about y lays the long side along z, from -12 to -8,
    // so the distance is 8. Across x the box is then only 0.5 to each side: a ray at 0.4 hits and
    // one at 0.6 misses.
    glm::vec3 euler;
    glm::vec3 scale;
    // Scaled along with the box: a centre of z = 1 under scale 2 moves the box from -10 to -8, and
    // with a half size of 1 its near face is at -7.
    glm::vec3 center;
    glm::vec3 rayOrigin;
    bool hits;
    // Read only when hits is true, like normal, so cases that miss leave both at zero. For the
    // 45-degree case the near edge is 0.707 in front of the centre; a ray 0.1 to the side meets
    // the slanted face 0.1 deeper, at 10 - 0.607 = 9.393.
    float distance;
    glm::vec3 normal;
};
// A case prints as its name in test listings and failure messages.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

// One box at (0, 0, -10) and a ray looking down -z, under different box transforms.
const BoxCase kBoxCases[] = {
    {"plain unit box", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, true, 9.5f, {0, 0, 1}},
    {"uniform scale doubles the box", {0, 0, 0}, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}, true, 9.0f, {0, 0, 1}},
    {"scale along x widens it", {0, 0, 0}, {4, 1, 1}, {0, 0, 0}, {1.5f, 0, 0}, true, 9.5f, {0, 0, 1}},
    {"without that scale the same ray misses", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1.5f, 0, 0}, false, 0, {}},
    {"turned 90 degrees the long side faces the ray",
     {0, 90, 0},
     {4, 1, 1},
     {0, 0, 0},
     {0.4f, 0, 0},
     true,
     8.0f,
     {0, 0, 1}},
    {"turned 90 degrees it is thin across x", {0, 90, 0}, {4, 1, 1}, {0, 0, 0}, {0.6f, 0, 0}, false, 0, {}},
    {"turned 45 degrees the ray hits a slanted face",
     {0, 45, 0},
     {1, 1, 1},
     {0, 0, 0},
     {0.1f, 0, 0},
     true,
     10.0f - (0.5f / std::sqrt(0.5f) - 0.1f),
     {std::sqrt(0.5f), 0, std::sqrt(0.5f)}},
    {"the centre is in local space", {0, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, 0, 0}, true, 8.5f, {0, 0, 1}},
    {"a scaled centre moves with the scale",
     {0, 0, 0},
     {2, 2, 2},
     {0, 0, 1},
     {0, 0, 0},
     true,
     7.0f,
     {0, 0, 1}},
};

// RaycastTest is a plain fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class RaycastBoxTest : public RaycastTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(RaycastBoxTest, HitsTheTransformedBox) {
    const BoxCase& c = GetParam();
    BoxCollider* box = AddBox("Box", {0, 0, -10});
    // The transform and centre change after the collider exists and no world step follows, so the
    // cast has to work from their present values.
    box->transform()->SetLocalEulerAngles(c.euler);
    box->transform()->SetLocalScale(c.scale);
    box->center = c.center;

    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(Forward(c.rayOrigin), hit), c.hits);
    if (!c.hits) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // The expected point is built from the table, not from hit.distance, so a wrong distance
    // cannot hide a wrong point.
    EXPECT_NEAR(glm::length(hit.point - (c.rayOrigin + glm::vec3(0, 0, -c.distance))), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.transform, box->transform());
}

// Test names may hold only letters, digits and underscores, so "plain unit box" becomes
// "plain_unit_box". The results must stay distinct between cases.
INSTANTIATE_TEST_SUITE_P(Transforms, RaycastBoxTest, ::testing::ValuesIn(kBoxCases), [](const auto& test) {
    std::string n = test.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(RaycastTest, ParentTransformsApplyToTheBox) {
    GameObject* parent = world.Add(GameObject::Create("Parent"));
    parent->transform()->SetLocalScale({2, 2, 2});
    parent->transform()->SetLocalPosition({3, 0, 0});
    // Along x the parent gives 2 * -1.5 + 3 = 0, along z 2 * -5 = -10. The doubled half size puts
    // the near face at -9.
    AddBox("Child", {-1.5f, 0, -5}, parent); // world centre (0, 0, -10), world size 2
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_EQ(hit.transform->gameObject()->name(), "Child");
}

// Near is created third, so results in creation order would fail here. Aside lies 5 units off the
// ray and must not be listed.
TEST_F(RaycastTest, HitsComeNearestFirstWhateverTheCreationOrder) {
    AddBox("Middle", {0, 0, -10});
    AddBox("Far", {0, 0, -15});
    AddBox("Near", {0, 0, -5});
    AddBox("Aside", {5, 0, -7});

    std::vector<RaycastHit> all = Physics::RaycastAll(Forward());
    std::vector<std::string> names;
    for (auto& h : all)
        names.push_back(h.transform->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Middle", "Far"}));

    RaycastHit nearest;
    ASSERT_TRUE(Physics::Raycast(Forward(), nearest));
    EXPECT_EQ(nearest.transform->gameObject()->name(), "Near");
    EXPECT_NEAR(nearest.distance, 4.5f, 1e-4f);

    // Near faces are at 4.5, 9.5 and 14.5, so a limit of 10 keeps two boxes and the limit of 4
    // below ends before the first.
    EXPECT_EQ(Physics::RaycastAll(Forward(), 10.0f).size(), 2u) << "Far starts at 14.5";
    EXPECT_FALSE(Physics::Raycast(Forward(), nearest, 4.0f));
}

TEST_F(RaycastTest, MissesLeaveTheHitUntouched) {
    AddBox("Box", {0, 0, -10});
    struct Miss {
        const char* why;
        Ray ray;
    };
    // The box spans z = -10.5 to -9.5, so the third ray starts at its centre and the fourth just
    // past its back face. Starting inside counts as a miss.
    for (const Miss& m : {Miss{"pointing away", Ray{{0, 0, 0}, {0, 0, 1}}},
                          Miss{"passing beside", Ray{{0, 2, 0}, {0, 0, -1}}},
                          Miss{"starting inside the box", Ray{{0, 0, -10}, {0, 0, -1}}},
                          Miss{"starting behind the box", Ray{{0, 0, -11}, {0, 0, -1}}}}) {
        // No real hit has a negative distance, so -7 surviving the call shows that nothing was
        // written.
        RaycastHit hit;
        hit.distance = -7;
        EXPECT_FALSE(Physics::Raycast(m.ray, hit)) << m.why;
        EXPECT_EQ(hit.distance, -7) << m.why;
        EXPECT_TRUE(Physics::RaycastAll(m.ray).empty()) << m.why;
    }
}

// With a direction of length 5 the box is only 1.9 direction lengths away; the expected 9.5 is in
// world units.
TEST_F(RaycastTest, AnUnnormalisedDirectionStillMeasuresWorldDistance) {
    AddBox("Box", {0, 0, -10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, -5}}, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
}

enum class HideBy { DisableCollider, DeactivateObject, DeactivateParent, DestroyObject, DestroyCollider };

class RaycastHiddenTest : public RaycastTest, public ::testing::WithParamInterface<HideBy> {};

TEST_P(RaycastHiddenTest, HiddenCollidersAreSkipped) {
    GameObject* parent = world.Add(GameObject::Create("Parent"));
    // Near hangs under the parent and Far does not, so hiding the parent takes away only the
    // nearer box.
    BoxCollider* nearBox = AddBox("Near", {0, 0, -5}, parent);
    AddBox("Far", {0, 0, -10});
    switch (GetParam()) {
    case HideBy::DisableCollider:
        nearBox->SetEnabled(false);
        break;
    case HideBy::DeactivateObject:
        nearBox->gameObject()->SetActive(false);
        break;
    case HideBy::DeactivateParent:
        parent->SetActive(false);
        break;
    case HideBy::DestroyObject:
        Destroy(nearBox->gameObject());
        // The box has to be gone after the next step; nothing is asked of the moment right after
        // Destroy.
        world.Step(0.01f);
        break;
    case HideBy::DestroyCollider:
        Destroy(nearBox);
        world.Step(0.01f);
        break;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.transform->gameObject()->name(), "Far");
    EXPECT_EQ(Physics::RaycastAll(Forward()).size(), 1u);
}

const char* HideByName(HideBy way) {
    switch (way) {
    case HideBy::DisableCollider:
        return "DisableCollider";
    case HideBy::DeactivateObject:
        return "DeactivateObject";
    case HideBy::DeactivateParent:
        return "DeactivateParent";
    case HideBy::DestroyObject:
        return "DestroyObject";
    case HideBy::DestroyCollider:
        return "DestroyCollider";
    }
    return "?";
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// HideBy.
void PrintTo(HideBy way, std::ostream* os) {
    *os << HideByName(way);
}

INSTANTIATE_TEST_SUITE_P(Ways, RaycastHiddenTest,
                         ::testing::Values(HideBy::DisableCollider, HideBy::DeactivateObject,
                                           HideBy::DeactivateParent, HideBy::DestroyObject,
                                           HideBy::DestroyCollider),
                         [](const auto& test) { return std::string(HideByName(test.param)); });

TEST_F(RaycastTest, OnlyTheCurrentWorldIsHit) {
    AddBox("Box", {0, 0, -10});
    {
        // The second cast, after this scope, relies on the fixture's world becoming current again
        // once this one is destroyed.
        World other; // now the current world, and empty
        RaycastHit hit;
        EXPECT_FALSE(Physics::Raycast(Forward(), hit));
    }
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Forward(), hit));
}

TEST_F(RaycastTest, DetachedCollidersAreNotHit) {
    // Held only by this local and not passed to world.Add, so the box lies on the ray's path but
    // belongs to no world.
    auto loose = GameObject::Create("Loose");
    loose->transform()->SetLocalPosition({0, 0, -10});
    loose->AddComponent<BoxCollider>();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Forward(), hit));
}

TEST_F(RaycastTest, BrokenInputIsLoggedAndHitsNothing) {
    AddBox("Box", {0, 0, -10});
    // Nearer than Box, so if it could be hit it would win the last cast.
    BoxCollider* flat = AddBox("Flat", {0, 0, -3});
    flat->transform()->SetLocalScale({0, 0, 0}); // cannot be inverted; never hit, never a crash
    // Created after the boxes, so anything logged while setting them up is not counted. The four
    // refused calls below must add up to four messages.
    WarningCounter warnings;
    const float nan = std::nanf("");
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 0}}, hit));
    EXPECT_FALSE(Physics::Raycast(Ray{{nan, 0, 0}, {0, 0, -1}}, hit));
    EXPECT_FALSE(Physics::Raycast(Forward(), hit, nan));
    EXPECT_FALSE(Physics::Raycast(Forward(), hit, -1.0f));
    EXPECT_EQ(warnings.count, 4);
    // A valid cast straight afterwards shows that the refused ones left nothing behind.
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_EQ(hit.transform->gameObject()->name(), "Box");
}

TEST(PlaneTest, RaycastReportsWhereAndWhetherTheRayMeetsThePlane) {
    const Plane plane({0, 0, 2}, {0, 0, -4}); // normalised to +z, through z = -4
    struct Case {
        const char* why;
        Ray ray;
        bool meets;
        float enter;
    };
    // The slanted ray covers 0.707 along z per unit, so reaching depth 4 takes 4 * 1.414 = 5.657.
    // Pointing away returns false yet still reports the signed -4, while parallel reports 0.
    for (const Case& c : {Case{"straight at it", Ray{{1, 2, 0}, {0, 0, -1}}, true, 4.0f},
                          Case{"at a slant", Ray{{0, 0, 0}, glm::normalize(glm::vec3(0, 1, -1))}, true,
                               4.0f * std::sqrt(2.0f)},
                          Case{"away from it", Ray{{0, 0, 0}, {0, 0, 1}}, false, -4.0f},
                          Case{"parallel", Ray{{0, 0, 0}, {1, 0, 0}}, false, 0.0f}}) {
        // 99 matches no case, so a call that leaves enter unwritten fails.
        float enter = 99;
        EXPECT_EQ(plane.Raycast(c.ray, enter), c.meets) << c.why;
        EXPECT_NEAR(enter, c.enter, 1e-4f) << c.why;
    }
    EXPECT_NEAR(plane.GetDistanceToPoint({5, 5, -1}), 3.0f, 1e-6f);
}

TEST(PlaneTest, AZeroNormalIsLoggedAndFacesZ) {
    WarningCounter warnings;
    // The first argument is the normal and the second a point on the plane. With the fallback
    // normal +z through z = 1, a point at z = 3 is 2 in front.
    Plane plane({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(warnings.count, 1);
    EXPECT_EQ(plane.normal, glm::vec3(0, 0, 1));
    EXPECT_NEAR(plane.GetDistanceToPoint({0, 0, 3}), 2.0f, 1e-6f);
}

} // namespace
