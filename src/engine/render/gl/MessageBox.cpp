#include "engine/render/MessageBox.h"

#include "engine/render/QuietStderr.h"

#include <SDL.h>

namespace engine::render {

bool ShowErrorBox(const std::string& title, const std::string& message) {
    QuietStderr quiet; // the display protocols SDL probes complain on their own when there is no desktop
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

} // namespace engine::render
