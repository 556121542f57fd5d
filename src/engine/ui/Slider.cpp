/*
 * Maps a number in a range to the anchors of a fill and a handle, and a pointer position back to a
 * number. Every change of value goes through Set, which clamps, stores, redraws and then notifies.
 * Pointer input arrives there by way of SetFromPointer and SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Accepts minValue above maxValue, and turns NaN into the lower bound. The second clamp is needed
// because rounding can leave the range: with 0 to 2.5, the value 2.5 rounds to 3 and is brought
// back to 2.5.
float Slider::ClampValue(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return std::clamp(v, lo, hi);
}

float Slider::value() const {
    // Clamped on reading too, since the public range may have changed after the value was stored.
    return ClampValue(value_);
}
void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0.0f;
    // Also works for a swapped range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) t = 0.0f;
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) Debug::LogWarning("Slider '" + name() + "': ignored a value that is not a number");
    float before = value();
    float now = ClampValue(v);
    value_ = now;
    UpdateVisuals();
    // Raised last, so listeners already see the new value and visuals, and only when the clamped
    // value really differs.
    if (notify && now != before) onValueChanged.Invoke(now);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        if (reverse)
            lo[axis] = 1.0f - t;
        else
            hi[axis] = t;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // Both anchors meet at one point on the sliding axis; at 0.25 that is 0.25, or 0.75 when
        // reversed.
        lo[axis] = hi[axis] = reverse ? 1.0f - t : t;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::SetFromPointer(glm::vec2 p) {
    // The handle moves within its parent (the slide area); without one, the fill's parent or the slider.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.Get(); h && h->gameObject()->parent())
        track = h->gameObject()->parent()->rectTransform();
    if (!track)
        if (RectTransform* f = fillRect.Get(); f && f->gameObject()->parent())
            track = f->gameObject()->parent()->rectTransform();
    if (!track) track = rectTransform();
    if (!track) return;
    Rect r = track->WorldRect();
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    float length = axis == 0 ? r.width : r.height;
    if (length <= 0) return;
    // On a track starting at 100 with length 200, a pointer at 150 gives 0.25. Positions beyond
    // the ends are clamped by SetNormalizedValue.
    float t = ((axis == 0 ? p.x - r.x : p.y - r.y)) / length;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(const PointerEventData& data) {
    data.useDragThreshold = false;
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::LateUpdate() {
    // Repeated each frame because range, direction and rectangles are public fields that can
    // change without a setter.
    UpdateVisuals();
}

} // namespace engine
