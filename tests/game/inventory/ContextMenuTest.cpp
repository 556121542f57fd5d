/*
 * Presses on a full-canvas area through the real event system and checks where the pop-up appears
 * and what is logged. The fixture wires the menu to its controller by hand and keeps plain
 * pointers to both, while the world owns the canvas they live in.
 */
#include "game/inventory/ContextMenu.h"

#include "engine/core/World.h"
#include "engine/ui/Build.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/inventory/ContextMenuController.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// A pressable area filling the canvas and a hidden 300 x 200 pop-up.
class ContextMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto canvas = engine::Canvas::Create("Canvas");
        engine::Image* area = engine::ui::MakeImage(canvas.get(), "Area");
        area->rectTransform()->Stretch();
        menu = area->gameObject()->AddComponent<ContextMenu>();
        engine::Image* popup = engine::ui::MakeImage(canvas.get(), "Popup");
        // The pop-up lies over the area once shown, so it must not catch the second press of the
        // test below.
        popup->raycastTarget = false;
        popup->rectTransform()->sizeDelta = {300, 200};
        popup->gameObject()->SetActive(false);
        controller = popup->gameObject()->AddComponent<ContextMenuController>();
        controller->_rectTransform = popup->rectTransform();
        menu->_contextMenuController = controller;
        world.Add(std::move(canvas));
        events = engine::EventSystem::Ensure(world);
        // One frame passes before the first press, so the tests start from a canvas that has been
        // through an update.
        world.Step(1.0f / 60.0f);
    }
    engine::World world;
    engine::EventSystem* events = nullptr;
    ContextMenu* menu = nullptr;
    ContextMenuController* controller = nullptr;
};

TEST_F(ContextMenuTest, APressShowsThePopUpWithItsTopLeftCornerAtThePointer) {
    LogCapture log;
    // The pop-up is not hidden between the two presses, so the second must move it. At {200, 1500}
    // it spans x 200 to 500 and y 1300 to 1500, since y grows upwards and yMax is the top edge.
    for (glm::vec2 at : {glm::vec2{200, 1500}, glm::vec2{700, 300}}) {
        events->HandlePointerDown(at);
        events->HandlePointerUp(at);
        world.Step(1.0f / 60.0f);
        ASSERT_TRUE(controller->gameObject()->activeSelf());
        engine::Rect r = controller->RectTransform()->WorldRect();
        EXPECT_NEAR(r.x, at.x, 0.01f);
        EXPECT_NEAR(r.yMax(), at.y, 0.01f);
        EXPECT_NEAR(r.width, 300, 0.01f);
    }
    EXPECT_EQ(log.Count("Click Popup"), 2);
}

TEST_F(ContextMenuTest, WithoutAPopUpAPressOnlyLogs) {
    menu->_contextMenuController = nullptr;
    LogCapture log;
    // There is no pointer-up, so the line must be logged by the press itself.
    events->HandlePointerDown({100, 100});
    EXPECT_EQ(log.Count("Click"), 1);
    EXPECT_FALSE(controller->gameObject()->activeSelf());
}

} // namespace
