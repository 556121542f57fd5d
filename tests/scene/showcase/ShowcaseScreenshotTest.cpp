// Renders the showcase offscreen and compares it with the reference pictures in tests/data/screenshots.
// After a deliberate change to what the renderer draws, regenerate the references with:
//   IV_UPDATE_SCREENSHOTS=1 build/test/tests/iv_tests --gtest_filter='Screenshot*'
// and look at the new pictures before committing them. A failing comparison writes the frame it drew and
// a difference picture into <build>/screenshots/.
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Pictures.h"
#include "engine/render/Window.h"
#include "engine/ui/Build.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/data/DataBaseHandler.h"
#include "scene/showcase/Showcase.h"
#include "support/OffscreenSceneFixture.h"
#include "support/ScreenshotCompare.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace engine::render {
namespace {
namespace fs = std::filesystem;

class ScreenshotTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        WindowOptions options{540, 960, "screenshot test", true, false};
        options.gles = GetParam() == "gles";
        std::string error = window.Open(options);
        if (!error.empty()) GTEST_SKIP() << "OpenGL cannot start here, so nothing can be drawn: " << error;
        // The showcase lists weapons of the real catalogue, as the game binary loads it.
        Application::assetsPath = fs::path(IV_SOURCE_DIR) / "assets";
        DataBaseHandler::Init();
        scene::BuildShowcase(world);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::BeginFrame();
            world.Step(1.0f / 60.0f);
        }
    }
    Bitmap Draw() {
        window.DrawFrame(world);
        return window.ReadFrame();
    }
    // Canvas point to a pixel of the 540x960 frame (rows from the top).
    const unsigned char* At(const Bitmap& b, glm::vec2 canvas) {
        int x = static_cast<int>(canvas.x * 0.5f), y = 959 - static_cast<int>(canvas.y * 0.5f);
        return &b.rgba[(static_cast<std::size_t>(y) * b.width + x) * 4];
    }
    Window window;
    World world;
};

TEST_P(ScreenshotTest, TheShowcaseLooksAsItShould) {
    Frames(30);
    Bitmap frame = Draw();
    ASSERT_EQ(frame.width, 540);
    // Facts that hold whatever the reference says: no missing picture shows its magenta checker, the model
    // covers the stage's centre, and nothing of the scroll list shows below its viewport.
    int checker = 0;
    for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4)
        if (frame.rgba[i] > 245 && frame.rgba[i + 1] < 10 && frame.rgba[i + 2] > 245) ++checker;
    EXPECT_EQ(checker, 0) << "pixels of the missing-picture checker";
    const unsigned char* model = At(frame, {540, 1380});
    EXPECT_GT(model[0] + model[1] + model[2], 3 * 40) << "the stage's centre shows only the background";
    const unsigned char* belowList = At(frame, {540, 40 + 1040 - 580 - 430 - 20});
    const unsigned char* listArea = At(frame, {540, 40 + 1040 - 580 - 430 + 10});
    EXPECT_NE(std::vector<int>(belowList, belowList + 3), std::vector<int>(listArea, listArea + 3));
    MatchesReference(frame, "showcase");
}

TEST_P(ScreenshotTest, ScrollingTypingAndTurningShowInTheNextFrame) {
    Frames(2);
    EventSystem* events = EventSystem::current();
    ASSERT_NE(events, nullptr);
    events->Scroll({540, 300}, {0, -3}); // wheel down over the list
    GameObject* field = world.Find("Canvas/Panel/NicknameField");
    ASSERT_NE(field, nullptr);
    auto* input = field->GetComponent<InputField>();
    input->ActivateInputField();
    input->MoveCaretToEnd();
    input->InsertText(" Ёж");
    Frames(60);
    MatchesReference(Draw(), "showcase-scrolled");
}

TEST_P(ScreenshotTest, APictureRegisteredBetweenFramesLeavesTheRestAsItWas) {
    Frames(1);
    Bitmap before = Draw();
    // A new picture makes the atlas pack everything afresh; labels and sprites must land where they were.
    Bitmap extra;
    extra.width = extra.height = 8;
    extra.rgba.assign(8 * 8 * 4, 200);
    Pictures::Register("Test/late", extra);
    Bitmap after = Draw();
    Comparison c = Compare(after, before, 0);
    EXPECT_EQ(c.differing, 0) << "within x " << c.minX << ".." << c.maxX << ", y " << c.minY << ".."
                              << c.maxY;
}

TEST_P(ScreenshotTest, AWiderWindowGrowsTheCanvasToItsEdgesAndBarsStartPastTwentyOneToNine) {
    struct Case {
        glm::ivec2 window;
        glm::vec2 canvas;
        Rect area; // where the canvas lies in the window
    };
    const Case cases[] = {
        {{800, 960}, {1600, 1920}, {0, 0, 800, 960}},
        {{1200, 400}, {4480, 1920}, {133, 0, 933, 400}}, // 3:1 is wider than 21:9: bars at the sides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.x) + "x" + std::to_string(c.window.y));
        window.Close();
        WindowOptions options{c.window.x, c.window.y, "wide", true, false};
        options.gles = GetParam() == "gles";
        ASSERT_EQ(window.Open(options), "");
        Frames(1);
        Bitmap frame = Draw();
        ASSERT_EQ(frame.width, c.window.x);
        EXPECT_EQ(Canvas::size(), c.canvas);
        Rect area = window.canvasArea();
        EXPECT_NEAR(area.x, c.area.x, 1);
        EXPECT_NEAR(area.width, c.area.width, 1);
        EXPECT_NEAR(area.height, c.area.height, 1);
        auto sum = [&](int x, int y) {
            const unsigned char* p = &frame.rgba[(static_cast<std::size_t>(y) * c.window.x + x) * 4];
            return p[0] + p[1] + p[2];
        };
        const int left = static_cast<int>(area.x), right = static_cast<int>(area.x + area.width) - 1;
        const int middle = c.window.y / 2;
        // The showcase's background reaches both edges of the canvas; a bar is black.
        EXPECT_GT(sum(left + 1, middle), 0);
        EXPECT_GT(sum(right - 1, middle), 0);
        if (area.x >= 2) {
            EXPECT_EQ(sum(1, middle), 0);
            EXPECT_EQ(sum(c.window.x - 2, middle), 0);
        }
        // Clicks at the canvas's edges in the window map to its edges.
        EXPECT_NEAR(window.WindowToCanvas({area.x, static_cast<float>(middle)}).x, 0, 1);
        EXPECT_NEAR(window.WindowToCanvas({area.x + area.width, static_cast<float>(middle)}).x, c.canvas.x,
                    6);
    }
}

// Each on OpenGL 3.3 core and on OpenGL ES 3.0, against the same references.
INSTANTIATE_TEST_SUITE_P(GlProfiles, ScreenshotTest, kGlProfiles, GlProfileName);

} // namespace
} // namespace engine::render

namespace engine::render {
namespace {

// How cameras and canvases stack: a canvas shown by a camera lies behind that camera's models, a canvas
// with no camera covers everything, and switching a camera off hides its canvas.
class CompositingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error = window.Open({540, 960, "compositing", true, false});
        if (!error.empty()) GTEST_SKIP() << "OpenGL cannot start here: " << error;
        GameObject* camObj = world.Add(GameObject::Create("Camera"));
        camera = camObj->AddComponent<Camera>();
        camera->backgroundColor = Color::black();
        camObj->transform()->SetLocalPosition({0, 0, 3});
        auto unlit = std::make_shared<Material>("Unlit");
        unlit->SetColorMain(Color{0, 1, 0, 1});
        world.Add(GameObject::Create("Cube"))->AddComponent<MeshRenderer>(Mesh::Cube(), unlit);
        GameObject* behind = world.Add(Canvas::Create("CameraCanvas"));
        behind->GetComponent<Canvas>()->worldCamera = camera;
        ui::MakeImage(behind, "Wall", Color{1, 0, 0, 1})->rectTransform()->Stretch();
        GameObject* over = world.Add(Canvas::Create("Overlay"));
        ui::MakeImage(over, "Corner", Color{0, 0, 1, 1})->rectTransform()->Place({0, 0}, {200, 200}, {0, 0});
        world.Step(1.0f / 60.0f);
    }
    std::vector<int> Pixel(const Bitmap& b, int x, int y) {
        const unsigned char* p = &b.rgba[(static_cast<std::size_t>(y) * b.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    Window window;
    World world;
    Camera* camera = nullptr;
};

TEST_F(CompositingTest, ModelsCoverTheirCamerasCanvasAndOverlaysCoverBoth) {
    window.DrawFrame(world);
    Bitmap frame = window.ReadFrame();
    EXPECT_EQ(Pixel(frame, 270, 480), (std::vector<int>{0, 255, 0})); // the cube, over the wall
    EXPECT_EQ(Pixel(frame, 270, 20), (std::vector<int>{255, 0, 0}));  // the wall where no model is
    EXPECT_EQ(Pixel(frame, 20, 950), (std::vector<int>{0, 0, 255}));  // the overlay's corner
    camera->SetEnabled(false);
    window.DrawFrame(world);
    frame = window.ReadFrame();
    EXPECT_EQ(Pixel(frame, 270, 20), (std::vector<int>{0, 0, 0})); // no camera: neither wall nor cube
    EXPECT_EQ(Pixel(frame, 270, 480), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Pixel(frame, 20, 950), (std::vector<int>{0, 0, 255}));
}

// Depth is cleared before a frame's first model, whichever camera draws it: a model moved back from one
// frame to the next is not hidden by where it was.
TEST_F(CompositingTest, AModelMovedAwayIsStillDrawnTheNextFrame) {
    window.DrawFrame(world);
    EXPECT_EQ(Pixel(window.ReadFrame(), 270, 480), (std::vector<int>{0, 255, 0}));
    world.Find("Cube")->transform()->SetLocalPosition({0, 0, -4});
    world.Step(1.0f / 60.0f);
    window.DrawFrame(world);
    EXPECT_EQ(Pixel(window.ReadFrame(), 270, 480), (std::vector<int>{0, 255, 0}));
}

// What is drawn follows the tree from frame to frame: objects switched off vanish from the picture and from
// the pointer, come back when switched on, and an object moved to another parent draws in its new place.
TEST_F(CompositingTest, DrawingFollowsSwitchedOffAndMovedObjects) {
    GameObject* cube = world.Find("Cube");
    GameObject* over = world.Find("Overlay");
    GameObject* corner = world.Find("Overlay/Corner");
    Image* cover = ui::MakeImage(over, "Cover", Color{1, 1, 0, 1});
    cover->rectTransform()->Place({0, 0}, {100, 100}, {0, 0});
    GameObject* front = over->CreateChild("Front");
    front->rectTransform()->Stretch();
    auto* events = EventSystem::Ensure(world);
    world.Step(1.0f / 60.0f);
    auto topHit = [&](glm::vec2 p) {
        auto hits = events->RaycastAll(p);
        return hits.empty() ? std::string() : hits.front().gameObject->name();
    };
    window.DrawFrame(world);
    EXPECT_EQ(Pixel(window.ReadFrame(), 20, 950), (std::vector<int>{255, 255, 0}))
        << "the later image on top";

    cube->SetActive(false);
    cover->gameObject()->SetActive(false);
    world.Step(1.0f / 60.0f);
    window.DrawFrame(world);
    Bitmap frame = window.ReadFrame();
    EXPECT_EQ(Pixel(frame, 270, 480), (std::vector<int>{255, 0, 0})) << "the wall where the cube was";
    EXPECT_EQ(Pixel(frame, 20, 950), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(topHit({40, 40}), "Corner");

    cube->SetActive(true);
    cover->gameObject()->SetActive(true);
    // Under the overlay's last child, the corner now draws over the cover.
    corner->SetParent(front, false);
    corner->rectTransform()->Place({0, 0}, {200, 200}, {0, 0});
    world.Step(1.0f / 60.0f);
    window.DrawFrame(world);
    frame = window.ReadFrame();
    EXPECT_EQ(Pixel(frame, 270, 480), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(Pixel(frame, 20, 950), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(topHit({40, 40}), "Corner");
}

} // namespace
} // namespace engine::render

namespace engine::render {
namespace {

TEST_F(CompositingTest, AMeshWithBrokenIndicesIsSkippedWithOneLogLine) {
    auto broken = std::make_shared<Mesh>(*Mesh::Cube());
    broken->name = "broken";
    broken->indices.push_back(100000); // names no vertex: drawing it would read past the vertex buffer
    broken->indices.push_back(0);
    broken->indices.push_back(1);
    broken->MarkChanged();
    world.Add(GameObject::Create("Broken"))->AddComponent<MeshRenderer>(broken, std::make_shared<Material>());
    int errors = 0;
    int id = Debug::AddListener([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Error && m.find("\"broken\"") != std::string::npos) ++errors;
    });
    window.DrawFrame(world);
    window.DrawFrame(world);
    Debug::RemoveListener(id);
    EXPECT_EQ(errors, 1);
    Bitmap frame = window.ReadFrame();
    EXPECT_EQ(Pixel(frame, 270, 480), (std::vector<int>{0, 255, 0})); // the good cube still shows
}

} // namespace
} // namespace engine::render
