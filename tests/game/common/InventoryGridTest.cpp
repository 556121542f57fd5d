/*
 * Drives an InventoryGrid inside a scroll view and checks which cells it keeps active, where it
 * puts them and how tall it makes the content. The fixture builds the view and thirty inactive
 * cells, and a world step then lets the grid lay them out. Each test changes the scroll offset,
 * the sibling order or the children, steps the world again and reads the result. Without that step
 * the old layout would be measured.
 */
#include "game/common/InventoryGrid.h"

#include "engine/core/World.h"
#include "engine/ui/Build.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

namespace {

// A scroll view 1000 x 800 on the canvas, whose content is a grid of thirty 100 x 100 cells, three to a
// row, 20 apart, inside 10 of padding: row r spans [10 + 120 r, 110 + 120 r] down from the content's top, so
// rows 0 to 6 reach into the view.
class InventoryGridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto canvas = engine::Canvas::Create("Canvas");
        engine::ui::ScrollView view = engine::ui::MakeScrollView(canvas.get(), "Scroll", true);
        view.root->rectTransform()->Place({0.5f, 0.5f}, {1000, 800});
        scroll = view.scrollRect;
        content = view.content->gameObject();
        grid = content->AddComponent<InventoryGrid>();
        grid->cellSize = {100, 100};
        grid->spacing = {20, 20};
        grid->columns = 3;
        grid->padding = {10, 10, 10, 10};
        grid->viewport = view.viewport;
        // The cells start switched off, so an active one was switched on by the grid.
        for (int i = 0; i < 30; ++i)
            AddCell(i, false);
        // The world takes over the canvas here; the raw pointers kept above stay valid because the
        // objects themselves do not move.
        world.Add(std::move(canvas));
        world.Step(1.0f / 60.0f);
    }
    engine::GameObject* AddCell(int i, bool active) {
        auto cell = engine::GameObject::Create("cell" + std::to_string(i), true);
        cell->SetActive(active);
        return content->AddChild(std::move(cell));
    }
    // Finds a cell by its name, so it returns the same object after a reorder, whereas Active()
    // reports sibling positions.
    engine::GameObject* Cell(int i) const { return content->Find("cell" + std::to_string(i)); }
    // The indices of the active children, in sibling order.
    std::vector<int> Active() const {
        std::vector<int> out;
        for (int i = 0; i < content->childCount(); ++i)
            if (content->GetChild(i)->activeSelf()) out.push_back(i);
        return out;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i < to; ++i)
            out.push_back(i);
        return out;
    }
    // The cell's top-left corner, measured from the content's top-left corner.
    glm::vec2 Corner(engine::GameObject* cell) const {
        // World y grows upwards, so the distance down from the content's top is the difference of
        // the two upper edges.
        engine::Rect c = content->rectTransform()->WorldRect();
        engine::Rect r = cell->rectTransform()->WorldRect();
        return {r.x - c.x, c.yMax() - r.yMax()};
    }

    engine::World world;
    engine::ScrollRect* scroll = nullptr;
    engine::GameObject* content = nullptr;
    InventoryGrid* grid = nullptr;
};

TEST_F(InventoryGridTest, OnlyTheRowsInViewAndOneBelowAreOnAndInTheirCells) {
    EXPECT_EQ(Active(), Range(0, 24)) << "rows 0 to 6 are in view, row 7 is the overscan";
    // Ten rows of 120 less the gap after the last one, plus 10 of padding at each end: 1200.
    EXPECT_FLOAT_EQ(content->rectTransform()->size().y, 10 + 10 * 120 - 20 + 10);
    // Cell 23 is row 7, column 2: x is 10 + 2 * 120 = 250 and y is 10 + 7 * 120 = 850. It lies
    // below the 800 in view, so the overscan row is placed as well.
    for (auto [index, x, y] : {std::tuple{0, 10.0f, 10.0f}, {4, 130.0f, 130.0f}, {23, 250.0f, 850.0f}}) {
        SCOPED_TRACE(index);
        engine::GameObject* cell = Cell(index);
        EXPECT_NEAR(Corner(cell).x, x, 0.01f);
        EXPECT_NEAR(Corner(cell).y, y, 0.01f);
        EXPECT_NEAR(cell->rectTransform()->size().x, 100, 0.01f);
    }
}

TEST_F(InventoryGridTest, ScrollingSwitchesRowsOnAndOffAsTheyPass) {
    scroll->MoveContent({0, 360}); // three rows down
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Active(), Range(3, 30)) << "rows 2 to 9 are in view, with row 1 above as the overscan";
    EXPECT_NEAR(Corner(Cell(29)).y, 10 + 9 * 120, 0.01f);

    // At the bottom the view starts 1200 - 800 = 400 down, inside row 3 (370 to 470). Row 2 is the
    // overscan, so cell 6 is the first active one.
    scroll->SetVerticalNormalizedPosition(0);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Active(), Range(6, 30));
    scroll->SetVerticalNormalizedPosition(1);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Active(), Range(0, 24));
}

TEST_F(InventoryGridTest, AReorderedCellTakesItsNewPlaceAndTheOnePushedOutGoesOff) {
    // The move pushes every other cell one place on, so cell 23 lands at index 24.
    Cell(29)->SetAsFirstSibling();
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(Cell(29)->activeSelf());
    EXPECT_NEAR(Corner(Cell(29)).y, 10, 0.01f);
    EXPECT_FALSE(Cell(23)->activeSelf()) << "now the first cell of row 8";
    EXPECT_EQ(Active(), Range(0, 24));
}

TEST_F(InventoryGridTest, ANewCellOutOfViewIsSwitchedOffAndTheContentGrows) {
    // Added active on purpose: the grid has to switch it off. As the 31st cell it opens an
    // eleventh row, which makes the height 1320.
    engine::GameObject* added = AddCell(30, true);
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(added->activeSelf());
    EXPECT_FLOAT_EQ(content->rectTransform()->size().y, 10 + 11 * 120 - 20 + 10);
    // The index loop works because Destroy leaves a child in the list until the step; removal at
    // once would skip every second cell.
    for (int i = 0; i < content->childCount(); ++i)
        engine::Destroy(content->GetChild(i));
    world.Step(1.0f / 60.0f);
    // With no rows left, only the padding of 10 + 10 remains, and no gap is subtracted.
    EXPECT_FLOAT_EQ(content->rectTransform()->size().y, 20);
}

} // namespace
