#include "engine/ui/CanvasScaler.h"
#include "engine/render/Screen.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CanvasScaler, KeepsTheReferenceOnTheAxisThatBindsAndGrowsTheOther) {
    struct Case {
        glm::vec2 screen;
        float uiScale;
        glm::vec2 canvas, view;
    };
    const Case cases[] = {
        {{540, 960}, 1.0f, {1080, 1920}, {1080, 1920}},   // the reference itself
        {{1080, 1920}, 1.0f, {1080, 1920}, {1080, 1920}}, // the same shape, more pixels
        {{1920, 1080}, 1.0f, {3413, 1920}, {3413, 1920}}, // landscape: the height binds
        {{1080, 2400}, 1.0f, {1080, 2400}, {1080, 2400}}, // a tall phone: the width binds
        {{800, 600}, 1.0f, {2560, 1920}, {2560, 1920}},
        {{900, 2100}, 1.0f, {1080, 2520}, {1080, 2520}}, // 9:21, the tallest that still fills
        {{2100, 900}, 1.0f, {4480, 1920}, {4480, 1920}}, // 21:9, the widest
        {{3000, 900}, 1.0f, {4480, 1920}, {4480, 1920}}, // wider still: the canvas stops growing, bars
        {{300, 2000}, 1.0f, {1080, 2520}, {1080, 2520}},
        {{540, 960}, 0.9f, {1200, 2133}, {1200, 2133}}, // a smaller interface gives more canvas
        // A larger one shows less of it; the canvas never shrinks below the reference.
        {{540, 960}, 1.5f, {1080, 1920}, {720, 1280}},
        {{1920, 1080}, 1.5f, {2276, 1920}, {2276, 1280}}, // as wide as the view, as tall as the reference
        {{800, 600}, 1.2f, {2133, 1920}, {2133, 1600}},
        {{1080, 2400}, 1.5f, {1080, 1920}, {720, 1600}},
        {{540, 960}, 0.5f, {1200, 2133}, {1200, 2133}}, // out of range: clamped to 90 %
        {{540, 960}, 7.0f, {1080, 1920}, {720, 1280}},  // and to 150 %
        {{0, 960}, 1.0f, {1080, 1920}, {1080, 1920}},   // no screen yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " at " +
                     std::to_string(c.uiScale));
        EXPECT_EQ(CanvasScaler::CanvasSizeFor(c.screen, c.uiScale), c.canvas);
        EXPECT_EQ(CanvasScaler::ViewSizeFor(c.screen, c.uiScale), c.view);
    }
}

TEST(CanvasScaler, AViewSmallerThanTheCanvasPansInsideItAndRevealsWhatItIsAskedFor) {
    CanvasScaler::SetScreen({1920, 1080});
    CanvasScaler::SetUiScale(1.5f); // a 2276x1280 view of a 2276x1920 canvas
    auto view = [] {
        glm::vec2 at = CanvasScaler::pan(), size = CanvasScaler::viewSize();
        return Rect{at.x, at.y, size.x, size.y};
    };
    EXPECT_EQ(view(), (Rect{0, 640, 2276, 1280})) << "it starts at the top";
    CanvasScaler::PanBy({100, 50}); // no room across, none above
    EXPECT_EQ(view(), (Rect{0, 640, 2276, 1280}));
    CanvasScaler::PanBy({0, -500});
    EXPECT_EQ(view(), (Rect{0, 140, 2276, 1280}));
    CanvasScaler::PanBy({0, -500}); // stops at the foot
    EXPECT_EQ(view(), (Rect{0, 0, 2276, 1280}));
    // A rectangle in view leaves it; one above is brought in by its top, one taller than the view too.
    EXPECT_FALSE(CanvasScaler::Reveal({100, 100, 200, 200}));
    EXPECT_TRUE(CanvasScaler::Reveal({100, 1400, 200, 100}));
    EXPECT_EQ(view().yMax(), 1500.0f);
    EXPECT_TRUE(CanvasScaler::Reveal({100, 100, 200, 50})); // below: brought in by its foot
    EXPECT_EQ(view().y, 100.0f);
    EXPECT_TRUE(CanvasScaler::Reveal({0, 200, 100, 1600}));
    EXPECT_EQ(view().yMax(), 1800.0f);
    CanvasScaler::PanBy({0, std::nanf("")}); // ignored
    EXPECT_EQ(view().yMax(), 1800.0f);
    // A smaller interface shows the whole canvas again: nothing to pan, the view at its origin.
    CanvasScaler::SetUiScale(1.0f);
    EXPECT_EQ(view(), (Rect{0, 0, 3413, 1920}));
    CanvasScaler::PanBy({0, -300});
    EXPECT_EQ(view(), (Rect{0, 0, 3413, 1920}));
    CanvasScaler::Reset();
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
