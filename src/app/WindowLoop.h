#pragma once
#include "app/CommandLine.h"

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace app {

// Plays in a window: opens it, builds the start scene, opens the sound device and runs the loop at 60 frames
// a second until the window is closed. Escape calls onBack (game code can also poll Input::GetKeyDown);
// F11 toggles fullscreen. With no display it prints one line saying how to try it headless and returns 2.
int RunWindowLoop(const Options& options, std::function<void()> onBack = {});

// What the game does when the system is about to put it in the background or end it: saves at once, since
// it may be killed there without another frame.
void EnterBackground();

// For `--offscreen` driver runs: a GL surface with no visible window, so `screenshot FILE` can draw.
// False with the reason when OpenGL cannot start.
bool OpenOffscreen(const Options& options, std::string& error);
void CloseOffscreen();

// Registers the driver command `screenshot FILE`: draws the world's current frame and writes it as PNG.
// Without an offscreen window (a --headless run) it answers "screenshot needs --offscreen".
void RegisterWindowCommands(engine::World& world);

} // namespace app
