#pragma once

namespace engine {

// The logical screen that cameras and pointer positions use: canvas pixels, origin bottom-left, y up.
// The window letterboxes this area into its own pixels and maps the mouse back, so game code never sees
// the window's size.
class Screen {
  public:
    static inline int width = 1080;
    static inline int height = 1920;
};

} // namespace engine
