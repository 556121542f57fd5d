#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class GameObject;
class World;

// The root of a UI tree: a rectangle in canvas pixels over the whole window (CanvasScaler: 1080x1920 on a
// portrait screen of the reference's aspect, one axis grown on others), scaled to the window by the renderer.
// Canvases with a higher sortingOrder are drawn (and hit) above those with a lower one.
class Canvas : public Behaviour {
  public:
    static constexpr glm::vec2 referenceResolution = CanvasScaler::kReference;
    // The size of every top-level canvas now.
    static glm::vec2 size() { return CanvasScaler::canvasSize(); }

    int sortingOrder = 0;
    // A canvas nested in another one joins its parent's drawing order unless it overrides sorting.
    bool overrideSorting = false;
    // The camera that shows this canvas: while it is set, the canvas is drawn and hit only while that camera
    // is active and enabled (switching the camera off hides its UI); unset, the canvas is always shown.
    Ref<Camera> worldCamera;

    // Adds a canvas to a top-level UI object (or reuses one) and makes its rectangle the canvas size.
    static Canvas* Setup(GameObject* root, int sortingOrder = 0);
    // A new detached top-level UI object with a canvas on it.
    static std::unique_ptr<GameObject> Create(std::string name = "Canvas", int sortingOrder = 0);

    // A top-level canvas always covers the canvas size, from the origin; the layout system re-applies this
    // each frame, so a resized window lays out again.
    void DriveRootRect();

    // True for a canvas that starts its own drawing layer (top-level, or nested with overrideSorting).
    bool isRootCanvas() const;
    // The canvas whose drawing layer this one belongs to.
    Canvas* rootCanvas() const;

    // False while the canvas's worldCamera is set but switched off.
    bool cameraShows() const;
    // Every active layer-starting canvas of the world whose camera shows it, bottom-most first (sortingOrder,
    // then tree order).
    static std::vector<Canvas*> SortedCanvases(const World& world);
    // The layer-starting canvas an object is drawn in, or null when it is under no canvas.
    static Canvas* LayerOf(const GameObject* object);

  protected:
    // Makes sure the world lays out its UI every frame.
    void Awake() override;
};

} // namespace engine
