#pragma once
#include <string>

namespace engine::render {

// Shows a modal error box on the desktop and waits until the player closes it; false when no box can be
// shown (no display), so the caller's other report (standard error, the log) is all there is.
bool ShowErrorBox(const std::string& title, const std::string& message);

} // namespace engine::render
