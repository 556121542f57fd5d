/*
 * Drives scroll views by direct calls and by pointer events and checks where the content ends up.
 * The vertical content rests at y 0 and moves up as the list is scrolled down; 3000 of content in
 * a view of 1000 can go as far as y 2000. The normalized position runs the other way, 1 at the top
 * and 0 at the bottom, while a horizontal view starts at 0 and its x turns negative. Limits depend
 * on the laid-out size, so a Step follows when rows are added or switched off.
 */
#include "support/UiFixture.h"

#include "engine/ui/Build.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <ostream>

using namespace engine;

namespace {

// A 1000x1000 view at the canvas' lower-left with content 3000 high anchored at its top.
class ScrollRectTest : public uitest::UiFixture {
  protected:
    ScrollRectTest() {
        view = ui::MakeScrollView(canvas, "List");
        RectTransform* rt = view.root->rectTransform();
        // With both anchors in one point, sizeDelta is the real size of the view, whatever the
        // canvas measures.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->sizeDelta = {1000, 1000};
        view.content->gameObject()->AddComponent<VerticalLayoutGroup>();
        for (int i = 0; i < 10; ++i)
            AddRow();
        scroll = view.scrollRect;
        // With inertia a movement could go on in later Steps and the exact positions below would
        // not hold; the flick test turns it on again.
        scroll->inertia = false;
        Step();
    }
    void AddRow() {
        ui::MakeObject(view.content->gameObject(), "Row")->rectTransform()->sizeDelta = {1000, 300};
    }
    float ContentY() const { return view.content->anchoredPosition.y; }

    ui::ScrollView view;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, StartsAtTheTop) {
    EXPECT_FLOAT_EQ(view.content->size().y, 3000);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

struct MoveCase {
    const char* name;
    std::vector<float> moves; // upward pointer movements, in canvas pixels
    float contentY;
    float normalized;
};
// A case prints as its name in test listings and failure messages.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollMoves : public ScrollRectTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ScrollMoves, StayWithinTheContent) {
    // Each move is limited on its own: 5000 stops at 2000, and -500 from there gives 1500. The
    // normalized value is 1 - y / 2000, so 500 gives 0.75 and 300 gives 0.85.
    for (float m : GetParam().moves)
        scroll->MoveContent({0, m});
    EXPECT_FLOAT_EQ(ContentY(), GetParam().contentY);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), GetParam().normalized);
}

INSTANTIATE_TEST_SUITE_P(Moves, ScrollMoves,
                         ::testing::Values(MoveCase{"Partway", {500}, 500, 0.75f},
                                           MoveCase{"PastTheBottom", {5000}, 2000, 0},
                                           MoveCase{"PastTheTop", {-300}, 0, 1},
                                           MoveCase{"DownThenBackUp", {5000, -500}, 1500, 0.25f},
                                           MoveCase{"ManySmallSteps", {100, 100, 100}, 300, 0.85f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ScrollRectTest, HorizontalMovementIsIgnoredInAVerticalView) {
    scroll->MoveContent({300, 200});
    EXPECT_FLOAT_EQ(view.content->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(ContentY(), 200);
}

TEST_F(ScrollRectTest, NormalizedPositionCanBeSet) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentY(), 1000);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(ContentY(), 2000);
    scroll->SetVerticalNormalizedPosition(7); // out of range reads as the end
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(ScrollRectTest, WheelNotchesMoveBySensitivity) {
    scroll->scrollSensitivity = 50;
    scroll->Scroll({0, -3}); // wheel towards the player: further down the list
    EXPECT_FLOAT_EQ(ContentY(), 150);
    // Ten notches back would be 500, but only 150 are left, so it stops at the top.
    scroll->Scroll({0, 10});
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(ScrollRectTest, ShrinkingContentPullsTheViewBack) {
    scroll->SetVerticalNormalizedPosition(0);
    ASSERT_FLOAT_EQ(ContentY(), 2000);
    // Three rows of 300 remain, 900 in a view of 1000, so there is no range left to scroll; the
    // old y of 2000 has to be given up within one Step.
    for (int i = 0; i < 7; ++i)
        view.content->gameObject()->GetChild(i)->SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(view.content->size().y, 900);
    EXPECT_FLOAT_EQ(ContentY(), 0); // content smaller than the view rests at the top
    scroll->MoveContent({0, 400});
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(ScrollRectTest, FlickGlidesOnAndStopsAtTheEdge) {
    scroll->inertia = true;
    events->HandlePointerDown({500, 100});
    for (int i = 1; i <= 4; ++i) {
        events->HandlePointerMove({500, 100 + i * 100.0f});
        // The Step between moves lets time pass, so the drag has a speed when it is released.
        Step();
    }
    // Released at the point of the last move, so letting go adds no movement of its own.
    events->HandlePointerUp({500, 500});
    float released = ContentY();
    EXPECT_GT(scroll->velocity().y, 0);
    Step();
    EXPECT_GT(ContentY(), released);
    // The limit of 600 frames turns a glide that never ends into a failure instead of a hang; the
    // speed has to become exactly zero.
    for (int i = 0; i < 600 && scroll->velocity() != glm::vec2(0); ++i)
        Step();
    EXPECT_EQ(scroll->velocity(), glm::vec2(0));
    EXPECT_LE(ContentY(), 2000);
    EXPECT_GE(ContentY(), released);
}

TEST_F(ScrollRectTest, ContentlessViewDoesNothing) {
    // Without content the calls and the Step have to get by with nothing to move, and the position
    // reads as zero.
    scroll->content = nullptr;
    scroll->MoveContent({0, 100});
    scroll->Scroll({0, 1});
    scroll->SetNormalizedPosition({0.5f, 0.5f});
    Step();
    EXPECT_EQ(scroll->normalizedPosition(), glm::vec2(0));
}

using SideScrollTest = uitest::UiFixture;

TEST_F(SideScrollTest, HorizontalViewScrollsSideways) {
    ui::ScrollView view = ui::MakeScrollView(canvas, "Strip", /*vertical=*/false);
    RectTransform* rt = view.root->rectTransform();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = {1000, 300};
    view.scrollRect->inertia = false;
    view.content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    for (int i = 0; i < 10; ++i)
        ui::MakeObject(view.content->gameObject(), "Cell")->rectTransform()->sizeDelta = {300, 300};
    Step();
    ASSERT_FLOAT_EQ(view.content->size().x, 3000);
    EXPECT_FLOAT_EQ(view.scrollRect->horizontalNormalizedPosition(), 0);

    // The range is again 3000 - 1000 = 2000, so 500 to the left is 0.25; the 40 upwards is
    // dropped.
    view.scrollRect->MoveContent({-500, 40}); // finger to the left: later cells come in
    EXPECT_FLOAT_EQ(view.content->anchoredPosition.x, -500);
    EXPECT_FLOAT_EQ(view.content->anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(view.scrollRect->horizontalNormalizedPosition(), 0.25f);

    view.scrollRect->Scroll({0, -1}); // an ordinary wheel turned down also moves a sideways list on
    EXPECT_FLOAT_EQ(view.content->anchoredPosition.x, -500 - view.scrollRect->scrollSensitivity);
    view.scrollRect->MoveContent({9000, 0});
    EXPECT_FLOAT_EQ(view.scrollRect->horizontalNormalizedPosition(), 0);
}

} // namespace
