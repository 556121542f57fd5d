// The house-ad backdrop the ad screen lays a case over, and the profile's avatar pictures.
#include "UiChrome.h"
#include "UiPaint.h"

#include <cmath>

namespace baker {
using namespace ui;

namespace {

constexpr float kPi = 3.14159265f;

// A night-blue poster with gold rays from a glow behind where the case stands, in a thin gold frame.
Image HouseAdBackdrop() {
    Image img(540, 960);
    Shape all = {RectPoly(0, 0, 540, 960)};
    PaintGradient(img, all, Hex(0x2a1d52ff), Hex(0x0c1126ff), 0, 960);
    const Vec2 centre{270, 380};
    Shape rays;
    for (int i = 0; i < 18; ++i) {
        float a = i * 2 * kPi / 18;
        float half = 0.07f;
        rays.push_back({{centre,
                         {centre.x + 900 * std::cos(a - half), centre.y + 900 * std::sin(a - half)},
                         {centre.x + 900 * std::cos(a + half), centre.y + 900 * std::sin(a + half)}}});
    }
    Paint(img, rays, WithAlpha(Hex(0xf5a524ff), 0.10f));
    PaintGlow(img, centre.x, centre.y, 300, WithAlpha(Hex(0xffc65cff), 0.55f));
    // A floor band under the case and a dark foot for the texts.
    PaintGradient(img, {RectPoly(0, 600, 540, 960)}, WithAlpha(Hex(0x05070fff), 0.0f),
                  WithAlpha(Hex(0x05070fff), 0.85f), 600, 760);
    Paint(img, RoundRectBorder(10, 10, 530, 950, 22, 3), WithAlpha(Hex(0xf5a524ff), 0.8f));
    return img;
}

struct AvatarLook {
    uint32_t top, bottom; // background
    uint32_t outfit, skin, gear;
    int headgear; // 0 helmet, 1 balaclava, 2 beret, 3 cap
    bool goggles;
};

// Sixteen soldiers on coloured rounds: four kinds of headgear, with and without goggles.
const AvatarLook kAvatars[] = {
    {0x3b8cffff, 0x1d3f8cff, 0x2f3a4fff, 0xe0b08aff, 0x4b5a3aff, 0, false},
    {0xf5a524ff, 0x9a5a0cff, 0x3a2f24ff, 0xc68a62ff, 0x202428ff, 1, false},
    {0x3dd68cff, 0x13704aff, 0x2a3d33ff, 0xf0c8a0ff, 0x8c1d2aff, 2, false},
    {0xe5484dff, 0x7a1d22ff, 0x262a36ff, 0x9c6a48ff, 0x1e3a6eff, 3, false},
    {0x9b6bffff, 0x43238cff, 0x30283fff, 0xe8b894ff, 0x5d6470ff, 0, true},
    {0x2ec4c4ff, 0x0f5f66ff, 0x233238ff, 0xb07850ff, 0x3a3f2aff, 1, true},
    {0xff7ab6ff, 0x8c2a5cff, 0x2d2633ff, 0xf2d0b4ff, 0x17181cff, 2, true},
    {0xb8c4d8ff, 0x4f5b70ff, 0x1f2430ff, 0x8a5a3cff, 0xa8741aff, 3, true},
    {0x6fae3aff, 0x2f5a16ff, 0x34402aff, 0xdcae88ff, 0x6b5a3aff, 0, false},
    {0xff9a3cff, 0x8c3d0cff, 0x2a2a2aff, 0xf0c4a0ff, 0x3b4b6bff, 1, false},
    {0x5a7dffff, 0x22307aff, 0x262c40ff, 0x7c5034ff, 0x2b5d3aff, 2, false},
    {0xd6b93cff, 0x7a6412ff, 0x33302aff, 0xe6bc98ff, 0x7a1d22ff, 3, false},
    {0x47d1ffff, 0x16628cff, 0x20303aff, 0xc8946cff, 0x2f3540ff, 0, true},
    {0xc05cffff, 0x5a1d8cff, 0x2a2236ff, 0xeec6a4ff, 0x242424ff, 1, true},
    {0x8ce0a8ff, 0x2f7a4cff, 0x263a30ff, 0xa06a46ff, 0x5a3a1aff, 2, true},
    {0xff5c7aff, 0x8c1d36ff, 0x2c2430ff, 0xf4d2b6ff, 0x1a2a4aff, 3, true},
};

Image Avatar(const AvatarLook& look) {
    const int s = 256;
    Image img(s, s);
    Shape round = {Ellipse(128, 128, 124, 124, 72)};
    PaintGradient(img, round, Hex(look.top), Hex(look.bottom), 4, 252);
    Mask clip = Cover(img, round);
    PaintGlow(img, 128, 96, 150, WithAlpha(Hex(0xffffffff), 0.18f));
    // Shoulders and neck.
    Paint(img, {Ellipse(128, 262, 106, 72, 48)}, Hex(look.outfit), &clip);
    Paint(img, {RoundRect(108, 150, 148, 200, 10, 4)}, Mix(Hex(look.skin), Hex(0x000000ff), 0.18f), &clip);
    // Head.
    Shape head = {Ellipse(128, 124, 46, 56, 48)};
    PaintShadow(img, head, WithAlpha(Hex(0x000000ff), 0.35f), 0, 4, 4);
    Paint(img, head, Hex(look.skin), &clip);
    const Rgba gear = Hex(look.gear);
    switch (look.headgear) {
    case 0: // helmet: a dome over the brow with a brim
        Paint(img, {ArcBand(128, 120, 0, 54, kPi, 2 * kPi, 32)}, gear, &clip);
        Paint(img, {RoundRect(68, 112, 188, 124, 6, 4)}, Mix(gear, Hex(0x000000ff), 0.3f), &clip);
        break;
    case 1: // balaclava: the head covered, an eye band open
        Paint(img, head, gear, &clip);
        Paint(img, {RoundRect(90, 106, 166, 134, 12, 6)}, Hex(look.skin), &clip);
        break;
    case 2: // beret: a tilted flat cap
        Paint(img, {Ellipse(118, 76, 56, 22, 40)}, gear, &clip);
        Paint(img, {RoundRect(80, 80, 176, 90, 5, 4)}, Mix(gear, Hex(0x000000ff), 0.35f), &clip);
        break;
    default: // cap with a visor
        Paint(img, {ArcBand(128, 104, 0, 48, kPi, 2 * kPi, 32)}, gear, &clip);
        Paint(img, {RoundRect(120, 96, 196, 108, 6, 4)}, Mix(gear, Hex(0x000000ff), 0.3f), &clip);
        break;
    }
    if (look.goggles) {
        Paint(img, {RoundRect(84, 108, 172, 134, 12, 6)}, Hex(0x15181fff), &clip);
        Paint(img, {Ellipse(107, 121, 15, 9, 24), Ellipse(149, 121, 15, 9, 24)},
              WithAlpha(Hex(0x7fd4ffff), 0.9f), &clip);
    } else {
        Paint(img, {Ellipse(110, 122, 5, 5, 16), Ellipse(146, 122, 5, 5, 16)}, Hex(0x1a1a1aff), &clip);
    }
    Paint(img, RoundRectBorder(4, 4, 252, 252, 124, 4), WithAlpha(Hex(0xffffffff), 0.35f));
    return img;
}

} // namespace

void AddServiceArt(std::vector<UiPicture>& into) {
    into.push_back({"Sprites/UI/houseAd", HouseAdBackdrop});
    int i = 0;
    for (const AvatarLook& look : kAvatars)
        into.push_back({"Sprites/Avatars/avatar" + std::to_string(i++), [look] { return Avatar(look); }});
}

} // namespace baker
