/*
 * Interfaces with one callback each, through which a component takes part in a pointer gesture.
 * EventSystem finds them by dynamic_cast, so a component opts in just by inheriting one, and may
 * inherit several.
 */
#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Components that want pointer events implement these; the event system finds the nearest one
// on the hit object or its ancestors.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    // Also sent when a press is cancelled or a drag takes it over, so it does not by itself mean a
    // click.
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    // Sent straight after the press, before any movement, to the object that would take a drag.
    virtual void OnInitializePotentialDrag(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    // Sent only if the drag really began, whether it ends by release or by cancelling.
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

} // namespace engine
