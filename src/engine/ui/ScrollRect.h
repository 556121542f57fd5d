#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventHandlers.h"

#include <glm/glm.hpp>

namespace engine {

// A scroll view: moves its content inside the viewport by dragging and by the mouse wheel, never past the
// content's edges. Normalised positions: (0, 0) shows the bottom-left of the content, (1, 1) the top-right.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // its own rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f; // share of the speed kept after one second
    float scrollSensitivity = 80.0f; // canvas pixels per wheel notch
    // Raised when the player starts moving the content: a drag begins or the wheel turns.
    Event<> onScrollStarted;

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    glm::vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    // Shows the top of the content at once, with no glide left over: where a list starts after a new order.
    void JumpToTop() {
        StopMovement();
        SetVerticalNormalizedPosition(1.0f);
    }
    bool isDragging() const { return dragging_; }

    // Wheel notches: positive y moves towards the top of the content, positive x towards its right.
    void Scroll(glm::vec2 notches);
    // Moves the content by a pointer movement in canvas pixels, clamped to the content's edges.
    void MoveContent(glm::vec2 canvasDelta);
    // Moves the content, as far as its edges allow, so that a rectangle of it (in canvas pixels) lies inside
    // the view on the axes that scroll; a rectangle larger than the view shows its top or left edge.
    void RevealRect(const Rect& canvasRect);
    // Pulls the content back inside its bounds (after the content or the viewport changed size).
    void ClampContent();

    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    RectTransform* ViewRect() const;
    // Content bounds in viewport-local space, padded to at least the viewport's size around the pivot.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    glm::vec2 ClampOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 anchored);

    glm::vec2 velocity_{0.0f};
    glm::vec2 prevPosition_{0.0f};
    glm::vec2 dragPointer_{0.0f}; // where the pointer was at the last move of the content
    bool dragging_ = false;
};

} // namespace engine
