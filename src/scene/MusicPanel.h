#pragma once
#include "engine/core/GameObject.h"

namespace engine {
class Camera;
class World;
} // namespace engine

// The adaptive music player's demonstration screen, Canvas/MusicPanel: a Parts and a Layers tab, one
// lit button per part or one slider per layer, a play/stop button, and the camera's drifting background.
// Reached from the settings screen; returned hidden.
engine::GameObject* BuildMusicPanel(engine::GameObject* canvas);

// Gives the screen the camera whose background it drifts (and restores when it closes).
void WireMusicCamera(engine::GameObject* panel, engine::Camera* camera);

// The screen on its own, for `--music-demo`: a canvas holding only this panel, shown.
void BuildMusicDemoScene(engine::World& world);
