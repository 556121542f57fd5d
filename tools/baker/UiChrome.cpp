// The plates: the panel background, the top bar, the card and the three kinds of button. Buttons have a
// darker lip under their face, so they read as pressable on the dark background.
#include "UiChrome.h"
#include "UiPaint.h"

namespace baker {
using namespace ui;

namespace {

// A grey light map, tinted by the panel's colour: brightest under the top bar, falling off downwards.
Image PanelBackground() {
    Image img(540, 960);
    Shape all = {RectPoly(0, 0, 540, 960)};
    PaintGradient(img, all, Hex(0xd8d8d8ff), Hex(0x808080ff), 0, 960);
    PaintGlow(img, 270, 60, 700, WithAlpha(Hex(0xffffffff), 0.6f));
    return img;
}

Image TopBar() {
    Image img(540, 86);
    PaintGradient(img, {RectPoly(0, 0, 540, 86)}, Hex(0x222b46ff), Hex(0x161c2eff), 0, 86);
    Paint(img, {RectPoly(0, 83, 540, 86)}, Hex(0x0b0e18ff));
    Paint(img, {RectPoly(0, 82, 540, 83)}, WithAlpha(Hex(0xf5a524ff), 0.55f));
    Paint(img, {RectPoly(0, 0, 540, 1)}, WithAlpha(Hex(0xffffffff), 0.06f));
    return img;
}

Image Card() {
    Image img(500, 500);
    Shape body = {RoundRect(8, 6, 492, 488, 26, 12)};
    PaintShadow(img, body, WithAlpha(Hex(0x000000ff), 0.55f), 0, 6, 5);
    PaintGradient(img, body, Hex(0x1e2640ff), Hex(0x141a2bff), 6, 488);
    Paint(img, RoundRectBorder(8, 6, 492, 488, 26, 2), Hex(0x333e60ff));
    Paint(img, {RoundRect(12, 9, 488, 11, 1, 2)}, WithAlpha(Hex(0xffffffff), 0.07f));
    return img;
}

struct ButtonLook {
    uint32_t lip, top, bottom, rim;
};

Image Button(const ButtonLook& look) {
    Image img(320, 72);
    const float r = 24;
    Shape lip = {RoundRect(2, 6, 318, 70, r, 12)};
    Shape face = {RoundRect(2, 2, 318, 64, r, 12)};
    PaintShadow(img, lip, WithAlpha(Hex(0x000000ff), 0.45f), 0, 2, 2);
    Paint(img, lip, Hex(look.lip));
    PaintGradient(img, face, Hex(look.top), Hex(look.bottom), 2, 64);
    // A soft gloss over the upper half and a thin bright rim along the top edge.
    PaintGradient(img, {RoundRect(6, 4, 314, 32, r - 4, 12)}, WithAlpha(Hex(0xffffffff), 0.22f),
                  WithAlpha(Hex(0xffffffff), 0.0f), 4, 32);
    Paint(img, RoundRectBorder(2, 2, 318, 64, r, 1.5f), WithAlpha(Hex(look.rim), 0.6f));
    return img;
}

Image RoundButton() {
    Image img(128, 128);
    Shape lip = {Ellipse(64, 68, 58, 58, 64)};
    Shape face = {Ellipse(64, 62, 58, 58, 64)};
    PaintShadow(img, lip, WithAlpha(Hex(0x000000ff), 0.5f), 0, 3, 3);
    Paint(img, lip, Hex(0x10141fff));
    PaintGradient(img, face, Hex(0x313c60ff), Hex(0x20273dff), 4, 120);
    Paint(img, Ring(64, 62, 58, 56, 64), Hex(0x4a5680ff));
    return img;
}

Image SelectedRing() {
    Image img(128, 128);
    PaintGlow(img, 64, 64, 64, WithAlpha(Hex(0xf5a524ff), 0.35f));
    Paint(img, Ring(64, 64, 60, 53, 64), Hex(0xf5a524ff));
    return img;
}

} // namespace

void AddUiPlates(std::vector<UiPicture>& into) {
    into.push_back({"Sprites/UI/panelBackground", PanelBackground});
    into.push_back({"Sprites/UI/topBar", TopBar});
    into.push_back({"Sprites/UI/card", Card});
    into.push_back({"Sprites/UI/buttonPrimary", [] {
                        return Button({0xb0671aff, 0xffd060ff, 0xf09a1cff, 0xffeeb0ff});
                    }});
    into.push_back({"Sprites/UI/buttonSecondary", [] {
                        return Button({0x1c48a0ff, 0x5eb0ffff, 0x2e74e6ff, 0xbfe0ffff});
                    }});
    into.push_back({"Sprites/UI/buttonDark", [] {
                        return Button({0x0f131eff, 0x2f3a5cff, 0x222a42ff, 0x56638cff});
                    }});
    into.push_back({"Sprites/UI/roundButton", RoundButton});
    into.push_back({"Sprites/UI/selectedRing", SelectedRing});
}

} // namespace baker
