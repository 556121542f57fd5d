#pragma once
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Pictures.h"

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace engine::render {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Ironvale Case Simulator";
    bool offscreen = false; // draw with GL but show nothing (SDL's offscreen video driver)
    bool resizable = true;
    // Where the window's top-left corner goes on the desktop; centred when unset or off every display.
    std::optional<glm::ivec2> position;
    bool fullscreen = false;
    bool gles = false; // an OpenGL ES 3.0 context instead of OpenGL 3.3 core
};

// Where a window sits on the desktop and how large it is when it is not fullscreen, and whether it is.
struct WindowPlacement {
    glm::ivec2 position{0};
    glm::ivec2 size{540, 960};
    bool fullscreen = false;
    bool gles = false; // an OpenGL ES 3.0 context instead of OpenGL 3.3 core
};

// What the player did, as the window saw it; positions are already in canvas pixels.
// Unset callbacks are skipped. Pointer, wheel and text also reach engine::Input and the UI event system.
struct WindowEvents {
    std::function<void()> quit; // the window was closed
    std::function<void()> back; // Escape, and Android's back key
    // The system is about to put the game in the background (a phone's home key, a hidden browser tab), or
    // to end it: it may be killed there without another frame.
    std::function<void()> background;
    std::function<void(KeyCode)> key;
};

// The game's one window: an SDL2 window with an OpenGL 3.3 core context. The canvas takes the window's aspect
// (CanvasScaler) and fills it, and mouse positions are mapped back into the canvas.
// Every frame is drawn into an offscreen target the size of the window, so a screenshot can read the frame
// at any time. No method throws or crashes for lack of a display, GPU or fonts: Open says why it failed.
class Window {
  public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The open window, or null.
    static Window* Current();

    // Empty on success, else one line saying what is missing (no display, no OpenGL 3.3, ...).
    std::string Open(const WindowOptions& options);
    bool isOpen() const;
    void Show();
    void Close();

    // Handles every waiting event; F11 toggles fullscreen here. False once the player asked to quit.
    bool PollEvents(const WindowEvents& events);
    // Lays out and draws the world's cameras and canvases into the frame target.
    void DrawFrame(World& world);
    // Puts the last drawn frame on screen.
    void Present();
    // Waits until the GPU has carried out every draw so far (for timing frames).
    void Finish();
    // The GPU time of the newest frame measured since the last call (frames are measured a frame or two
    // late, so that timing never waits for the GPU), or nothing.
    std::optional<double> TakeGpuMillis();
    // Reads the last drawn frame (after glFinish), rows top to bottom.
    Bitmap ReadFrame();
    bool Screenshot(const std::filesystem::path& file, std::string* error = nullptr);

    // The window's place, as the player left it (its windowed size while it is fullscreen).
    WindowPlacement placement() const;
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    bool minimized() const;
    glm::ivec2 drawableSize() const;
    // Where the canvas sits in the window's drawable pixels (origin bottom-left).
    Rect canvasArea() const;
    // A window point (pixels, origin top-left) as a canvas point (origin bottom-left).
    glm::vec2 WindowToCanvas(glm::vec2 windowPoint) const;
    // How many 2D batches the last frame drew (for benchmarks and tests).
    int lastBatchCount() const;
    // How many times over the last frame's 2D quads cover the canvas before clipping (1: once, on average).
    double lastUiCoverage() const;
    // The same for what was rasterised: clipped, and without what opaque quads drawn later hide.
    double lastUiDrawnCoverage() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Fits a canvas of the given size into a drawable area, centred, aspect kept (bars only past the aspects the
// canvas grows to).
Rect FitCanvas(glm::vec2 canvas, glm::ivec2 drawable);

} // namespace engine::render
