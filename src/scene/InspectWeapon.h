#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

// The inspect overlay "InspectWeapon" under the canvas: its own drawing layer over the panels, the 3D stage
// (camera, collection background, rarity band, model container), the label row, the picture shown for
// items without a model, and the back and apply buttons. Registers the item model templates and hands
// the screen to the hub.
engine::GameObject* BuildInspectWeapon(engine::GameObject* canvas);

// The camera that shows the rest of the game ("Main Camera", a root object) and the scene's light. The
// canvas is drawn through that camera, so the inspect screen hides it by switching the camera off; the
// camera also films the result screen's model. Call once the canvas is in the world.
void BuildMainCamera(engine::World& world, engine::GameObject* canvas);
