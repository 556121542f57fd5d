#include "InventoryArt.h"

#include "UiPaint.h"

namespace baker {
using namespace ui;

namespace {

constexpr int kStarSize = 136;

// A five-pointed star with a soft shadow: gold with a light rim when lit, dark slate with a faint rim when
// not.
Image RatingStar(bool lit) {
    Image img(kStarSize, kStarSize);
    const float c = kStarSize / 2.0f;
    Shape star = {Star(c, c + 2, 60, 25, 5)};
    PaintShadow(img, star, WithAlpha(Hex(0x000000ff), 0.5f), 0, 3, 3);
    if (lit) {
        PaintGradient(img, star, Hex(0xffe27aff), Hex(0xf09a1cff), 8, 124);
        Paint(img, {Star(c, c + 2, 44, 18, 5)}, WithAlpha(Hex(0xfff4c8ff), 0.35f));
    } else {
        PaintGradient(img, star, Hex(0x3b4563ff), Hex(0x262d43ff), 8, 124);
    }
    Shape inner = {Star(c, c + 2, 54, 22.5f, 5)};
    Shape rim = star;
    Append(rim, {AsHole(inner[0])});
    Paint(img, rim, lit ? WithAlpha(Hex(0xfff0b0ff), 0.8f) : Hex(0x4a5576ff));
    return img;
}

} // namespace

void AddInventoryArt(std::vector<UiPicture>& into) {
    into.push_back({"Sprites/UI/starActive", [] { return RatingStar(true); }});
    into.push_back({"Sprites/UI/starInactive", [] { return RatingStar(false); }});
}

} // namespace baker
