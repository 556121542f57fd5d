#pragma once
// Pictures of the inventory's own screens: the lit and unlit stars of the rating prompt.
#include "UiChrome.h"

namespace baker {

void AddInventoryArt(std::vector<UiPicture>& into);

} // namespace baker
