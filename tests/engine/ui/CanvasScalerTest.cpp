#include "engine/ui/CanvasScaler.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CanvasScaler, KeepsTheReferenceOnTheAxisThatBindsAndGrowsTheOther) {
    struct Case {
        glm::vec2 screen;
        float uiScale;
        glm::vec2 canvas;
    };
    const Case cases[] = {
        {{540, 960}, 1.0f, {1080, 1920}},   // the reference itself
        {{1080, 1920}, 1.0f, {1080, 1920}}, // the same shape, more pixels
        {{1920, 1080}, 1.0f, {3413, 1920}}, // landscape: the height binds
        {{1080, 2400}, 1.0f, {1080, 2400}}, // a tall phone: the width binds
        {{800, 600}, 1.0f, {2560, 1920}},
        {{900, 2100}, 1.0f, {1080, 2520}}, // 9:21, the tallest that still fills
        {{2100, 900}, 1.0f, {4480, 1920}}, // 21:9, the widest
        {{3000, 900}, 1.0f, {4480, 1920}}, // wider still: the canvas stops growing and bars take the rest
        {{300, 2000}, 1.0f, {1080, 2520}},
        {{540, 960}, 0.9f, {1200, 2133}},   // a smaller interface gives more canvas
        {{540, 960}, 1.5f, {1080, 1920}},   // a larger one never shrinks it below the reference
        {{1080, 2400}, 1.5f, {1080, 2400}}, // the width binds: nothing to give
        {{540, 960}, 0.5f, {1200, 2133}},   // out of range: clamped to 90 %
        {{0, 960}, 1.0f, {1080, 1920}},     // no screen yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " at " +
                     std::to_string(c.uiScale));
        EXPECT_EQ(CanvasScaler::CanvasSizeFor(c.screen, c.uiScale), c.canvas);
    }
}

TEST(CanvasScaler, TheScreenAndScaleSetTheCanvasAndTheLogicalScreen) {
    CanvasScaler::SetScreen({1920, 1080});
    EXPECT_EQ(CanvasScaler::canvasSize(), glm::vec2(3413, 1920));
    EXPECT_EQ(Screen::width, 3413);
    EXPECT_EQ(Screen::height, 1920);
    CanvasScaler::SetUiScale(0.9f);
    EXPECT_EQ(CanvasScaler::canvasSize(), glm::vec2(3793, 2133));
    CanvasScaler::SetScreen({0, 0}); // a minimised window reports no size: the canvas stays
    EXPECT_EQ(CanvasScaler::canvasSize(), glm::vec2(3793, 2133));
    CanvasScaler::Reset();
    EXPECT_EQ(CanvasScaler::canvasSize(), CanvasScaler::kReference);
    EXPECT_EQ(Screen::width, 1080);
}

} // namespace
} // namespace engine
