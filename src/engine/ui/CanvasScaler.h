#pragma once
#include "engine/core/Transform.h"

#include <glm/glm.hpp>

namespace engine {

// How the canvas meets the screen. A portrait screen of the reference's aspect shows the reference
// rectangle (1080x1920 canvas pixels); any other screen keeps the reference on the axis that binds and grows
// the other one, so the whole screen is canvas and every designed size still fits. Aspects past 9:21 and
// 21:9 stop growing (the rest is a bar).
//
// The interface scale makes everything larger or smaller. The screen shows a view of the canvas that many
// times smaller (or larger); the canvas itself is never smaller than the reference, since every screen is
// laid out for it, so where a larger interface leaves the view smaller than the canvas the view pans over it,
// as a zoomed page does: with the wheel away from lists, and to each control the keys focus.
class CanvasScaler {
  public:
    static constexpr glm::vec2 kReference{1080.0f, 1920.0f};
    static constexpr float kMinAspect = 9.0f / 21.0f; // width over height
    static constexpr float kMaxAspect = 21.0f / 9.0f;
    static constexpr float kMinUiScale = 0.9f;
    static constexpr float kMaxUiScale = 1.5f;

    // The canvas size, in whole canvas pixels, for a screen of that many pixels at that interface scale.
    static glm::vec2 CanvasSizeFor(glm::vec2 screenPixels, float uiScale = 1.0f);
    // The part of it the screen shows at once: the canvas, or less of it for an interface past 100 %.
    static glm::vec2 ViewSizeFor(glm::vec2 screenPixels, float uiScale = 1.0f);

    // The size every top-level canvas takes now: the reference until a screen is set.
    static glm::vec2 canvasSize() { return canvasSize_; }
    static glm::vec2 viewSize() { return viewSize_; }
    // The view's lower-left corner on the canvas, in canvas pixels (zero while the view is the canvas).
    static glm::vec2 pan();
    // Moves the view by that many canvas pixels (y up), as far as the canvas's edges let it.
    static void PanBy(glm::vec2 delta);
    // Pans as little as it takes to show the rectangle (canvas pixels), its top-left part when it is larger
    // than the view; whether the view moved.
    static bool Reveal(const Rect& rect);
    // The screen the canvases fill, in pixels; Screen::width and Screen::height follow the canvas.
    static void SetScreen(glm::ivec2 pixels);
    static glm::ivec2 screen() { return screen_; }
    // The interface scale, clamped to [kMinUiScale, kMaxUiScale].
    static void SetUiScale(float scale);
    static float uiScale() { return uiScale_; }
    // Back to the reference screen at scale 1 (tests).
    static void Reset();

  private:
    static void Apply();

    static inline glm::ivec2 screen_{540, 960};
    static inline float uiScale_ = 1.0f;
    static inline glm::vec2 canvasSize_ = kReference;
    static inline glm::vec2 viewSize_ = kReference;
    // The view's top-left corner, from the canvas's top-left, in canvas pixels (x right, y down): a resize or
    // a new scale keeps the top of the screen in view.
    static inline glm::vec2 fromTopLeft_{0.0f};
};

} // namespace engine
