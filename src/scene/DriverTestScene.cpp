/*
 * Builds a canvas whose button rewrites a label with a running count, then hands the canvas to the
 * world and makes sure an event system is there to deliver the taps.
 */
#include "scene/DriverTestScene.h"

#include "engine/core/World.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>

namespace scene {

void BuildDriverTestScene(engine::World& world) {
    using namespace engine;
    auto canvas = Canvas::Create("Canvas");
    GameObject* panel = ui::MakeImage(canvas.get(), "TestPanel", Color{0.1f, 0.1f, 0.14f, 1})->gameObject();
    panel->rectTransform()->Stretch();
    Text* label = ui::MakeText(panel, "Label", "Taps: 0", 60);
    label->rectTransform()->Place({0.5f, 0.6f}, {800, 120});
    Button* button = ui::MakeButton(panel, "Button", "Tap me", Color{0.2f, 0.5f, 0.9f, 1});
    button->rectTransform()->Place({0.5f, 0.4f}, {400, 140});
    // The listener outlives this function, so it shares ownership of the counter and checks
    // labelRef before touching the label. The first tap shows "Taps: 1".
    auto taps = std::make_shared<int>(0);
    Ref<Text> labelRef(label);
    button->onClick.AddListener([taps, labelRef] {
        if (labelRef) labelRef->text = "Taps: " + std::to_string(++*taps);
    });
    // The canvas pointer is empty after the move.
    world.Add(std::move(canvas));
    EventSystem::Ensure(world);
}

} // namespace scene
