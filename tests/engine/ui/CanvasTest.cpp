/*
 * Checks where canvases lie, in what order they are drawn and when they take part at all.
 * Top-level canvases are held to the reference resolution, while nested ones belong to the canvas
 * above them. The list of visible canvases and the raycasts are checked together, since a hidden
 * canvas must drop out of both. The fixture supplies the world, the first canvas and the event
 * system.
 */
#include "support/UiFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/LayoutSystem.h"

using namespace engine;

namespace {

using CanvasTest = uitest::UiFixture;

TEST_F(CanvasTest, SetupCoversTheReferenceResolution) {
    EXPECT_EQ(canvas->rectTransform()->WorldRect(), (Rect{0, 0, 1080, 1920}));
    // A stretched child fills the canvas, so panels can be authored with Stretch().
    GameObject* panel = canvas->CreateChild("Panel");
    // The margins are left, bottom, right and top: the width loses 10 + 30 and the height 20 + 40.
    panel->rectTransform()->Stretch(10, 20, 30, 40);
    EXPECT_EQ(panel->rectTransform()->WorldRect(), (Rect{10, 20, 1080 - 40, 1920 - 60}));
    // Setup refuses a null object, and one made without a UI rectangle, by returning null.
    EXPECT_EQ(Canvas::Setup(nullptr), nullptr);
    EXPECT_EQ(Canvas::Setup(GameObject::Create("NotUi").get()), nullptr);
}

TEST_F(CanvasTest, TopLevelCanvasRectIsKeptOnTheReferenceResolution) {
    auto plain = GameObject::Create("Plain", true);
    plain->AddComponent<Canvas>();
    GameObject* added = world.Add(std::move(plain));
    EXPECT_EQ(added->rectTransform()->WorldRect(), (Rect{0, 0, 1080, 1920}));
    // The rectangle is spoiled on purpose; the next step has to put it back.
    canvas->rectTransform()->sizeDelta = {10, 10};
    canvas->rectTransform()->anchoredPosition = {3, 3};
    Step();
    EXPECT_EQ(canvas->rectTransform()->WorldRect(), (Rect{0, 0, 1080, 1920}));
    // A nested canvas is an ordinary rectangle of its parent.
    GameObject* nested = ObjectAt(canvas, "Nested", 10, 10, 110, 60);
    nested->AddComponent<Canvas>();
    Step();
    EXPECT_EQ(nested->rectTransform()->WorldRect(), (Rect{10, 10, 100, 50}));
}

TEST_F(CanvasTest, SortedCanvasesAreBottomFirstAndSkipHiddenOnes) {
    // Added before the Hud but expected last, since 10 sorts above 0. Off has the highest order
    // and is left out for being inactive.
    GameObject* popup = world.Add(Canvas::Create("Popup", 10));
    GameObject* hud = world.Add(Canvas::Create("Hud", 0));
    GameObject* off = world.Add(Canvas::Create("Off", 99));
    off->SetActive(false);
    GameObject* nested = canvas->CreateChild("Nested");
    nested->AddComponent<Canvas>();

    std::vector<std::string> names;
    for (Canvas* c : Canvas::SortedCanvases(world))
        names.push_back(c->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "Hud", "Popup"}));
    // A nested canvas is no layer of its own: the lookup climbs to the outermost canvas.
    EXPECT_EQ(Canvas::LayerOf(nested), canvas->GetComponent<Canvas>());
    EXPECT_EQ(nested->GetComponent<Canvas>()->rootCanvas(), canvas->GetComponent<Canvas>());
    EXPECT_EQ(Canvas::LayerOf(popup->CreateChild("X")), popup->GetComponent<Canvas>());
    (void)hud;
}

TEST_F(CanvasTest, ACanvasShownThroughACameraHidesAndTakesNoTapsWhileTheCameraIsOff) {
    GameObject* cameraObject = world.Add(GameObject::Create("MainCamera"));
    auto* camera = cameraObject->AddComponent<Camera>();
    canvas->GetComponent<Canvas>()->worldCamera = camera;
    GameObject* overlay = world.Add(Canvas::Create("Overlay", 5));
    // Gives the raycast at (100, 100) something to hit, so an empty answer means that the canvas
    // was skipped.
    ImageAt(canvas, "Button", 0, 0, 200, 200);
    auto names = [&] {
        std::vector<std::string> out;
        for (Canvas* c : Canvas::SortedCanvases(world))
            out.push_back(c->gameObject()->name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Canvas", "Overlay"}));
    EXPECT_FALSE(events->RaycastAll({100, 100}).empty());
    // The camera is turned off in two ways, first by its object and then by the component alone;
    // either must hide the canvas.
    cameraObject->SetActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Overlay"}));
    EXPECT_TRUE(events->RaycastAll({100, 100}).empty());
    cameraObject->SetActive(true);
    camera->SetEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Overlay"}));
    camera->SetEnabled(true);
    EXPECT_FALSE(events->RaycastAll({100, 100}).empty());
    // A camera that is gone leaves the canvas shown, as one that never had a camera.
    engine::DestroyImmediate(cameraObject);
    // The canvas still had this camera assigned when it was destroyed, so the check also covers a
    // reference whose object is gone.
    EXPECT_EQ(names(), (std::vector<std::string>{"Canvas", "Overlay"}));
    (void)overlay;
}

TEST_F(CanvasTest, TheWorldGetsOneLayoutSystem) {
    world.Add(Canvas::Create("Second"));
    // Adding a second canvas must reuse the system on the world's root, and Ensure must return
    // that same one.
    EXPECT_EQ(world.root()->GetComponents<LayoutSystem>().size(), 1u);
    EXPECT_EQ(LayoutSystem::Ensure(world), world.root()->GetComponent<LayoutSystem>());
    EXPECT_EQ(EventSystem::current(), events);
    EXPECT_EQ(EventSystem::Ensure(world), events);
}

} // namespace
