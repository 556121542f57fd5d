/*
 * Builds small trees of layout groups and compares where the children end up after a frame.
 * MakeGroup creates the group and its children, the test sets the options, Step runs the layout,
 * and BoxIn turns world rectangles into boxes measured from the group's upper-left corner. Rows,
 * columns and grids run as tables of cases; the tests after them cover skipped children, content
 * fitting, nesting and bad settings.
 */
#include "support/UiFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <functional>
#include <ostream>

using namespace engine;

namespace {

// A child's rectangle measured from the group's upper-left corner: left, top, width, height.
struct Box {
    float left, top, width, height;
    bool operator==(const Box& o) const {
        auto near = [](float a, float b) { return std::abs(a - b) < 0.01f; };
        return near(left, o.left) && near(top, o.top) && near(width, o.width) && near(height, o.height);
    }
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "{left " << b.left << ", top " << b.top << ", " << b.width << "x" << b.height << "}";
}

// World heights grow upwards while a box measures down, so top is the distance between the two
// upper edges: 1000 for the group and 940 for the child give 60. World rectangles make the result
// independent of the child's anchors and pivot.
Box BoxIn(const GameObject* child, const GameObject* group) {
    Rect c = child->rectTransform()->WorldRect(), g = group->rectTransform()->WorldRect();
    return {c.x - g.x, g.yMax() - c.yMax(), c.width, c.height};
}

class LayoutTest : public uitest::UiFixture {
  protected:
    // A group object of the given size in the middle of the canvas, with children of the given sizes.
    template <class G> G* MakeGroup(glm::vec2 size, std::vector<glm::vec2> childSizes) {
        group = canvas->CreateChild("Group");
        group->rectTransform()->sizeDelta = size;
        auto* g = group->AddComponent<G>();
        for (std::size_t i = 0; i < childSizes.size(); ++i) {
            GameObject* c = group->CreateChild("Item" + std::to_string(i));
            c->rectTransform()->sizeDelta = childSizes[i];
        }
        return g;
    }
    std::vector<Box> Boxes() const {
        std::vector<Box> out;
        // Walks direct children in sibling order, inactive ones included, so index i matches the
        // i-th size given to MakeGroup.
        for (int i = 0; i < group->childCount(); ++i)
            out.push_back(BoxIn(group->GetChild(i), group));
        return out;
    }
    GameObject* group = nullptr;
};

// One row or column case. The setup gets the base class that both groups share, so one table
// serves both directions; expected boxes are listed in child order, not in order of position.
struct LineCase {
    const char* name;
    bool vertical;
    std::function<void(HorizontalOrVerticalLayoutGroup&)> setup;
    std::vector<glm::vec2> children;
    std::vector<Box> expected;
};
// A case prints as its name in test listings and failure messages.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface instead of TestWithParam, because LayoutTest already brings in the gtest Test
// base and a second one would be ambiguous.
class LineLayout : public LayoutTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineLayout, PlacesChildren) {
    const LineCase& c = GetParam();
    HorizontalOrVerticalLayoutGroup* g;
    if (c.vertical)
        g = MakeGroup<VerticalLayoutGroup>({200, 1000}, c.children);
    else
        g = MakeGroup<HorizontalLayoutGroup>({1000, 200}, c.children);
    c.setup(*g);
    Step();
    EXPECT_EQ(Boxes(), c.expected);
}

const std::vector<glm::vec2> kThree{{100, 50}, {100, 50}, {100, 50}};

// RowUpperLeft changes nothing and so pins the defaults: children keep their size and pack from
// the upper-left corner. RowMiddleCenter splits the free space: (1000 - 300) / 2 = 350 and (200 -
// 50) / 2 = 75.
INSTANTIATE_TEST_SUITE_P(
    Groups, LineLayout,
    ::
        testing::Values(LineCase{"RowUpperLeft",
                                 false,
                                 [](auto&) {},
                                 kThree,
                                 {{0, 0, 100, 50}, {100, 0, 100, 50}, {200, 0, 100, 50}}},
                        LineCase{"RowPaddingSpacing",
                                 false,
                                 [](auto& g) {
                                     // Padding is left, right, top, bottom. The row starts at 10
                                     // and 20, and each further child adds 100 + 5: 115, then 220.
                                     g.padding = {10, 0, 20, 0};
                                     g.spacing = 5;
                                 },
                                 kThree,
                                 {{10, 20, 100, 50}, {115, 20, 100, 50}, {220, 20, 100, 50}}},
                        LineCase{"RowMiddleCenter",
                                 false,
                                 [](auto& g) { g.childAlignment = TextAnchor::MiddleCenter; },
                                 kThree,
                                 {{350, 75, 100, 50}, {450, 75, 100, 50}, {550, 75, 100, 50}}},
                        LineCase{"RowLowerRightPadded",
                                 false,
                                 [](auto& g) {
                                     g.childAlignment = TextAnchor::LowerRight;
                                     // The block is pushed against the padded far edges: left 1000
                                     // - 10 - 300 = 690, top 200 - 10 - 50 = 140.
                                     g.padding = {0, 10, 0, 10};
                                 },
                                 kThree,
                                 {{690, 140, 100, 50}, {790, 140, 100, 50}, {890, 140, 100, 50}}},
                        LineCase{"RowReversed",
                                 false,
                                 [](auto& g) { g.reverseArrangement = true; },
                                 kThree,
                                 {{200, 0, 100, 50}, {100, 0, 100, 50}, {0, 0, 100, 50}}},
                        LineCase{"RowMixedWidths",
                                 false,
                                 [](auto& g) { g.spacing = 10; },
                                 {{100, 50}, {200, 80}, {50, 20}},
                                 {{0, 0, 100, 50}, {110, 0, 200, 80}, {320, 0, 50, 20}}},
                        LineCase{"RowControlsAndExpands",
                                 false,
                                 [](auto& g) {
                                     // Spacing comes off first, then the rest is shared: (1000 -
                                     // 20) / 2 = 490 wide, so the second child starts at 490 + 20
                                     // = 510. Both fill the full height of 200.
                                     g.childControlWidth = g.childControlHeight = true;
                                     g.childForceExpandWidth = g.childForceExpandHeight = true;
                                     g.spacing = 20;
                                 },
                                 {{100, 50}, {100, 50}},
                                 {{0, 0, 490, 200}, {510, 0, 490, 200}}},
                        LineCase{"RowExpandsWithoutControlCentresInCell",
                                 false,
                                 [](auto& g) {
                                     // Each child gets a 500-wide cell but keeps its own 100, so
                                     // centring leaves 200 on both sides: lefts 200 and 500 + 200
                                     // = 700.
                                     g.childForceExpandWidth = true;
                                     g.childAlignment = TextAnchor::UpperCenter;
                                 },
                                 {{100, 50}, {100, 50}},
                                 {{200, 0, 100, 50}, {700, 0, 100, 50}}},
                        LineCase{"ColumnUpperLeftSpacing",
                                 true,
                                 [](auto& g) { g.spacing = 10; },
                                 kThree,
                                 {{0, 0, 100, 50}, {0, 60, 100, 50}, {0, 120, 100, 50}}},
                        LineCase{"ColumnMiddleCenter",
                                 true,
                                 [](auto& g) {
                                     // The column is 3 * 50 + 2 * 10 = 170 high, so it starts at
                                     // (1000 - 170) / 2 = 415 and goes on in steps of 60.
                                     g.spacing = 10;
                                     g.childAlignment = TextAnchor::MiddleCenter;
                                 },
                                 kThree,
                                 {{50, 415, 100, 50}, {50, 475, 100, 50}, {50, 535, 100, 50}}},
                        LineCase{
                            "ColumnReversedPadded",
                            true,
                            [](auto& g) {
                                g.reverseArrangement = true;
                                g.padding = {5, 0, 7, 0};
                            },
                            kThree,
                            {{5, 107, 100, 50}, {5, 57, 100, 50}, {5, 7, 100, 50}}},
                        LineCase{"ColumnControlsWidth",
                                 true,
                                 [](auto& g) { g.childControlWidth = g.childForceExpandWidth = true; },
                                 {{100, 50}},
                                 {{0, 0, 200, 50}}}),
    [](const auto& test) { return std::string(test.param.name); });

struct GridCase {
    const char* name;
    std::function<void(GridLayoutGroup&)> setup;
    // Expected boxes of children 0, 3 and 6 of seven.
    Box first, fourth, seventh;
};
// A case prints as its name in test listings and failure messages.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

class GridLayout : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayout, PlacesCells) {
    const GridCase& c = GetParam();
    // The 30x30 children differ from the cell size, so a match proves that the grid resizes them.
    auto* g = MakeGroup<GridLayoutGroup>({1000, 1000}, std::vector<glm::vec2>(7, glm::vec2{30, 30}));
    // Common cell settings come before setup, so a case may replace them. A step to the next cell
    // is 210 across or 120 down.
    g->cellSize = {200, 100};
    g->spacing = {10, 20};
    c.setup(*g);
    Step();
    auto boxes = Boxes();
    EXPECT_EQ(boxes[0], c.first);
    EXPECT_EQ(boxes[3], c.fourth);
    EXPECT_EQ(boxes[6], c.seventh);
}

// In FlexibleFillsRows four cells need 4 * 200 + 3 * 10 = 830 while five would need 1040, so child
// 3 ends the first row at 3 * 210 = 630 and child 6 is third in the second row, at 420 and 120.
INSTANTIATE_TEST_SUITE_P(
    Grids, GridLayout,
    ::testing::Values(
        // Four 200-wide cells with 10 between fit in 1000.
        GridCase{
            "FlexibleFillsRows", [](auto&) {}, {0, 0, 200, 100}, {630, 0, 200, 100}, {420, 120, 200, 100}},
        GridCase{"FixedColumns",
                 [](auto& g) {
                     g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
                     g.constraintCount = 3;
                 },
                 {0, 0, 200, 100},
                 {0, 120, 200, 100},
                 {0, 240, 200, 100}},
        GridCase{"FixedColumnsCentred",
                 [](auto& g) {
                     g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
                     g.constraintCount = 3;
                     // The 3x3 block is 620 by 340, so it starts at (1000 - 620) / 2 = 190 and
                     // (1000 - 340) / 2 = 330.
                     g.childAlignment = TextAnchor::MiddleCenter;
                 },
                 {190, 330, 200, 100},
                 {190, 450, 200, 100},
                 {190, 570, 200, 100}},
        GridCase{"PaddedUpperRightCorner",
                 [](auto& g) {
                     g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
                     g.constraintCount = 3;
                     // The corner changes the filling direction, not the block's place: the block
                     // still starts at the left padding of 15, and the first child takes its
                     // rightmost column, 15 + 2 * 210 = 435.
                     g.startCorner = GridLayoutGroup::Corner::UpperRight;
                     g.padding = {15, 0, 25, 0};
                 },
                 {435, 25, 200, 100},
                 {435, 145, 200, 100},
                 {435, 265, 200, 100}},
        GridCase{"LowerLeftCorner",
                 [](auto& g) {
                     g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
                     g.constraintCount = 3;
                     // Rows fill upwards, so child 0 is in the bottom row of three, at 2 * 120 =
                     // 240.
                     g.startCorner = GridLayoutGroup::Corner::LowerLeft;
                 },
                 {0, 240, 200, 100},
                 {0, 120, 200, 100},
                 {0, 0, 200, 100}},
        GridCase{"ColumnsFirst",
                 [](auto& g) {
                     g.constraint = GridLayoutGroup::Constraint::FixedRowCount;
                     g.constraintCount = 2;
                     // Cells fill down columns of two: counting from 0, child 3 is the second in
                     // column 1, at 210 and 120, and child 6 the first in column 3, at 3 * 210 =
                     // 630.
                     g.startAxis = GridLayoutGroup::Axis::Vertical;
                 },
                 {0, 0, 200, 100},
                 {210, 120, 200, 100},
                 {630, 0, 200, 100}},
        GridCase{"Reversed",
                 [](auto& g) {
                     g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
                     g.constraintCount = 3;
                     // Children are dealt out from the last: child 6 takes the first cell, child 3
                     // stays in the middle and child 0 takes the seventh cell, at the start of the
                     // third row.
                     g.reverseArrangement = true;
                 },
                 {0, 240, 200, 100},
                 {0, 120, 200, 100},
                 {0, 0, 200, 100}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LayoutTest, InactiveChildrenTakeNoPlaceAndStayPut) {
    MakeGroup<HorizontalLayoutGroup>({1000, 200}, kThree);
    GameObject* middle = group->GetChild(1);
    middle->rectTransform()->anchoredPosition = {-300, -300};
    middle->SetActive(false);
    Step();
    EXPECT_EQ(BoxIn(group->GetChild(0), group), (Box{0, 0, 100, 50}));
    EXPECT_EQ(BoxIn(group->GetChild(2), group), (Box{100, 0, 100, 50}));
    EXPECT_EQ(middle->rectTransform()->anchoredPosition, glm::vec2(-300, -300));

    // Activating it again must trigger a new layout: it gets the second place back and pushes the
    // last child from 100 to 200.
    middle->SetActive(true);
    Step();
    EXPECT_EQ(BoxIn(middle, group), (Box{100, 0, 100, 50}));
    EXPECT_EQ(BoxIn(group->GetChild(2), group), (Box{200, 0, 100, 50}));
}

TEST_F(LayoutTest, IgnoredChildrenAreLeftAlone) {
    MakeGroup<VerticalLayoutGroup>({200, 1000}, kThree);
    group->GetChild(0)->AddComponent<LayoutElement>()->ignoreLayout = true;
    group->GetChild(0)->rectTransform()->anchoredPosition = {12, 34};
    Step();
    EXPECT_EQ(group->GetChild(0)->rectTransform()->anchoredPosition, glm::vec2(12, 34));
    EXPECT_EQ(BoxIn(group->GetChild(1), group), (Box{0, 0, 100, 50}));
}

TEST_F(LayoutTest, DisabledGroupLeavesChildrenWhereTheyAre) {
    auto* g = MakeGroup<HorizontalLayoutGroup>({1000, 200}, kThree);
    g->enabled = false;
    std::vector<glm::vec2> before;
    for (int i = 0; i < 3; ++i) {
        group->GetChild(i)->rectTransform()->anchoredPosition = {i * 7.0f, -i * 3.0f};
        before.push_back(group->GetChild(i)->rectTransform()->anchoredPosition);
    }
    Step();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(group->GetChild(i)->rectTransform()->anchoredPosition, before[i]) << i;
    g->enabled = true;
    Step();
    EXPECT_EQ(BoxIn(group->GetChild(2), group), (Box{200, 0, 100, 50}));
}

TEST_F(LayoutTest, ContentSizeFitterGrowsWithChildren) {
    // The starting height of 10 is far too small, so the right result has to come from the fitter:
    // 10 + 200 + 15 + 10 = 235.
    auto* g = MakeGroup<VerticalLayoutGroup>({300, 10}, {{100, 50}, {100, 50}, {100, 50}, {100, 50}});
    g->padding = {0, 0, 10, 10};
    g->spacing = 5;
    group->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Step();
    EXPECT_FLOAT_EQ(group->rectTransform()->size().y, 10 + 4 * 50 + 3 * 5 + 10);
    EXPECT_FLOAT_EQ(group->rectTransform()->size().x, 300); // the other axis is unconstrained

    // One child joins and one drops out, which leaves four active, so the height stays 235. Late
    // comes fourth, after the upper padding and three steps of 50 + 5, at 175.
    group->CreateChild("Late")->rectTransform()->sizeDelta = {100, 50};
    group->GetChild(0)->SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(group->rectTransform()->size().y, 10 + 4 * 50 + 3 * 5 + 10);
    EXPECT_EQ(BoxIn(group->Find("Late"), group), (Box{0, 10 + 3 * 55, 100, 50}));
}

TEST_F(LayoutTest, GridContentFitsItsRows) {
    auto* g = MakeGroup<GridLayoutGroup>({1000, 0}, std::vector<glm::vec2>(9, glm::vec2{1, 1}));
    g->cellSize = {200, 100};
    g->spacing = {10, 20};
    g->padding = {0, 0, 5, 5};
    group->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Step();
    // Four cells a row: nine children need three rows.
    EXPECT_FLOAT_EQ(group->rectTransform()->size().y, 5 + 3 * 100 + 2 * 20 + 5);
}

TEST_F(LayoutTest, NestedGroupsUseTheirChildrensSizes) {
    // A column of two rows; each row sizes itself from its own children, the column stacks the rows.
    auto* column = MakeGroup<VerticalLayoutGroup>({1000, 10}, {});
    column->spacing = 10;
    // The column takes over the rows' sizes, so they get what their own groups ask for: 3 * 50 + 2
    // * 4 = 158 wide, and 80 or 100 high.
    column->childControlHeight = true;
    column->childControlWidth = true;
    group->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<GameObject*> rows;
    for (int r = 0; r < 2; ++r) {
        GameObject* row = group->CreateChild("Row" + std::to_string(r));
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->spacing = 4;
        for (int i = 0; i < 3; ++i)
            row->CreateChild("Cell")->rectTransform()->sizeDelta = {50, 80.0f + r * 20};
        rows.push_back(row);
    }
    // A single frame has to settle both levels: the cells size the rows, and the rows size the
    // column at 80 + 10 + 100 = 190.
    Step();
    EXPECT_EQ(BoxIn(rows[0], group), (Box{0, 0, 158, 80}));
    EXPECT_EQ(BoxIn(rows[1], group), (Box{0, 90, 158, 100}));
    EXPECT_EQ(BoxIn(rows[1]->GetChild(2), group), (Box{108, 90, 50, 100}));
    EXPECT_FLOAT_EQ(group->rectTransform()->size().y, 190);
}

TEST_F(LayoutTest, LayoutElementSetsPreferredSize) {
    auto* g = MakeGroup<HorizontalLayoutGroup>({1000, 200}, {{1, 1}, {1, 1}});
    g->childControlWidth = g->childControlHeight = true;
    auto* e = group->GetChild(0)->AddComponent<LayoutElement>();
    e->preferredWidth = 300;
    e->preferredHeight = 60;
    // Preferred widths use 400 of 1000 and the remaining 600 goes to the one flexible child,
    // making it 700 wide. It states no preferred height, so its controlled height becomes 0
    // instead of staying at 1.
    auto* flexible = group->GetChild(1)->AddComponent<LayoutElement>();
    flexible->preferredWidth = 100;
    flexible->flexibleWidth = 1;
    Step();
    EXPECT_EQ(BoxIn(group->GetChild(0), group), (Box{0, 0, 300, 60}));
    EXPECT_EQ(BoxIn(group->GetChild(1), group), (Box{300, 0, 700, 0}));
}

TEST_F(LayoutTest, ForceRebuildPlacesAtOnceEvenWhenDetached) {
    auto tree = GameObject::Create("Detached", true);
    tree->rectTransform()->sizeDelta = {1000, 200};
    tree->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
    for (int i = 0; i < 2; ++i)
        tree->CreateChild("C")->rectTransform()->sizeDelta = {100, 50};
    // No Step runs here and the tree is not under the canvas, so the call itself has to do the
    // placing: 100 + 10 = 110 for the second child.
    LayoutRebuilder::ForceRebuild(tree->rectTransform());
    EXPECT_EQ(BoxIn(tree->GetChild(1), tree.get()), (Box{110, 0, 100, 50}));
}

TEST_F(LayoutTest, BadGridSettingsAreSurvivedWithAWarning) {
    auto* g = MakeGroup<GridLayoutGroup>({1000, 1000}, std::vector<glm::vec2>(3, glm::vec2{1, 1}));
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Zero columns end up as one: the third child lands in the third row, two default cell heights
    // of 100 down.
    g->constraintCount = 0;
    Step();
    EXPECT_EQ(BoxIn(group->GetChild(2), group), (Box{0, 200, 100, 100}));
    EXPECT_FALSE(warnings.empty());

    g->constraint = GridLayoutGroup::Constraint::Flexible;
    g->cellSize = {0, 0};
    g->spacing = {0, 0};
    Step(); // an unbounded line of zero-sized cells must not overflow
    EXPECT_EQ(BoxIn(group->GetChild(2), group), (Box{0, 0, 0, 0}));
}

} // namespace
