#pragma once

namespace engine {
class World;
class GameObject;
} // namespace engine

namespace scene {

// A scene that shows every kind of widget and the 3D pass: Latin and Cyrillic rich text, buttons, a toggle,
// a slider, an input field, filled bars, a clipped scroll view, and a lit, normal-mapped model carrying
// decals on a turntable. Its pictures are made in code, so it needs no baked assets.
// Object paths: "Canvas" (widgets), "Stage" (camera, light, "Stage/Model" on the turntable).
void BuildShowcase(engine::World& world);

// Registers the showcase's code-made pictures under "Showcase/...".
void RegisterShowcasePictures();

} // namespace scene
