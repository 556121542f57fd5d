// What the 2D renderer leaves out or cuts because a later opaque quad hides it must never show as a hole:
// drawn offscreen, each case reads the pixels where a wrong cut would show.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Pictures.h"
#include "engine/render/Window.h"
#include "engine/ui/Build.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

// Gives each test a window, a world and a canvas with a red floor. A test adds images, calls Draw
// and then reads colours with At, where red means the floor shows. The canvas is 1080 x 1920 units
// drawn into 540 x 960 pixels, so one pixel spans two units.
class OpaqueDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error = window.Open({540, 960, "opaque drawing", true, false});
        // Skipping here also keeps the test body from running, so no case draws without a working
        // window.
        if (!error.empty()) GTEST_SKIP() << "OpenGL cannot start here: " << error;
        // A white card with transparent rounded corners (radius 16 of 64).
        Bitmap card;
        card.width = card.height = 64;
        card.rgba.assign(64 * 64 * 4, 255);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Clamping finds the nearest point of the inner square, so the distance is zero
                // along an axis where the pixel is already inside. Pixel (0,0) is 16 away on both
                // axes, 512 > 256, and turns transparent; (0,30) gives exactly 256 and stays
                // opaque.
                int cx = std::clamp(x, 16, 47), cy = std::clamp(y, 16, 47);
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > 16 * 16) card.rgba[(y * 64 + x) * 4 + 3] = 0;
            }
        Pictures::Register("Test/roundCard", card);
        canvas = world.Add(Canvas::Create("Canvas"));
        // Red under everything, filling the canvas.
        ui::MakeImage(canvas, "Floor", Color{1, 0, 0, 1})->rectTransform()->Stretch();
    }
    void TearDown() override { Pictures::Clear(); }
    Image* Add(GameObject* parent, const char* name, Color color, glm::vec2 size, glm::vec2 offset,
               Sprite sprite = {}) {
        Image* image = ui::MakeImage(parent, name, color, sprite);
        image->rectTransform()->Place({0, 0}, size, offset);
        return image;
    }
    // The pixel at a canvas point.
    std::vector<int> At(glm::vec2 p) {
        // Canvas y runs up while the frame's rows run down, hence the flip from 959. The point
        // (540, 960) becomes column 270 of row 479.
        const unsigned char* px =
            &frame.rgba[(static_cast<std::size_t>(959 - static_cast<int>(p.y * 0.5f)) * 540 +
                         static_cast<std::size_t>(p.x * 0.5f)) *
                        4];
        return {px[0], px[1], px[2]};
    }
    // Steps the world before drawing, and keeps a copy of the pixels. At reads that copy, so a
    // change to an image shows there after another Draw.
    void Draw() {
        world.Step(1.0f / 60.0f);
        window.DrawFrame(world);
        frame = window.ReadFrame();
    }
    const std::vector<int> red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    Window window;
    World world;
    GameObject* canvas = nullptr;
    Bitmap frame;
};

TEST_F(OpaqueDrawingTest, AFullScreenPanelHidesTheOneUnderItAndIsDrawnOnce) {
    Image* panel = Add(canvas, "Panel", Color{0, 1, 0, 1}, {0, 0}, {0, 0});
    panel->rectTransform()->Stretch();
    Draw();
    EXPECT_EQ(At({540, 960}), green);
    // Coverage is measured in whole canvases: floor and panel make 2, and leaving the hidden floor
    // out brings the drawn figure down to 1.
    EXPECT_NEAR(window.lastUiCoverage(), 2.0, 0.01) << "both were handed to the renderer";
    EXPECT_NEAR(window.lastUiDrawnCoverage(), 1.0, 0.01) << "the floor was left out";
    panel->color.a = 0.5f; // now the floor shows through
    Draw();
    EXPECT_NEAR(window.lastUiDrawnCoverage(), 2.0, 0.01);
    // Half of 255 from each layer is about 128; a floor wrongly left out would lose its red share.
    EXPECT_NEAR(At({540, 960})[0], 128, 2);
    EXPECT_NEAR(At({540, 960})[1], 128, 2);
}

TEST_F(OpaqueDrawingTest, WhatAMaskCutsOffAnOpaqueImageHidesNothing) {
    GameObject* viewport = canvas->CreateChild("Viewport");
    // The mask spans 300 to 700 on both axes. The content's offset of -300 cancels the viewport's,
    // so uncut it would cover the canvas from its corner.
    viewport->rectTransform()->Place({0, 0}, {400, 400}, {300, 300});
    viewport->AddComponent<RectMask2D>();
    // Far larger than the mask: only the 400 x 400 inside it is drawn, so only that may hide the floor.
    Add(viewport, "Content", Color{0, 1, 0, 1}, {1080, 1920}, {-300, -300});
    Draw();
    EXPECT_EQ(At({500, 500}), green);
    EXPECT_EQ(At({100, 100}), red);
    EXPECT_EQ(At({800, 500}), red);
    EXPECT_EQ(At({500, 1500}), red);
    // 703 halves to pixel column 351, and the mask ends at column 350, so a cut that is too wide
    // by two pixels shows here.
    EXPECT_EQ(At({703, 500}), red) << "just beyond the mask's edge";
}

TEST_F(OpaqueDrawingTest, RoundedCornersAndCanvasGroupsLetWhatIsUnderShow) {
    Add(canvas, "Card", Color{0, 0, 1, 1}, {400, 400}, {100, 100}, SpriteAt("Test/roundCard"));
    GameObject* faded = canvas->CreateChild("Faded");
    faded->rectTransform()->Stretch();
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // The ghost's own colour is opaque and its fading comes from the parent group, so judging by
    // the image's alpha alone would wrongly hide the floor.
    Add(faded, "Ghost", Color{0, 1, 0, 1}, {400, 400}, {600, 600});
    Draw();
    EXPECT_EQ(At({300, 300}), blue) << "the card's middle";
    EXPECT_EQ(At({104, 104}), red) << "its transparent corner";
    EXPECT_EQ(At({104, 300}), blue) << "its straight edge";
    std::vector<int> ghost = At({800, 800});
    EXPECT_GT(ghost[0], 100) << "the floor under a half-faded group";
    EXPECT_GT(ghost[1], 100);
}

TEST_F(OpaqueDrawingTest, ATurnedImageHidesOnlyWhatItCovers) {
    Image* turned = ui::MakeImage(canvas, "Turned", Color{0, 1, 0, 1});
    turned->rectTransform()->Place({0.5f, 0.5f}, {600, 600}, {0, 0});
    turned->transform()->SetLocalEulerAngles({0, 0, 45});
    Draw();
    EXPECT_EQ(At({540, 960}), green);
    // The point is 280 left of and 280 below the centre. That lies inside the turned square's
    // bounds, which reach about 424, and even inside the unturned square, which reaches 300. The
    // turned edge runs where the two distances add up to 424, and 560 is beyond it.
    EXPECT_EQ(At({260, 680}), red) << "a corner of its bounds the turned square leaves open";
}

// A long list under a mask: the rows outside it are never made into quads, yet whatever of them reaches into
// the mask (a badge standing out of a row, a label longer than its rectangle) is still drawn, under turned,
// scaled and nested parents as well as plain ones.
TEST_F(OpaqueDrawingTest, RowsOutsideTheMaskAreLeftOutAndWhatReachesIntoItIsKept) {
    GameObject* holder = canvas->CreateChild("Holder");
    holder->rectTransform()->Stretch();
    GameObject* viewport = holder->CreateChild("Viewport");
    viewport->rectTransform()->Place({0, 0}, {400, 400}, {300, 300});
    viewport->AddComponent<RectMask2D>();
    GameObject* content = viewport->CreateChild("Content");
    content->rectTransform()->Place({0, 0}, {400, 4000}, {0, -1000});
    for (int i = 0; i < 40; ++i)
        Add(content, "Row", Color{0, 0, 1, 1}, {400, 90}, {0, i * 100.0f});
    // A row far below the mask whose badge stands up into it, and one far above with a long label below it.
    Add(content->GetChild(2), "Badge", Color{0, 1, 0, 1}, {40, 1000}, {10, 0});
    Text* label = ui::MakeText(content->GetChild(30), "Label", "|||||||||||||||||||||||||||||||", 80,
                               TextAnchor::UpperLeft);
    label->rectTransform()->Place({0, 0}, {10, 10}, {350, -1600});
    label->color = Color{1, 1, 1, 1};
    Draw();
    EXPECT_EQ(At({500, 500}), blue) << "a row inside the mask";
    EXPECT_EQ(At({320, 395}), green) << "the badge of a row outside it, between two rows";
    EXPECT_EQ(At({500, 800}), red) << "outside the mask";
    bool glyph = false;
    for (float x = 650; x < 700; x += 2)
        for (float y = 640; y < 700; y += 2)
            glyph = glyph || At({x, y}) == std::vector<int>{255, 255, 255};
    EXPECT_TRUE(glyph) << "the label hanging down from a row above the mask";
    // Ten rows of 400 x 90 at most meet the mask, with the floor, the badge and the label's glyphs.
    EXPECT_LT(window.lastUiCoverage(), 1.0 + (10 * 400 * 90 + 40 * 1000) / (1080.0 * 1920.0) + 0.05)
        << "the thirty rows outside the mask were handed to the renderer";
    const double withRows = window.lastUiDrawnCoverage();

    // Turned a little about its middle and scaled, the list still draws what lies inside the mask.
    content->transform()->SetLocalEulerAngles({0, 0, 3});
    content->transform()->SetLocalScale({1.2f, 0.8f, 1.0f});
    Draw();
    EXPECT_EQ(At({500, 500}), blue);
    EXPECT_GT(window.lastUiDrawnCoverage(), 1.0);
    EXPECT_LT(window.lastUiDrawnCoverage(), withRows + 0.1);

    // A mask closed to nothing shows nothing of what is under it.
    content->transform()->SetLocalEulerAngles({0, 0, 0});
    viewport->rectTransform()->sizeDelta = {0, 0};
    Draw();
    EXPECT_EQ(At({500, 500}), red);
    EXPECT_EQ(At({320, 395}), red);
    EXPECT_NEAR(window.lastUiCoverage(), 1.0, 0.01) << "only the floor was handed to the renderer";
}

} // namespace
} // namespace engine::render
