#pragma once
#include <glm/glm.hpp>

namespace engine {

// How the canvas meets the screen. A portrait screen of the reference's aspect shows the reference
// rectangle (1080x1920 canvas pixels); any other screen keeps the reference on the axis that binds and grows
// the other one, so the whole screen is canvas and every designed size still fits. Aspects past 9:21 and
// 21:9 stop growing (the rest is a bar). The interface scale makes everything larger or smaller as far as the
// reference still fits.
class CanvasScaler {
  public:
    static constexpr glm::vec2 kReference{1080.0f, 1920.0f};
    static constexpr float kMinAspect = 9.0f / 21.0f; // width over height
    static constexpr float kMaxAspect = 21.0f / 9.0f;
    static constexpr float kMinUiScale = 0.9f;
    static constexpr float kMaxUiScale = 1.5f;

    // The canvas size, in whole canvas pixels, for a screen of that many pixels at that interface scale.
    static glm::vec2 CanvasSizeFor(glm::vec2 screenPixels, float uiScale = 1.0f);

    // The size every top-level canvas takes now: the reference until a screen is set.
    static glm::vec2 canvasSize() { return canvasSize_; }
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
};

} // namespace engine
