// The context menu's placement by the height of the tapped tile on the screen.
#include "game/customization/UIPositionAdjuster.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

namespace {

TEST(UIPositionAdjusterTest, TheMenuOpensBelowInTheLowerHalfAndAboveFromExactlyHalfUp) {
    engine::World world;
    engine::GameObject* canvas = world.Add(engine::Canvas::Create("Canvas"));
    engine::GameObject* menu = canvas->CreateChild("Menu", true);
    auto* rect = menu->rectTransform();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    auto* layout = menu->AddComponent<engine::VerticalLayoutGroup>();
    auto* adjuster = menu->AddComponent<Inventory::UIPositionAdjuster>();
    adjuster->_rectTransform = rect;
    adjuster->_layoutGroup = layout;
    struct Case {
        float y;
        bool below;
    };
    // The screen is 1920 logical pixels high: half is 960, and 960 itself counts as the upper half.
    for (const Case& c : {Case{100, true}, Case{959.5f, true}, Case{960, false}, Case{1500, false}}) {
        SCOPED_TRACE(c.y);
        rect->anchoredPosition = {300, c.y};
        ASSERT_FLOAT_EQ(adjuster->ScreenHeight(), c.y);
        adjuster->SetInspected(true);
        EXPECT_EQ(rect->anchoredPosition, c.below ? glm::vec2(0, 75) : glm::vec2(0, 0));
        EXPECT_FLOAT_EQ(layout->spacing, c.below ? -120.0f : 0.0f);
        EXPECT_EQ(layout->reverseArrangement, !c.below);
        EXPECT_EQ(layout->childAlignment,
                  c.below ? engine::TextAnchor::UpperCenter : engine::TextAnchor::LowerCenter);
    }
}

} // namespace
