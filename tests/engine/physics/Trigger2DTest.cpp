/*
 * Moves 2D colliders around, steps the world and checks which enter and exit events the handlers
 * hear. Overlaps are compared during World::Step, so each change of place or state needs a step
 * before its events can be read. The fixture sets up one trigger, the marker, and a strip of
 * ordinary cells; logs attached to either side record the events, and Physics2D::OverlapCount
 * shows whether any pair is still held. The last tests ask a collider for its world rectangle
 * directly, without the fixture.
 */
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ITrigger2DHandler.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Records what its object's colliders hear, as "enter Cell3" / "exit Cell3".
class TriggerLog : public Behaviour, public ITrigger2DHandler {
  public:
    std::vector<std::string> events;
    // Optional; lets a test destroy or hide objects while events are still being delivered.
    std::function<void(Collider2D*)> onEnter;

    // rfind with position 0 can match only at the start, so this is a prefix test. The added space
    // makes the kind match as a whole word.
    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& e : events)
            n += e.rfind(kind + " ", 0) == 0;
        return n;
    }
    void OnTriggerEnter2D(Collider2D* other) override {
        // The name is stored before onEnter runs, because that callback may destroy other.
        events.push_back("enter " + other->name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D* other) override { events.push_back("exit " + other->name()); }
};

// A canvas-like UI root at the origin with a thin centre marker and a strip of ten touching 100-pixel cells.
class Trigger2DTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetQuiet(true);
        // The second argument makes it a UI object, which gives it the rectTransform used on the
        // next line.
        GameObject* canvas = world.Add(GameObject::Create("Canvas", true));
        canvas->rectTransform()->sizeDelta = {1080, 1920};
        marker = canvas->CreateChild("Center");
        // Centred on the canvas, so the marker covers x = -5 to 5.
        marker->rectTransform()->sizeDelta = {10, 200};
        markerCollider = marker->AddComponent<BoxCollider2D>();
        // The cells are left as ordinary colliders, so events come only from pairs that include
        // the marker.
        markerCollider->isTrigger = true;
        markerLog = marker->AddComponent<TriggerLog>();
        strip = canvas->CreateChild("Strip");
        for (int i = 0; i < 10; ++i) {
            GameObject* cell = strip->CreateChild("Cell" + std::to_string(i));
            cell->rectTransform()->anchoredPosition = {i * 100.0f, 0};
            // No size is set, so the collider fits the cell's rect.
            cell->AddComponent<BoxCollider2D>();
            cells.push_back(cell);
        }
        // Cell9 is then centred at -1100 and ends at -1050, so the first step sees no overlap and
        // the tests start with empty logs.
        PlaceStrip(-2000); // far to the left of the marker
        world.Step(1 / 60.f);
    }
    void PlaceStrip(float x) { strip->rectTransform()->anchoredPosition = {x, 0}; }
    // Puts Cell0 over the marker and lets a frame see it.
    void OverlapFirstCell() {
        // Cell0 now covers -50 to 50 and Cell1 begins at 50, so only one cell meets the marker.
        // The check compares the whole log, so this must come before any other overlap in a test.
        PlaceStrip(0);
        world.Step(1 / 60.f);
        ASSERT_EQ(markerLog->events, std::vector<std::string>{"enter Cell0"});
    }

    World world;
    GameObject* marker = nullptr;
    BoxCollider2D* markerCollider = nullptr;
    TriggerLog* markerLog = nullptr;
    GameObject* strip = nullptr;
    std::vector<GameObject*> cells;
};

TEST_F(Trigger2DTest, AStripSlidingAcrossTheMarkerEntersOncePerCell) {
    TriggerLog* cellLog = cells[4]->AddComponent<TriggerLog>();
    // Cell i spans strip x + 100 i - 50 .. + 50, so from -1000 to 100 every cell crosses x = 0.
    PlaceStrip(-1000);
    // Cell9 ends at -50 here, still short of the marker at -5, so the slide starts with nothing
    // overlapping.
    world.Step(1 / 60.f);
    // The strip travels 1100 pixels in a second. InOutQuad peaks at twice the average speed, about
    // 37 pixels a frame, while a cell overlaps the marker for 110 pixels of travel, so no cell can
    // jump across between two steps. The 70 frames leave ten after the tween's 60 for the last
    // exit.
    Tweens::MoveX(strip->transform(), 100, 1.0f).SetEase(Ease::InOutQuad);
    for (int frame = 0; frame < 70; ++frame)
        world.Step(1 / 60.f);

    // Enters are picked out because exits mix in: cells are 100 apart but each overlaps for 110,
    // so the next one enters before the last has left.
    std::vector<std::string> enters;
    for (auto& e : markerLog->events)
        if (e.rfind("enter", 0) == 0) enters.push_back(e);
    std::vector<std::string> expected;
    for (int i = 9; i >= 0; --i)
        expected.push_back("enter Cell" + std::to_string(i)); // the strip moves right
    EXPECT_EQ(enters, expected);
    // At x = 100 Cell0 spans 50 to 150, clear of the marker's edge at 5.
    EXPECT_EQ(markerLog->Count("exit"), 10) << "Cell0 ends just past the marker";
    EXPECT_EQ(Physics2D::OverlapCount(world), 0);
    EXPECT_EQ(cellLog->events, (std::vector<std::string>{"enter Center", "exit Center"}))
        << "the cell's own handlers hear the marker";
}

TEST_F(Trigger2DTest, StayingInsideRaisesNothingAndReEnteringCountsAgain) {
    OverlapFirstCell();
    for (int i = 0; i < 5; ++i)
        world.Step(1 / 60.f);
    // Cell0 now covers -70 to 30 and Cell1 starts at 30, so the set of overlaps is unchanged
    // although the strip moved.
    PlaceStrip(-20); // still overlapping
    world.Step(1 / 60.f);
    EXPECT_EQ(markerLog->events.size(), 1u);
    PlaceStrip(-2000);
    // Without a step while the strip is away, the move out and back would go unseen and raise no
    // events.
    world.Step(1 / 60.f);
    PlaceStrip(0);
    world.Step(1 / 60.f);
    EXPECT_EQ(markerLog->events, (std::vector<std::string>{"enter Cell0", "exit Cell0", "enter Cell0"}));
}

TEST_F(Trigger2DTest, TouchingEdgesIsNotAnOverlap) {
    PlaceStrip(-955); // Cell9 ends at x = -5, where the marker begins
    world.Step(1 / 60.f);
    EXPECT_TRUE(markerLog->events.empty());
    // One pixel further right, Cell9 ends at -4 and overlaps the marker by 1.
    PlaceStrip(-954);
    world.Step(1 / 60.f);
    EXPECT_EQ(markerLog->events, std::vector<std::string>{"enter Cell9"});
}

// The ways differ in what is left at the next step: a hidden or disabled collider still exists,
// whereas DestroyImmediate has already removed it.
enum class Leave { Deactivate, DeactivateStrip, DisableCollider, Destroy, DestroyStrip, DestroyImmediate };

struct LeaveCase {
    const char* name;
    Leave how;
    int exitsHeard; // a collider destroyed before the step saw it cannot be named, so it gets no exit
};
// A case prints as its name in test listings and failure messages.
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter to the existing fixture, so each case starts with a new world, marker and
// strip.
class Trigger2DLeaveTest : public Trigger2DTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Trigger2DLeaveTest, ACellThatGoesAwayLeavesTheOverlapSet) {
    OverlapFirstCell();
    GameObject* cell = cells[0];
    switch (GetParam().how) {
    case Leave::Deactivate:
        cell->SetActive(false);
        break;
    case Leave::DeactivateStrip:
        strip->SetActive(false);
        break;
    case Leave::DisableCollider:
        cell->GetComponent<BoxCollider2D>()->SetEnabled(false);
        break;
    case Leave::Destroy:
        // Neither the cell nor cells[0] may be used after this; the checks below go only through
        // the marker's log and the world.
        engine::Destroy(cell);
        break;
    case Leave::DestroyStrip:
        engine::Destroy(strip);
        break;
    case Leave::DestroyImmediate:
        engine::DestroyImmediate(cell);
        break;
    }
    world.Step(1 / 60.f);
    // A second step would show up an exit sent twice or a pair brought back.
    world.Step(1 / 60.f);
    EXPECT_EQ(markerLog->Count("exit"), GetParam().exitsHeard);
    EXPECT_EQ(markerLog->Count("enter"), 1);
    EXPECT_EQ(Physics2D::OverlapCount(world), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, Trigger2DLeaveTest,
                         ::testing::Values(LeaveCase{"Deactivate", Leave::Deactivate, 1},
                                           LeaveCase{"DeactivateStrip", Leave::DeactivateStrip, 1},
                                           LeaveCase{"DisableCollider", Leave::DisableCollider, 1},
                                           LeaveCase{"Destroy", Leave::Destroy, 1},
                                           LeaveCase{"DestroyStrip", Leave::DestroyStrip, 1},
                                           LeaveCase{"DestroyImmediate", Leave::DestroyImmediate, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// The reverse of the cases above: the trigger goes and the ordinary cell has to hear about it. The
// checks read the cell's log because markerLog is destroyed along with the marker.
TEST_F(Trigger2DTest, DestroyingTheMarkerMidOverlapTellsTheCell) {
    // Added before the overlap begins, otherwise the cell's log would miss the enter.
    TriggerLog* cellLog = cells[0]->AddComponent<TriggerLog>();
    OverlapFirstCell();
    engine::Destroy(marker);
    world.Step(1 / 60.f);
    world.Step(1 / 60.f);
    EXPECT_EQ(cellLog->events, (std::vector<std::string>{"enter Center", "exit Center"}));
    EXPECT_EQ(Physics2D::OverlapCount(world), 0);
}

TEST_F(Trigger2DTest, AHandlerThatDestroysTheOtherSideEndsThatEvent) {
    // A second log on the same object, expected to be called after markerLog, so it shows whether
    // delivery goes on once the first handler has acted.
    TriggerLog* after = marker->AddComponent<TriggerLog>();
    cells[0]->AddComponent<TriggerLog>(); // goes with the cell
    markerLog->onEnter = [](Collider2D* other) { engine::DestroyImmediate(other->gameObject()); };
    PlaceStrip(0);
    world.Step(1 / 60.f);
    EXPECT_EQ(markerLog->events, std::vector<std::string>{"enter Cell0"});
    EXPECT_TRUE(after->events.empty()) << "the destroyed cell cannot be handed to later handlers";
    // The destroyed cell's pair must be dropped without an exit, so the marker's log stays at one
    // entry.
    world.Step(1 / 60.f);
    EXPECT_EQ(Physics2D::OverlapCount(world), 0);
    EXPECT_EQ(markerLog->events.size(), 1u);
}

// Each side is told separately. The cell hears enter although the marker was hidden during the
// same event, and then hears exit on the next step; the hidden marker hears no exit itself.
TEST_F(Trigger2DTest, AHandlerThatHidesItsObjectStillLeavesTheOtherSideBalanced) {
    TriggerLog* cellLog = cells[0]->AddComponent<TriggerLog>();
    TriggerLog* after = marker->AddComponent<TriggerLog>();
    markerLog->onEnter = [&](Collider2D*) { marker->SetActive(false); };
    PlaceStrip(0);
    world.Step(1 / 60.f);
    EXPECT_TRUE(after->events.empty()) << "handlers on a hidden object are not called";
    EXPECT_EQ(cellLog->events, std::vector<std::string>{"enter Center"});
    world.Step(1 / 60.f);
    EXPECT_EQ(cellLog->events, (std::vector<std::string>{"enter Center", "exit Center"}));
    EXPECT_EQ(markerLog->events, std::vector<std::string>{"enter Cell0"});
    EXPECT_EQ(Physics2D::OverlapCount(world), 0);
}

TEST_F(Trigger2DTest, OnlyPairsWithATriggerAreTracked) {
    // Cells touch each other but none is a trigger; two overlapping triggers pair once.
    PlaceStrip(-2000);
    // Puts Cell0 exactly on Cell1, a full overlap of two ordinary colliders, which must not count.
    cells[0]->rectTransform()->anchoredPosition = cells[1]->rectTransform()->anchoredPosition;
    world.Step(1 / 60.f);
    EXPECT_EQ(Physics2D::OverlapCount(world), 0);

    // Left at its default place, it lies over the marker in the middle of the canvas. Both are
    // triggers, yet the count is 1 while each side gets its own enter.
    GameObject* other = marker->parent()->CreateChild("OtherTrigger");
    other->AddComponent<BoxCollider2D>()->isTrigger = true;
    TriggerLog* otherLog = other->AddComponent<TriggerLog>();
    world.Step(1 / 60.f);
    EXPECT_EQ(Physics2D::OverlapCount(world), 1);
    EXPECT_EQ(markerLog->events, std::vector<std::string>{"enter OtherTrigger"});
    EXPECT_EQ(otherLog->events, std::vector<std::string>{"enter Center"});
}

TEST_F(Trigger2DTest, TheStepIsInstalledOnceAndByTheFirstCollider) {
    World fresh;
    EXPECT_FALSE(Physics2D::IsInstalled(fresh));
    // The object joins the world before it gets a collider, so the two checks around this show
    // that it is the collider that installs the step.
    GameObject* a = fresh.Add(GameObject::Create("A"));
    EXPECT_FALSE(Physics2D::IsInstalled(fresh));
    auto* trigger = a->AddComponent<BoxCollider2D>();
    trigger->isTrigger = true;
    trigger->size = {1, 1};
    EXPECT_TRUE(Physics2D::IsInstalled(fresh));
    // Installing again must do nothing: the one overlap still gives a single enter.
    Physics2D::Install(fresh);
    Physics2D::Install(fresh);
    auto* log = a->AddComponent<TriggerLog>();
    GameObject* b = fresh.Add(GameObject::Create("B"));
    // B stays at its default position on top of A. It is not a trigger; one trigger in the pair is
    // enough.
    b->AddComponent<BoxCollider2D>()->size = {1, 1};
    fresh.Step(0.1f);
    EXPECT_EQ(log->events, std::vector<std::string>{"enter B"}) << "one step, however often installed";
}

struct BoundsCase {
    const char* name;
    bool ui;
    // Zero on a UI object means fit the rect: sizeDelta 200 x 50 gives bounds of 200 x 50. An
    // explicit 20 x 40 replaces it.
    glm::vec2 size;
    // Shifts the box from the object's position: size (2, 1) at (5, 5) with offset (1, 0) is
    // centred at (6, 5), so its corner is (5, 4.5).
    glm::vec2 offset;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
    // x and y are the lowest corner, not the centre: 200 x 50 centred at (500, 300) starts at
    // (400, 275).
    Rect expected;
};
// A case prints as its name in test listings and failure messages.
void PrintTo(const BoundsCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxCollider2DBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(BoxCollider2DBoundsTest, WorldBoundsFollowTheObject) {
    const BoundsCase& c = GetParam();
    World world;
    GameObject* go = world.Add(GameObject::Create("Box", c.ui));
    // Set for each UI case, so zero-sized boxes have a known rect to fit.
    if (c.ui) go->rectTransform()->sizeDelta = {200, 50};
    go->transform()->SetLocalPosition(c.position);
    go->transform()->SetLocalEulerAngles(c.euler);
    go->transform()->SetLocalScale(c.scale);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = c.size;
    box->offset = c.offset;
    Rect r;
    ASSERT_TRUE(box->WorldBounds(r));
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
}

// A 2 x 2 square turned 45 degrees needs upright bounds as wide as its diagonal, 2.83.
const float kDiag = 2.0f * std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxCollider2DBoundsTest,
    ::testing::Values(
        BoundsCase{"UiFitsItsRect", true, {0, 0}, {0, 0}, {500, 300, 0}, {}, {1, 1, 1}, {400, 275, 200, 50}},
        BoundsCase{
            "UiFitWithOffset", true, {0, 0}, {10, -5}, {500, 300, 0}, {}, {1, 1, 1}, {410, 270, 200, 50}},
        BoundsCase{"UiScaledRect", true, {0, 0}, {0, 0}, {0, 0, 0}, {}, {2, 1, 1}, {-200, -25, 400, 50}},
        BoundsCase{"UiExplicitSize", true, {20, 40}, {0, 0}, {100, 100, 0}, {}, {1, 1, 1}, {90, 80, 20, 40}},
        BoundsCase{"WorldBox", false, {2, 1}, {1, 0}, {5, 5, 3}, {}, {1, 1, 1}, {5, 4.5f, 2, 1}},
        BoundsCase{"WorldBoxTurned",
                   false,
                   {2, 2},
                   {0, 0},
                   {0, 0, 0},
                   {0, 0, 45},
                   {1, 1, 1},
                   {-kDiag / 2, -kDiag / 2, kDiag, kDiag}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(BoxCollider2DTest, AWorldBoxWithNoSizeIsEmptyAndSaysSoOnce) {
    World world;
    Debug::SetQuiet(true);
    int warnings = 0;
    // The callback holds a reference to the local count, so it has to be removed before the test
    // returns.
    int id = Debug::AddListener(
        [&](LogLevel level, const std::string&) { warnings += level == LogLevel::Warning; });
    GameObject* go = world.Add(GameObject::Create("Bare"));
    auto* box = go->AddComponent<BoxCollider2D>();
    // Shares its default place with Other, so a pair would appear if this box had any area.
    box->isTrigger = true;
    GameObject* other = world.Add(GameObject::Create("Other"));
    other->AddComponent<BoxCollider2D>()->size = {5, 5};
    Rect r;
    EXPECT_FALSE(box->WorldBounds(r));
    // Both steps follow a direct WorldBounds call that already failed, and the total must still be
    // one warning.
    world.Step(0.1f);
    world.Step(0.1f);
    Debug::RemoveListener(id);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(Physics2D::OverlapCount(world), 0);
}

} // namespace
