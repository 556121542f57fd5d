// The layout system lays out again only what changed: these tests count the groups that run and check the
// result against a full layout of the same tree.
#include "support/UiFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <functional>
#include <map>

using namespace engine;

namespace {

// Forwards to the real group and counts on the way, so the layout itself is unchanged. SetLayout
// takes one axis at a time, so a single layout can add more than one to the count; the tests ask
// only for zero or for more than zero, never for an exact number.
template <class G> class Counting : public G {
  public:
    int calls = 0;
    void SetLayout(int axis) override {
        ++calls;
        G::SetLayout(axis);
    }
};
using CountingColumn = Counting<VerticalLayoutGroup>;
using CountingRow = Counting<HorizontalLayoutGroup>;

class LayoutSystemTest : public uitest::UiFixture {
  protected:
    // Two columns side by side, each with three children of 100x50, laid out and settled.
    LayoutSystemTest() {
        // The columns are 300 wide and their positions are 400 apart, so they do not overlap. Left
        // is created first, and Left() and the tests rely on it being columns[0].
        for (const char* name : {"Left", "Right"}) {
            GameObject* column = canvas->CreateChild(name);
            column->rectTransform()->Place({0.5f, 0.5f}, {300, 1000}, {name[0] == 'L' ? -200.0f : 200.0f, 0});
            auto* g = column->AddComponent<CountingColumn>();
            g->spacing = 10;
            for (int i = 0; i < 3; ++i)
                column->CreateChild("Item" + std::to_string(i))->rectTransform()->sizeDelta = {100, 50};
            columns.push_back(g);
        }
        // The first layout after building has to be over before the counts are cleared; otherwise
        // the setup's own layout would show up as work in the idle test.
        Step(2);
        ResetCounts();
    }
    void ResetCounts() {
        for (auto* c : columns)
            c->calls = 0;
    }
    GameObject* Left() const { return columns[0]->gameObject(); }
    LayoutSystem* System() { return world.root()->GetComponent<LayoutSystem>(); }

    // Every rectangle of the canvas, by path.
    std::map<std::string, Rect> Rects() const {
        std::map<std::string, Rect> out;
        // A std::function, because a lambda cannot call itself by name. The walk does not ask
        // whether an object is active, and it goes on through objects without a RectTransform, so
        // what lies below them is still reached.
        std::function<void(GameObject*)> walk = [&](GameObject* g) {
            if (g->rectTransform()) out[g->Path()] = g->rectTransform()->WorldRect();
            for (int i = 0; i < g->childCount(); ++i)
                walk(g->GetChild(i));
        };
        walk(canvas);
        return out;
    }
    // What the frames laid out must be what a full layout of the whole tree gives.
    void ExpectSameAsFullLayout() {
        auto before = Rects();
        LayoutSystem::Rebuild(canvas);
        auto after = Rects();
        for (const auto& [path, rect] : after) {
            auto it = before.find(path);
            // Stops at the first missing path, as the iterator could not be read below. ASSERT
            // returns only from this helper, so the calling test runs on.
            ASSERT_NE(it, before.end()) << path;
            EXPECT_NEAR(it->second.x, rect.x, 0.01f) << path;
            EXPECT_NEAR(it->second.y, rect.y, 0.01f) << path;
            EXPECT_NEAR(it->second.width, rect.width, 0.01f) << path;
            EXPECT_NEAR(it->second.height, rect.height, 0.01f) << path;
        }
    }

    std::vector<CountingColumn*> columns;
};

TEST_F(LayoutSystemTest, AnIdleFrameLaysOutNothing) {
    Step(3);
    EXPECT_EQ(columns[0]->calls, 0);
    EXPECT_EQ(columns[1]->calls, 0);
    EXPECT_EQ(System()->laidLastFrame(), 0);
}

// One way of disturbing a settled column. The test hands apply the left column, so it must not
// touch the right one, whose count has to stay at zero.
struct Change {
    const char* name;
    std::function<void(GameObject* column)> apply;
};

void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

class ChangedColumn : public LayoutSystemTest, public ::testing::WithParamInterface<Change> {};

// Whatever changes in one column, that column is laid out again and the other one is not, and the result
// is the one a full layout gives.
TEST_P(ChangedColumn, IsLaidOutAgainAndItsNeighbourIsNot) {
    GetParam().apply(Left());
    Step();
    EXPECT_GT(columns[0]->calls, 0);
    EXPECT_EQ(columns[1]->calls, 0);
    ExpectSameAsFullLayout();
    // The full layout in the comparison can run both groups as well, so the counts start again
    // before the quiet frames are checked.
    ResetCounts();
    Step(2);
    EXPECT_EQ(columns[0]->calls + columns[1]->calls, 0) << "settles once laid out";
}

// The changes come from different sides: a child's size, active state, order, presence or
// position, a component added to it, and the group's own fields and rectangle. None of them asks
// for a layout, so the system has to notice each one by itself.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedColumn,
    ::testing::Values(
        Change{"ChildResized",
               [](GameObject* c) {
                   c->GetChild(0)->rectTransform()->sizeDelta = {100, 120};
               }},
        Change{"ChildSwitchedOff", [](GameObject* c) { c->GetChild(1)->SetActive(false); }},
        Change{"ChildAdded",
               [](GameObject* c) {
                   c->CreateChild("Late")->rectTransform()->sizeDelta = {80, 70};
               }},
        Change{"ChildMovedFirst", [](GameObject* c) { c->GetChild(2)->SetAsFirstSibling(); }},
        Change{"ChildDestroyed", [](GameObject* c) { DestroyImmediate(c->GetChild(0)); }},
        Change{"ChildMovedAway",
               [](GameObject* c) {
                   // The position is what the column decides, so writing to it must set the column
                   // to work again; the child may not stay at {5, 5} if a full layout puts it
                   // elsewhere.
                   c->GetChild(0)->rectTransform()->anchoredPosition = {5, 5};
               }},
        Change{"ChildIgnored",
               [](GameObject* c) { c->GetChild(0)->AddComponent<LayoutElement>()->ignoreLayout = true; }},
        Change{"SpacingChanged", [](GameObject* c) { c->GetComponent<VerticalLayoutGroup>()->spacing = 40; }},
        Change{"ColumnResized",
               [](GameObject* c) {
                   c->rectTransform()->sizeDelta = {500, 1200};
               }},
        Change{"AlignmentChanged",
               [](GameObject* c) {
                   c->GetComponent<VerticalLayoutGroup>()->childAlignment = TextAnchor::LowerRight;
               }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LayoutSystemTest, ALabelThatGrowsPushesItsNeighboursInItsRowOnly) {
    // Two rows of labels that fit their text; the first row's first label gets a longer text.
    std::vector<CountingRow*> rows;
    for (int r = 0; r < 2; ++r) {
        GameObject* row = canvas->CreateChild("Row" + std::to_string(r));
        row->rectTransform()->Place({0, 1}, {1000, 60}, {0, -100.0f * (r + 1)});
        rows.push_back(row->AddComponent<CountingRow>());
        for (int i = 0; i < 3; ++i) {
            GameObject* label = row->CreateChild("Label" + std::to_string(i));
            auto* text = label->AddComponent<Text>();
            text->text = "ab";
            text->wrap = false;
            auto* fit = label->AddComponent<ContentSizeFitter>();
            fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        }
    }
    Step(3);
    float secondAt = rows[0]->gameObject()->GetChild(1)->rectTransform()->WorldRect().x;
    rows[0]->calls = rows[1]->calls = 0;

    // From 2 to 21 characters without wrapping: the fitter widens the first label, and the row
    // then has to shift the two after it.
    rows[0]->gameObject()->GetChild(0)->GetComponent<Text>()->text = "a much longer caption";
    Step(2);
    EXPECT_GT(rows[0]->gameObject()->GetChild(1)->rectTransform()->WorldRect().x, secondAt + 50);
    EXPECT_GT(rows[0]->calls, 0);
    EXPECT_EQ(rows[1]->calls, 0);
    ExpectSameAsFullLayout();
}

TEST_F(LayoutSystemTest, ADeepChangeReachesTheGroupsAbove) {
    // A column that fits its rows; a cell of the first row grows, so the second row moves down.
    GameObject* outer = canvas->CreateChild("Outer");
    outer->rectTransform()->Place({0, 1}, {1000, 10}, {0, 0});
    auto* column = outer->AddComponent<VerticalLayoutGroup>();
    column->childControlHeight = column->childControlWidth = true;
    outer->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<GameObject*> rows;
    for (int r = 0; r < 2; ++r) {
        GameObject* row = outer->CreateChild("Row" + std::to_string(r));
        row->AddComponent<HorizontalLayoutGroup>();
        for (int i = 0; i < 2; ++i)
            row->CreateChild("Cell")->rectTransform()->sizeDelta = {50, 80};
        rows.push_back(row);
    }
    Step(2);
    float secondTop = rows[1]->rectTransform()->WorldRect().yMax();
    // The row's height follows its tallest cell, so it goes from 80 to 200, and the column from 80
    // + 80 = 160 to 200 + 80 = 280. The second row's top drops by the difference, 120; y points
    // up, so its yMax gets smaller.
    rows[0]->GetChild(1)->rectTransform()->sizeDelta = {50, 200};
    // A single frame has to carry the change from the cell through its row and the column to the
    // fitter.
    Step();
    EXPECT_NEAR(rows[1]->rectTransform()->WorldRect().yMax(), secondTop - 120, 0.01f);
    EXPECT_NEAR(outer->rectTransform()->size().y, 280, 0.01f);
    EXPECT_EQ(columns[0]->calls + columns[1]->calls, 0) << "the columns beside it are not touched";
    ExpectSameAsFullLayout();
}

TEST_F(LayoutSystemTest, AColumnSwitchedBackOnIsLaidOutWithWhatChangedWhileItWasOff) {
    Left()->SetActive(false);
    Step();
    // Changed while the column is not being laid out, so the first child's new height of 300 must
    // still be picked up once it is back.
    Left()->GetChild(0)->rectTransform()->sizeDelta = {100, 300};
    Step();
    EXPECT_EQ(columns[0]->calls, 0) << "an inactive column is not laid out";
    Left()->SetActive(true);
    Step();
    EXPECT_GT(columns[0]->calls, 0);
    ExpectSameAsFullLayout();
}

} // namespace
