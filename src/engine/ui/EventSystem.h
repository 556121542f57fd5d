#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class World;

// Turns pointer input into UI events: ray casts the canvases top-most first and delivers pointer-down,
// click, drag and scroll to the nearest handler on the hit object or its ancestors.
// Pointer calls queue an event that is handled in the frame's input phase; the Handle* variants act now.
class EventSystem : public Behaviour {
  public:
    // Movement after which a press becomes a drag, in canvas pixels, which the canvas scales with the screen:
    // about a phone's touch slop, so a finger's wobble still taps.
    float pixelDragThreshold = 24.0f;

    // The event system of the running world (the most recently enabled one).
    static EventSystem* current();
    // The world's event system, adding one to its root when there is none.
    static EventSystem* Ensure(World& world);

    // Every hit object at a canvas point, top-most first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 canvasPoint) const;

    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    void Scroll(glm::vec2 position, glm::vec2 notches);
    // Handles every queued event now (the input phase does this each frame).
    void ProcessQueued();

    void HandlePointerDown(glm::vec2 position);
    void HandlePointerMove(glm::vec2 position);
    void HandlePointerUp(glm::vec2 position);
    void HandleScroll(glm::vec2 position, glm::vec2 notches);

    // Where the pointer was last seen, and whether it is held down.
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    bool isPointerPressed() const { return pressed_; }
    // Whether the pointer is over any object that catches ray casts.
    bool IsPointerOverGameObject() const;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object);

    // The automation driver's tap: down and up at the object's tap point through the real event path.
    // False, with a reason, when the object is missing, inactive, clipped away or covered by another one.
    bool Tap(GameObject* target, std::string& error);
    // Where a finger taps the object: its centre, or, where a control of its own (a menu button on a tile)
    // covers the centre, the point nearest the centre where the object itself takes the press.
    bool TapPoint(GameObject* target, glm::vec2& point, std::string& error) const;
    // A press at from, moved in steps to to, released there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 5);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    enum class Kind { Down, Move, Up, Scroll };
    struct Queued {
        Kind kind;
        glm::vec2 position;
        glm::vec2 delta;
    };
    RaycastResult TopHit(glm::vec2 position) const;
    // The object a press at the point goes to: the nearest pointer-down handler, else click handler.
    GameObject* PressTargetAt(glm::vec2 position) const;
    void CancelPress();
    void UpdateHover(glm::vec2 position);

    std::vector<Queued> queue_;
    int systemId_ = 0;
    glm::vec2 pointerPosition_{0.0f};
    bool pressed_ = false;
    PointerEventData data_;
    Ref<GameObject> press_;
    Ref<GameObject> drag_;
    Ref<GameObject> selected_;
    Ref<GameObject> hovered_;
};

} // namespace engine
