#pragma once
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between minValue and maxValue chosen by dragging along the slider.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;   // stretched from the start to the value
    Ref<RectTransform> handleRect; // placed at the value
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UnityEvent<float> onValueChanged;

    // The stored value clamped to the current range (and rounded when wholeNumbers).
    float value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    // Places the fill and the handle for the current value.
    void UpdateVisuals();

    void OnPointerDown(const PointerEventData& data) override;
    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(glm::vec2 canvasPoint);
    float value_ = 0.0f;
};

} // namespace engine
