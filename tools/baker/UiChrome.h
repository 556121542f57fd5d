#pragma once
// The UI chrome every screen shares: panel backgrounds, bars, cards, buttons, icons and language flags,
// baked as pictures under baked/Sprites/UI/ (names as the scene's theme refers to them).
#include "Image.h"
#include "SpriteBake.h"

#include <functional>
#include <string>
#include <vector>

namespace baker {

struct UiPicture {
    std::string path; // "Sprites/UI/buttonPrimary"
    std::function<Image()> draw;
};

// Every chrome picture, in a fixed order.
std::vector<UiPicture> UiPictures();
// The plates (backgrounds, bars, cards, buttons) and the icons and flags.
void AddUiPlates(std::vector<UiPicture>& into);
void AddUiIcons(std::vector<UiPicture>& into);
// The house-ad backdrop and the avatar pictures (Sprites/Avatars/avatar0 to avatar15).
void AddServiceArt(std::vector<UiPicture>& into);

BakeResult BakeUiChrome(const BakeOptions& options);

} // namespace baker
