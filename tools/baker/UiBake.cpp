/*
 * Gathers the UI pictures from five Add functions, then draws, encodes and writes them one by one
 * on the calling thread. A failed write is recorded and the loop goes on.
 */
#include "InventoryArt.h"
#include "Png.h"
#include "ProgressionArt.h"
#include "UiChrome.h"

namespace baker {

std::vector<UiPicture> UiPictures() {
    std::vector<UiPicture> all;
    AddUiPlates(all);
    AddUiIcons(all);
    AddInventoryArt(all);
    AddServiceArt(all);
    AddProgressionArt(all);
    return all;
}

BakeResult BakeUiChrome(const BakeOptions& options) {
    BakeResult result;
    for (const UiPicture& picture : UiPictures()) {
        std::string error;
        if (WriteFile(options.out / (picture.path + ".png"), EncodePng(picture.draw()), error))
            ++result.files;
        else
            result.errors.push_back(error);
        // Counted even if the write failed.
        ++result.pictures;
    }
    return result;
}

} // namespace baker
