/*
 * Moves a content rectangle behind a view rectangle and keeps it within its edges. Drag and wheel
 * events become pixel movements that go through MoveContent, which adds the correction from
 * ClampOffset and writes the content's anchoredPosition. While a drag lasts, LateUpdate measures
 * the content's speed in velocity_; after it, the same method spends that speed as a glide. Wheel,
 * reveal and normalised positioning set velocity_ to zero first, so that no old glide works
 * against them.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Slack that keeps rounding errors from counting as a passed edge.
constexpr float kEdgeTolerance = 0.001f;

// The factor between canvas pixels and the units of anchoredPosition. A scale near zero is
// replaced by 1 so that dividing by it stays finite.
glm::vec2 ParentScale(const RectTransform* rt) {
    const Transform* p = rt->parent();
    glm::vec2 s = p ? glm::vec2(p->lossyScale()) : glm::vec2(1.0f);
    if (std::abs(s.x) < 1e-6f) s.x = 1.0f;
    if (std::abs(s.y) < 1e-6f) s.y = 1.0f;
    return s;
}
} // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return rectTransform();
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = ViewRect();
    return v ? v->WorldRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    Rect b = c->WorldRect();
    Rect view = ViewBounds();
    // Content smaller than the view is treated as view-sized around its pivot, so it rests at that side.
    for (int axis = 0; axis < 2; ++axis) {
        float size = axis == 0 ? b.width : b.height;
        float viewSize = axis == 0 ? view.width : view.height;
        float excess = viewSize - size;
        if (excess <= 0) continue;
        // Shifts the centre so that the padding falls on the side away from the pivot. With a view
        // from 0 to 100 and content from 60 to 100 with pivot 1, the excess is 60 and the centre
        // 80 - 30 = 50, so the padded bounds are 0 to 100 and the content rests at the top.
        float centre = (axis == 0 ? b.x : b.y) + size / 2 - excess * (c->pivot[axis] - 0.5f);
        if (axis == 0)
            b = {centre - viewSize / 2, b.y, viewSize, b.height};
        else
            b = {b.x, centre - viewSize / 2, b.width, viewSize};
    }
    return b;
}

// Returns the correction to add to delta so that no gap opens at an edge. With a view of 0 to 100
// and content of 0 to 300, a delta of 20 gives -20, and a delta of -250 gives 50, for a net move
// of -200. Axes that do not scroll get 0.
glm::vec2 ScrollRect::ClampOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    Rect c = ContentBounds(), v = ViewBounds();
    glm::vec2 cMin(c.x + delta.x, c.y + delta.y), cMax(c.xMax() + delta.x, c.yMax() + delta.y);
    glm::vec2 vMin(v.x, v.y), vMax(v.xMax(), v.yMax());
    bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        float minOffset = vMin[a] - cMin[a];
        float maxOffset = vMax[a] - cMax[a];
        if (minOffset < -kEdgeTolerance)
            offset[a] = minOffset;
        else if (maxOffset > kEdgeTolerance)
            offset[a] = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 anchored) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) anchored.x = c->anchoredPosition.x;
    if (!vertical) anchored.y = c->anchoredPosition.y;
    c->anchoredPosition = anchored;
}

void ScrollRect::MoveContent(glm::vec2 canvasDelta) {
    RectTransform* c = content.Get();
    // A non-finite movement is dropped, because it would stay in anchoredPosition and spoil each
    // later calculation.
    if (!c || !std::isfinite(canvasDelta.x) || !std::isfinite(canvasDelta.y)) return;
    if (!horizontal) canvasDelta.x = 0;
    if (!vertical) canvasDelta.y = 0;
    glm::vec2 world = canvasDelta + ClampOffset(canvasDelta);
    SetContentPosition(c->anchoredPosition + world / ParentScale(c));
}

void ScrollRect::RevealRect(const Rect& r) {
    if (!content || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
        !std::isfinite(r.height))
        return;
    Rect v = ViewBounds();
    glm::vec2 move(0.0f);
    // Above or left of the view wins when the rectangle cannot fit: its start is what the player reads.
    if (r.yMax() > v.yMax() || r.height > v.height)
        move.y = v.yMax() - r.yMax();
    else if (r.y < v.y)
        move.y = v.y - r.y;
    if (r.x < v.x || r.width > v.width)
        move.x = v.x - r.x;
    else if (r.xMax() > v.xMax())
        move.x = v.xMax() - r.xMax();
    // Without this a running glide would carry the rectangle out of view again.
    velocity_ = glm::vec2(0.0f);
    MoveContent(move);
}

void ScrollRect::ClampContent() {
    // A zero movement still receives the correction from ClampOffset, which is all that is wanted
    // here.
    MoveContent(glm::vec2(0.0f));
}

void ScrollRect::Scroll(glm::vec2 notches) {
    if (!std::isfinite(notches.x) || !std::isfinite(notches.y)) return;
    // The content moves against the view: one notch up at a sensitivity of 80 moves it 80 pixels
    // down and shows more of its top.
    glm::vec2 d(-notches.x, -notches.y);
    // A wheel that turns the other way still scrolls a view that moves on one axis only.
    if (vertical && !horizontal) {
        if (std::abs(d.x) > std::abs(d.y)) d.y = d.x;
        d.x = 0;
    } else if (horizontal && !vertical) {
        if (std::abs(notches.y) > std::abs(notches.x)) d.x = notches.y;
        d.y = 0;
    }
    velocity_ = glm::vec2(0.0f);
    onScrollStarted.Raise();
    MoveContent(d * scrollSensitivity);
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Rect c = ContentBounds(), v = ViewBounds();
    glm::vec2 out;
    for (int a = 0; a < 2; ++a) {
        // With a view from 0 to 100 and content from -50 to 250, 200 pixels are hidden and the
        // result is 50 / 200 = 0.25.
        float cMin = a == 0 ? c.x : c.y, vMin = a == 0 ? v.x : v.y;
        float hidden = (a == 0 ? c.width - v.width : c.height - v.height);
        if (hidden <= kEdgeTolerance)
            out[a] = vMin > cMin + kEdgeTolerance ? 1.0f : 0.0f;
        else
            out[a] = std::clamp((vMin - cMin) / hidden, 0.0f, 1.0f);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Rect cb = ContentBounds(), v = ViewBounds();
    glm::vec2 move(0.0f);
    for (int a = 0; a < 2; ++a) {
        // A non-finite component leaves its axis where it is.
        if (!std::isfinite(p[a])) continue;
        float t = std::clamp(p[a], 0.0f, 1.0f);
        float hidden = a == 0 ? cb.width - v.width : cb.height - v.height;
        if (hidden < 0) hidden = 0;
        float wantedMin = (a == 0 ? v.x : v.y) - t * hidden;
        move[a] = wantedMin - (a == 0 ? cb.x : cb.y);
    }
    velocity_ = glm::vec2(0.0f);
    // Writes the position directly instead of through MoveContent, so the horizontal and vertical
    // switches do not apply here.
    c->anchoredPosition += move / ParentScale(c);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}
void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
    // Pressing the view stops a glide at once, even if no drag follows.
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!isActiveAndEnabled() || !content) return;
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
    (void)data;
    if (RectTransform* c = content.Get()) prevPosition_ = c->anchoredPosition;
    // The content follows the finger from where it went down, not from where the drag was recognised.
    dragPointer_ = data.pressPosition;
    onScrollStarted.Raise();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    MoveContent(data.position - dragPointer_);
    // Advances even when the edge held the content back, so it follows again as soon as the
    // pointer turns round.
    dragPointer_ = data.position;
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    if (isActiveAndEnabled()) Scroll(data.scrollDelta);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime;
    if (dragging_) {
        if (dt > 0) {
            glm::vec2 speed = (c->anchoredPosition - prevPosition_) / dt;
            // Blends in the newest speed by a share of dt * 10, that is 0.2 for a frame of 0.02 s.
            // A pointer that rests before it is released therefore lets the speed fade, and little
            // glide remains.
            velocity_ = glm::mix(velocity_, speed, std::min(1.0f, dt * 10.0f));
        }
    } else if (inertia && dt > 0 && (velocity_.x != 0 || velocity_.y != 0)) {
        // Raising the rate to dt makes the decay independent of the frame rate: 0.135 remains
        // after one second, however many frames it took.
        velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (glm::length(velocity_) < 1.0f) velocity_ = glm::vec2(0.0f);
        // velocity_ is in anchoredPosition units, while ClampOffset and MoveContent expect canvas
        // pixels.
        glm::vec2 step = velocity_ * dt * ParentScale(c);
        glm::vec2 offset = ClampOffset(step);
        // Hitting an edge stops the glide on that axis.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) velocity_[a] = 0;
        MoveContent(step);
    } else if (!inertia) {
        velocity_ = glm::vec2(0.0f);
    }
    // Catches content or a viewport that changed size since the last frame.
    if (!dragging_) ClampContent();
    prevPosition_ = c->anchoredPosition;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

} // namespace engine
