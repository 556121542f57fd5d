/*
 * Builds one fixed scene and checks, for chosen points, which graphics a ray cast hits and in what
 * order. The table compares the complete list of paths, front to back, so an extra hit fails as
 * well as a missing one. The tests after it first change the order, the canvases or the objects
 * and then ask again. Rectangles are given by their corners in canvas pixels, those of children
 * too, so a point can be compared with them directly.
 */
#include "support/UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

#include <ostream>

using namespace engine;

namespace {

// One scene with a region for each rule of the ray cast; every case names a point and the hits expected
// there.
class RaycastScene : public uitest::UiFixture {
  protected:
    RaycastScene() {
        // Added first, so it is earlier in the tree, but its sorting order puts it on top.
        GameObject* overlay = world.Add(Canvas::Create("Overlay", 5));
        overlay->SetSiblingIndex(0);
        ImageAt(overlay, "Popup", 800, 1500, 1000, 1700);

        ImageAt(canvas, "Back", 0, 0, 1080, 1920);
        // A covers 100 to 300, A1 150 to 250 and B 200 to 400, so {220, 220} lies in all three and
        // shows that B, the later sibling, comes before the whole subtree of A.
        GameObject* a = ImageAt(canvas, "A", 100, 100, 300, 300)->gameObject();
        ImageAt(a, "A1", 150, 150, 250, 250);
        ImageAt(canvas, "B", 200, 200, 400, 400);
        ImageAt(canvas, "NoCast", 500, 100, 600, 200)->raycastTarget = false;
        ImageAt(canvas, "Hidden", 700, 100, 800, 200)->enabled = false;
        ImageAt(canvas, "Off", 900, 100, 1000, 200)->gameObject()->SetActive(false);
        GameObject* offParent = ObjectAt(canvas, "OffParent", 900, 300, 1000, 400);
        ImageAt(offParent, "Child", 900, 300, 1000, 400);
        offParent->SetActive(false);

        GameObject* view = ObjectAt(canvas, "View", 100, 1000, 300, 1200);
        view->AddComponent<RectMask2D>();
        // Inner reaches to x 500 but its view ends at 300, so a point at x 400 is inside the image
        // and must be clipped away. Spill below sticks out in the same way under a disabled Mask,
        // where the hit has to stay.
        ImageAt(view, "Inner", 100, 1000, 500, 1200);
        GameObject* masked = ImageAt(canvas, "Masked", 100, 1300, 300, 1400)->gameObject();
        masked->AddComponent<Mask>()->enabled = false;
        ImageAt(masked, "Spill", 100, 1300, 500, 1400);

        GameObject* group = ImageAt(canvas, "Group", 500, 1000, 700, 1200)->gameObject();
        group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
        // {520, 1020} is in Group but outside Free; {600, 1100} is in both, and only Free may
        // answer there because it does not take over its parent's setting.
        GameObject* free = ImageAt(group, "Free", 550, 1050, 650, 1150)->gameObject();
        free->AddComponent<CanvasGroup>()->ignoreParentGroups = true;

        ImageAt(canvas, "UnderPopup", 800, 1500, 1000, 1700);
    }
};

struct RayCase {
    const char* name;
    glm::vec2 point;
    std::vector<std::string> hits;
};
// A case prints as its name in test listings and failure messages.
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class Raycast : public RaycastScene, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Raycast, HitsTopMostFirst) {
    EXPECT_EQ(HitPaths(GetParam().point), GetParam().hits);
}

// EdgeCounts uses the upper right corner of B, so the far edges belong to a rectangle.
INSTANTIATE_TEST_SUITE_P(
    Order, Raycast,
    ::testing::Values(
        RayCase{"OnlyBackground", {50, 50}, {"Canvas/Back"}},
        RayCase{"ChildAboveParent", {160, 160}, {"Canvas/A/A1", "Canvas/A", "Canvas/Back"}},
        RayCase{"LaterSiblingAboveEarlierSubtree",
                {220, 220},
                {"Canvas/B", "Canvas/A/A1", "Canvas/A", "Canvas/Back"}},
        RayCase{"EdgeCounts", {400, 400}, {"Canvas/B", "Canvas/Back"}},
        RayCase{"RaycastTargetOff", {550, 150}, {"Canvas/Back"}},
        RayCase{"GraphicDisabled", {750, 150}, {"Canvas/Back"}},
        RayCase{"Inactive", {950, 150}, {"Canvas/Back"}},
        RayCase{"InactiveParent", {950, 350}, {"Canvas/Back"}},
        RayCase{"InsideMask", {150, 1100}, {"Canvas/View/Inner", "Canvas/Back"}},
        RayCase{"ClippedByMask", {400, 1100}, {"Canvas/Back"}},
        RayCase{"DisabledMaskClipsNothing", {400, 1350}, {"Canvas/Masked/Spill", "Canvas/Back"}},
        RayCase{"GroupBlocksRaycasts", {520, 1020}, {"Canvas/Back"}},
        RayCase{"GroupIgnoringParents", {600, 1100}, {"Canvas/Group/Free", "Canvas/Back"}},
        RayCase{"OverlayCanvasOnTop", {900, 1600}, {"Overlay/Popup", "Canvas/UnderPopup", "Canvas/Back"}},
        RayCase{"OutsideEverything", {-5, 2000}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RaycastScene, SortingOrderThenTreeOrderDecideCanvasLayers) {
    // Same sorting order as Overlay, so the place in the tree decides and the canvas added last is
    // on top. With -1 it falls behind Canvas too.
    GameObject* later = world.Add(Canvas::Create("Later", 5));
    ImageAt(later, "Top", 800, 1500, 1000, 1700);
    EXPECT_EQ(HitPaths({900, 1600}).front(), "Later/Top");

    world.Find("Later")->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(HitPaths({900, 1600}),
              (std::vector<std::string>{"Overlay/Popup", "Canvas/UnderPopup", "Canvas/Back", "Later/Top"}));
}

TEST_F(RaycastScene, NestedCanvasJoinsItsParentUnlessItOverridesSorting) {
    // Inner has no graphic of its own, so although it covers the whole canvas only Deep can show
    // up in the hits.
    GameObject* inner = ObjectAt(canvas, "Inner", 0, 0, 1080, 1920);
    inner->SetSiblingIndex(0); // drawn before Back
    auto* c = inner->AddComponent<Canvas>();
    ImageAt(inner, "Deep", 10, 10, 20, 20);
    EXPECT_EQ(HitPaths({15, 15}), (std::vector<std::string>{"Canvas/Back", "Canvas/Inner/Deep"}));
    c->overrideSorting = true;
    c->sortingOrder = 1;
    EXPECT_EQ(HitPaths({15, 15}), (std::vector<std::string>{"Canvas/Inner/Deep", "Canvas/Back"}));
}

TEST_F(RaycastScene, SiblingOrderChangesAreSeenAtOnce) {
    world.Find("Canvas/A")->SetAsLastSibling();
    EXPECT_EQ(HitPaths({220, 220}).front(), "Canvas/A/A1");
}

TEST_F(RaycastScene, DestroyedObjectsStopBeingHit) {
    // {350, 350} is in B but beyond A, which ends at 300, so only Back is left once the Step has
    // passed.
    Destroy(world.Find("Canvas/B"));
    Step();
    EXPECT_EQ(HitPaths({350, 350}), std::vector<std::string>{"Canvas/Back"});
}

} // namespace
