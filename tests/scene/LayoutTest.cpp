/*
 * Checks the rectangles that the layout helpers give to children of one fixed card. The fixture
 * builds a canvas and a card and notes the card's rectangle; a test adds children, places them
 * through a Column, a Row or Pin, and compares Inset with figures worked out by hand. Insets are
 * compared exactly, which works because the sizes used give whole pixels.
 */
#include "scene/Layout.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

namespace {

// A 900x1300 card in the middle of the 1080x1920 canvas; results are rectangles in canvas pixels.
class SceneLayoutTest : public ::testing::Test {
  protected:
    SceneLayoutTest() {
        canvas = world.Add(engine::Canvas::Create("Canvas"));
        card = canvas->CreateChild("Card", true);
        card->rectTransform()->Place({0.5f, 0.5f}, {900, 1300});
        // Taken once, before any child exists; Inset measures against this copy, so the card must
        // not be moved or resized afterwards.
        cardRect = card->rectTransform()->WorldRect();
    }
    engine::GameObject* Child(const std::string& name) { return card->CreateChild(name, true); }
    // The child's rectangle as {left, top, right, bottom} measured inwards from the card's edges.
    glm::vec4 Inset(engine::GameObject* child) const {
        // A rectangle's y is its bottom edge and grows upwards, so the top inset is the card's
        // upper edge minus the child's upper edge. A child 100 high that starts 40 below the top
        // has a bottom inset of 1300 - 140 = 1160.
        engine::Rect r = child->rectTransform()->WorldRect();
        return {r.x - cardRect.x, (cardRect.y + cardRect.height) - (r.y + r.height),
                (cardRect.x + cardRect.width) - (r.x + r.width), r.y - cardRect.y};
    }
    engine::World world;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* card = nullptr;
    engine::Rect cardRect{};
};

// Centred children are centred on the card and not on the padded area: A is 500 wide, so its left
// is (900 - 500) / 2 = 200 despite paddings of 30 and 20. Left and right alignment do use the
// padding.
TEST_F(SceneLayoutTest, AColumnStacksChildrenFromItsEdgeWithPaddingSpacingAndAlignment) {
    engine::GameObject* a = Child("A");
    engine::GameObject* b = Child("B");
    engine::GameObject* c = Child("C");
    engine::GameObject* d = Child("D");
    layout::Column column(card, {.padding = {.left = 30, .top = 40, .right = 20}, .spacing = 10});
    column.Add(a, {500, 100});
    column.Add(b, {200, 50}, layout::Align::Left);
    // Space adds to the normal spacing and does not replace it: B ends at 200, so C starts at 200
    // + 25 + 10 = 235.
    column.Space(25).Add(c, {100, 60}, layout::Align::Right);
    // The last argument shifts the child sideways from its aligned place: 300 + 50 = 350.
    column.Add(d, {300, 20}, layout::Align::Center, 50);
    // The extent counts the top padding and the gaps between children, with no spacing after the
    // last one: 325 in all.
    EXPECT_EQ(column.extent(), 40 + 100 + 10 + 50 + 25 + 10 + 60 + 10 + 20);

    struct Case {
        engine::GameObject* child;
        glm::vec4 inset;
    };
    const Case cases[] = {
        {a, {200, 40, 200, 1300 - 140}},
        {b, {30, 150, 670, 1300 - 200}},
        {c, {780, 235, 20, 1300 - 295}},
        {d, {350, 305, 250, 1300 - 325}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Inset(k.child), k.inset) << k.child->name();

    // From the bottom edge the first child is the lowest.
    engine::GameObject* low = Child("Low");
    engine::GameObject* high = Child("High");
    // Counting from the bottom, Low starts at 46 and ends at 166, and High starts 24 above that,
    // at 190.
    layout::Column footer(card, {.padding = {.bottom = 46}, .spacing = 24, .from = layout::Edge::Bottom});
    footer.Add(low, {700, 120});
    footer.Add(high, {700, 140});
    EXPECT_EQ(Inset(low), glm::vec4(100, 1300 - 166, 100, 46));
    EXPECT_EQ(Inset(high), glm::vec4(100, 1300 - 330, 100, 190));
}

// The row takes a band 80 high from 100 to 180, and children are centred in it vertically: the
// caption, 56 high, starts at 100 + 12 = 112.
TEST_F(SceneLayoutTest, ARowCentresChildrenOnItsBandFromBothSides) {
    engine::GameObject* caption = Child("Caption");
    engine::GameObject* price = Child("Price");
    engine::GameObject* unit = Child("Unit");
    engine::GameObject* middle = Child("Middle");
    engine::GameObject* after = Child("After");
    layout::Column column(card, {.padding = {.top = 100}, .spacing = 10});
    layout::Row row = column.AddRow(80, {.padding = {.left = 80, .right = 20}, .spacing = 5});
    row.Add(caption, {400, 56});
    // Right-hand children are placed from the edge inwards in the order added, so the unit comes
    // first at 900 - 20 - 80 = 800 and the price ends 5 before it: 800 - 5 - 300 = 495.
    row.AddRight(unit, {80, 80});
    row.AddRight(price, {300, 40});
    // Centred on the card with a shift: 445 - 15 = 430.
    row.AddCentered(middle, {10, 10}, -15);
    column.Add(after, {100, 10});
    EXPECT_EQ(Inset(caption), glm::vec4(80, 112, 420, 1300 - 168));
    EXPECT_EQ(Inset(unit), glm::vec4(800, 100, 20, 1300 - 180));
    EXPECT_EQ(Inset(price), glm::vec4(495, 120, 105, 1300 - 160));
    EXPECT_EQ(Inset(middle), glm::vec4(430, 135, 460, 1300 - 145));
    EXPECT_EQ(Inset(after), glm::vec4(400, 190, 400, 1300 - 200)) << "the next child comes after the band";
}

// The inset points inwards from the anchored edge, so a positive value moves the child left from
// the right edge but right from the left edge. On an axis anchored at 0.5 it is a shift with y
// upwards: -10 turns a top inset of 600 into 610.
TEST_F(SceneLayoutTest, PinPlacesAChildInsetFromAPointOfItsParent) {
    struct Case {
        glm::vec2 anchor;
        glm::vec2 inset;
        glm::vec4 expected; // from the card's left, top, right, bottom edges
    };
    const Case cases[] = {
        {{1, 1}, {20, 30}, {780, 30, 20, 1170}},   // a close button in the top right corner
        {{0, 0.5f}, {40, 0}, {40, 600, 760, 600}}, // a back arrow at the left
        {{0.5f, 0}, {0, 50}, {400, 1150, 400, 50}},
        {{0.5f, 0.5f}, {10, -10}, {410, 610, 390, 590}}, // from the centre the inset is a plain shift
    };
    for (const Case& c : cases) {
        engine::GameObject* child = Child("Pinned");
        layout::Pin(child, c.anchor, {100, 100}, c.inset);
        EXPECT_EQ(Inset(child), c.expected) << c.anchor.x << "," << c.anchor.y;
    }
}

} // namespace
