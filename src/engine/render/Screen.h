#pragma once

namespace engine {

// The logical screen that cameras and pointer positions use: canvas pixels, origin bottom-left, y up.
// It is the canvas size (CanvasScaler keeps it up to date): the window draws this area over its own pixels
// and maps the mouse back, so game code never sees the window's pixels.
class Screen {
  public:
    static inline int width = 1080;
    static inline int height = 1920;
};

} // namespace engine
