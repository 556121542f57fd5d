// The icons (light symbols on transparent ground, for round buttons and the bottom tabs), the whole sound and
// music toggles,
// the gift and shield pictures of the overlays, and the three language flags.
#include "Glyphs.h"
#include "UiChrome.h"
#include "UiPaint.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace baker {
using namespace ui;

namespace {

// Near white and opaque, about 241, 243, 249 in bytes.
const Rgba kInk = {0.945f, 0.953f, 0.976f, 1};

// A glyph shape (in [-1, 1], y up) placed in a square of `size` pixels centred at (cx, cy).
Shape PlaceGlyph(const Shape& glyph, float cx, float cy, float size) {
    // Half the size maps the glyph's two units onto the full square. d is negative because image y
    // grows downwards: with cy = 48 and size = 76, the glyph's top at y = 1 lands on 48 - 38 = 10.
    Affine t;
    t.a = size / 2;
    t.d = -size / 2;
    t.tx = cx;
    t.ty = cy;
    return Transformed(glyph, t);
}

// Takes a shape already in pixel coordinates. The shadow goes first so that the ink covers all but
// its offset, blurred edge.
Image Symbol(int size, const Shape& shape) {
    Image img(size, size);
    PaintShadow(img, shape, WithAlpha(Hex(0x000000ff), 0.4f), 0, 2, 2);
    Paint(img, shape, kInk);
    return img;
}

Image BackIcon() {
    // The shaft starts at x 32, just inside the arrowhead's tip at x 30, so the two strokes
    // overlap without a gap.
    return Symbol(96, Append2(Polyline({{58, 22}, {30, 48}, {58, 74}}, 11), Segment({32, 48}, {74, 48}, 11)));
}

Image CloseIcon() {
    return Symbol(96, Append2(Segment({26, 26}, {70, 70}, 11), Segment({70, 26}, {26, 70}, 11)));
}

Image SettingsIcon() {
    Shape cog = PlaceGlyph(GlyphShape(Glyph::Cog), 48, 48, 76);
    return Symbol(96, cog);
}

Image LanguageIcon() {
    Shape globe = Ring(48, 48, 34, 28, 48);
    // The hole is 5 pixels narrower on each side and 6 shorter at each end, which leaves an
    // upright oval line about as thick as the outer ring.
    Append(globe, {Ellipse(48, 48, 15, 34, 40), AsHole(Ellipse(48, 48, 10, 28, 40))});
    Append(globe, {RectPoly(16, 45, 80, 51)});
    // Both lines lie 15.5 pixels from the centre. There the ring covers about 23 to 30 pixels
    // sideways, so ends at 26 stop within its stroke.
    Append(globe, {RectPoly(22, 30, 74, 35), RectPoly(22, 61, 74, 66)});
    return Symbol(96, globe);
}

Image CoinsIcon() {
    Image img(96, 96);
    Shape coin = {Ellipse(48, 48, 40, 40, 64)};
    PaintShadow(img, coin, WithAlpha(Hex(0x000000ff), 0.45f), 0, 3, 2);
    // The dark disc sits 3 pixels lower than the face painted over it, so a thin crescent stays
    // visible as the coin's edge.
    Paint(img, {Ellipse(48, 51, 40, 40, 64)}, Hex(0xa9610fff));
    PaintGradient(img, coin, Hex(0xffe07aff), Hex(0xe69419ff), 8, 88);
    Paint(img, Ring(48, 48, 31, 27, 64), Hex(0xc27a14ff));
    // The letter G of the game's coins: an open ring with a bar into its middle.
    Shape g = {ArcBand(48, 48, 13, 20, 0.35f, 2 * 3.14159265f - 0.2f, 40), RectPoly(48, 45, 68, 52),
               RectPoly(61, 45, 68, 60)};
    // The ring leaves 0.35 + 0.2 = 0.55 radians open, and the long bar ends at x 68, level with
    // the ring's outer radius: 48 + 20.
    Paint(img, g, Hex(0x9a5a0cff));
    // The highlight comes last so that it also lies over the ring and the letter. Its gradient
    // spans the ellipse's own height, 30 - 9 to 30 + 9, and fades to nothing.
    PaintGradient(img, {Ellipse(40, 30, 18, 9, 32)}, WithAlpha(Hex(0xffffffff), 0.5f),
                  WithAlpha(Hex(0xffffffff), 0), 21, 39);
    return img;
}

// The round plate of a sound or music toggle, lit gold when on and grey when off.
Image TogglePlate(bool on) {
    Image img(132, 132);
    Shape lip = {Ellipse(66, 70, 60, 60, 72)};
    // The face is centred 6 pixels above the lip and has the same radius, so the lip shows as a
    // crescent below it.
    Shape face = {Ellipse(66, 64, 60, 60, 72)};
    PaintShadow(img, lip, WithAlpha(Hex(0x000000ff), 0.5f), 0, 3, 3);
    Paint(img, lip, on ? Hex(0xa9610fff) : Hex(0x151a28ff));
    if (on)
        PaintGradient(img, face, Hex(0xffd060ff), Hex(0xf09a1cff), 4, 124);
    else
        PaintGradient(img, face, Hex(0x3b4563ff), Hex(0x2a3149ff), 4, 124);
    Paint(img, Ring(66, 64, 60, 58, 72), on ? WithAlpha(Hex(0xffeeb0ff), 0.7f) : Hex(0x4a5576ff));
    return img;
}

Image SoundToggle(bool on) {
    Image img = TogglePlate(on);
    Rgba ink = on ? Hex(0x2a1a06ff) : Hex(0x98a2bbff);
    // The box runs to x 48 and the cone starts at x 46; the overlap avoids a seam between them.
    Shape speaker = {RectPoly(34, 52, 48, 76), Poly{{{46, 52}, {64, 38}, {64, 90}, {46, 76}}}};
    if (on) {
        // Both sound waves are centred on the cone's mouth at (64, 64) and open to the right.
        // Their bands, 10 to 16 and 22 to 28, leave a 6-pixel gap.
        Append(speaker,
               {ArcBand(64, 64, 10, 16, -0.9f, 0.9f, 24), ArcBand(64, 64, 22, 28, -0.95f, 0.95f, 24)});
    }
    Paint(img, speaker, ink);
    // The slash is painted after the speaker so that it crosses over it.
    if (!on) Paint(img, Segment({88, 40}, {40, 92}, 9), Hex(0xe5484dff));
    return img;
}

Image MusicToggle(bool on) {
    Image img = TogglePlate(on);
    Rgba ink = on ? Hex(0x2a1a06ff) : Hex(0x98a2bbff);
    // The stems' tops, at y 40 and 34, stay within the slanted beam, whose upper edge climbs from
    // y 40 at x 54 to y 32 at x 94, so no corner sticks out.
    Shape notes = {Ellipse(48, 84, 11, 8, 32), Ellipse(82, 78, 11, 8, 32), RectPoly(54, 40, 60, 84),
                   RectPoly(88, 34, 94, 78), Poly{{{54, 40}, {94, 32}, {94, 42}, {54, 50}}}};
    Paint(img, notes, ink);
    if (!on) Paint(img, Segment({94, 40}, {40, 94}, 9), Hex(0xe5484dff));
    return img;
}

// The gift, drawn on a 256-unit square scaled to `size` pixels: the in-game icon and the game's own icon
// at every size a desktop asks for.
Image GiftIcon(int size = 256) {
    Image img(size, size);
    const float k = static_cast<float>(size) / 256.0f;
    const Affine scale = ScaleAbout(k, k, {0, 0});
    auto at = [&scale](Shape shape) { return Transformed(shape, scale); };
    PaintGlow(img, 128 * k, 132 * k, 128 * k, WithAlpha(Hex(0xf5a524ff), 0.45f));
    Shape body = at({RoundRect(48, 112, 208, 224, 10, 8)});
    Shape lid = at({RoundRect(38, 84, 218, 120, 10, 8)});
    PaintShadow(img, body, WithAlpha(Hex(0x000000ff), 0.5f), 0, 6 * k, std::max(1, static_cast<int>(5 * k)));
    PaintGradient(img, body, Hex(0xe5484dff), Hex(0x9e1f27ff), 112 * k, 224 * k);
    PaintGradient(img, lid, Hex(0xff6b6fff), Hex(0xc92f36ff), 84 * k, 120 * k);
    Paint(img, at({RectPoly(116, 84, 140, 224)}), Hex(0xffc94aff));
    Paint(img, at({RectPoly(116, 112, 140, 120)}), Hex(0xd99a1fff));
    // The bow: two loops and a knot.
    Shape left = Transformed(Shape{Ellipse(98, 66, 30, 16, 40)}, RotateAbout(0.45f, {98, 66}));
    Shape right = Transformed(Shape{Ellipse(158, 66, 30, 16, 40)}, RotateAbout(-0.45f, {158, 66}));
    Append(left, right);
    Paint(img, at(left), Hex(0xffc94aff));
    Paint(img, at(Transformed(Shape{Ellipse(98, 66, 18, 7, 32)}, RotateAbout(0.45f, {98, 66}))),
          Hex(0xd99a1fff));
    Paint(img, at(Transformed(Shape{Ellipse(158, 66, 18, 7, 32)}, RotateAbout(-0.45f, {158, 66}))),
          Hex(0xd99a1fff));
    Paint(img, at({RoundRect(114, 62, 142, 90, 8, 6)}), Hex(0xffd86aff));
    return img;
}

Image ShieldIcon() {
    Image img(200, 200);
    Shape shield = {
        Poly{{{100, 14}, {170, 40}, {166, 104}, {140, 150}, {100, 186}, {60, 150}, {34, 104}, {30, 40}}}};
    PaintGlow(img, 100, 100, 100, WithAlpha(Hex(0x3b8cffff), 0.35f));
    PaintShadow(img, shield, WithAlpha(Hex(0x000000ff), 0.5f), 0, 5, 4);
    PaintGradient(img, shield, Hex(0x6db6ffff), Hex(0x2a5fd0ff), 14, 186);
    Shape inner = {
        Poly{{{100, 28}, {157, 49}, {154, 102}, {132, 141}, {100, 170}, {68, 141}, {46, 102}, {43, 49}}}};
    // Cutting the inner outline from the outer one leaves a pale rim, 14 pixels deep at the top
    // point (14 to 28) and 16 at the bottom one (170 to 186).
    Paint(img, Shape{shield[0], AsHole(inner[0])}, WithAlpha(Hex(0xffffffff), 0.35f));
    Paint(img, Polyline({{70, 100}, {92, 124}, {134, 78}}, 16), kInk);
    return img;
}

// A rating star: lit gold with a glow, or an unlit grey one.
Image RatingStar(bool lit) {
    Image img(128, 128);
    Shape star = {Star(64, 68, 56, 24, 5)};
    if (lit) PaintGlow(img, 64, 66, 64, WithAlpha(Hex(0xf5a524ff), 0.4f));
    PaintShadow(img, star, WithAlpha(Hex(0x000000ff), 0.45f), 0, 3, 3);
    if (lit)
        PaintGradient(img, star, Hex(0xffe07aff), Hex(0xf09a1cff), 10, 120);
    else
        PaintGradient(img, star, Hex(0x3b4563ff), Hex(0x2a3149ff), 10, 120);
    // With the same centre and smaller radii, the cut-out leaves a rim that is wider at the tips
    // (56 against 46) than at the notches (24 against 19).
    Shape inner = {Star(64, 68, 46, 19, 5)};
    Paint(img, Shape{star[0], AsHole(inner[0])}, lit ? WithAlpha(Hex(0xfff2c0ff), 0.6f) : Hex(0x56638cff));
    return img;
}

// The bottom tabs' symbols, drawn in the same light ink as the round buttons' icons.
Image ShopTabIcon() {
    // A shopping bag with its handle.
    Shape bag = {RoundRect(20, 36, 76, 86, 7, 6)};
    // The handle's ends at y 40 reach below the bag's top edge at y 36, so they join it without a
    // gap.
    Append(bag, Polyline({{35, 40}, {35, 27}, {41, 18}, {55, 18}, {61, 27}, {61, 40}}, 7));
    return Symbol(96, bag);
}

Image MarketTabIcon() {
    // Two arrows the opposite way: buy and sell.
    Shape trade = Segment({16, 32}, {66, 32}, 9);
    // The head's base at x 62 overlaps the shaft, which runs to x 66.
    Append(trade, {Poly{{{62, 17}, {82, 32}, {62, 47}}}});
    Append(trade, Segment({30, 64}, {80, 64}, 9));
    // The lower arrow is the upper one turned half round about (48, 48): the tip at (82, 32)
    // becomes (14, 64).
    Append(trade, {Poly{{{34, 49}, {14, 64}, {34, 79}}}});
    return Symbol(96, trade);
}

Image PassTabIcon() {
    return Symbol(96, {Star(48, 50, 40, 17, 5)});
}

Image ProfileTabIcon() {
    // A head and shoulders.
    return Symbol(96, {Ellipse(48, 30, 17, 17, 40), RoundRect(18, 56, 78, 90, 22, 8)});
}

Image CodesTabIcon() {
    // A ticket with a torn-off line of dots.
    Shape ticket = {RoundRect(10, 26, 86, 70, 8, 6)};
    // Each hole is 7 high and they start 12 apart, which leaves 5 pixels between them. The last
    // ends at y 63, inside the ticket's bottom edge at 70.
    for (float y : {32.0f, 44.0f, 56.0f})
        ticket.push_back(AsHole(RectPoly(60, y, 65, y + 7)));
    return Symbol(96, ticket);
}

Image AdTabIcon() {
    // A screen with a play mark: a gift for watching an ad.
    return Symbol(96, {RoundRect(12, 22, 84, 74, 10, 6), AsHole(Poly{{{40, 34}, {62, 48}, {40, 62}}}),
                       RectPoly(34, 80, 62, 86)});
}

// A flag in a 120x84 rounded frame.
Image Flag(const std::function<void(Image&, const Mask&)>& paint) {
    Image img(120, 84);
    // The mask covers the rounded frame. The painters can then fill plain rectangles out to the
    // corners, as long as they pass the mask to each Paint call.
    Mask clip = Cover(img, {RoundRect(1, 1, 119, 83, 10, 8)});
    paint(img, clip);
    // Drawn after the flag, without the mask, so the border lies over the flag's clipped edge.
    Paint(img, RoundRectBorder(1, 1, 119, 83, 10, 2), WithAlpha(Hex(0x000000ff), 0.35f));
    return img;
}

Image EnglishFlag() {
    return Flag([](Image& img, const Mask& clip) {
        Paint(img, {RectPoly(0, 0, 120, 84)}, Hex(0x012169ff), &clip);
        Paint(img, Append2(Segment({0, 0}, {120, 84}, 17), Segment({120, 0}, {0, 84}, 17)), Hex(0xffffffff),
              &clip);
        // The red diagonals are 6 wide on white ones of 17, which leaves 5.5 pixels of white on
        // each side.
        Paint(img, Append2(Segment({0, 0}, {120, 84}, 6), Segment({120, 0}, {0, 84}, 6)), Hex(0xc8102eff),
              &clip);
        // The upright cross has to come after the diagonals to cover their crossing. The white
        // arms are 24 wide and the red ones 14, so 5 pixels of white remain on each side.
        Paint(img, {RectPoly(48, 0, 72, 84), RectPoly(0, 30, 120, 54)}, Hex(0xffffffff), &clip);
        Paint(img, {RectPoly(53, 0, 67, 84), RectPoly(0, 35, 120, 49)}, Hex(0xc8102eff), &clip);
    });
}

Image RussianFlag() {
    return Flag([](Image& img, const Mask& clip) {
        // Three equal stripes: 84 / 3 = 28 pixels each.
        Paint(img, {RectPoly(0, 0, 120, 28)}, Hex(0xffffffff), &clip);
        Paint(img, {RectPoly(0, 28, 120, 56)}, Hex(0x1c57a7ff), &clip);
        Paint(img, {RectPoly(0, 56, 120, 84)}, Hex(0xd52b1eff), &clip);
    });
}

Image UkrainianFlag() {
    return Flag([](Image& img, const Mask& clip) {
        Paint(img, {RectPoly(0, 0, 120, 42)}, Hex(0x0057b7ff), &clip);
        Paint(img, {RectPoly(0, 42, 120, 84)}, Hex(0xffd700ff), &clip);
    });
}

} // namespace

void AddUiIcons(std::vector<UiPicture>& into) {
    into.push_back({"Sprites/UI/iconBack", BackIcon});
    into.push_back({"Sprites/UI/iconClose", CloseIcon});
    into.push_back({"Sprites/UI/iconSettings", SettingsIcon});
    into.push_back({"Sprites/UI/iconLanguage", LanguageIcon});
    into.push_back({"Sprites/UI/iconCoins", CoinsIcon});
    into.push_back({"Sprites/UI/iconSoundOn", [] { return SoundToggle(true); }});
    into.push_back({"Sprites/UI/iconSoundOff", [] { return SoundToggle(false); }});
    into.push_back({"Sprites/UI/iconMusicOn", [] { return MusicToggle(true); }});
    into.push_back({"Sprites/UI/iconMusicOff", [] { return MusicToggle(false); }});
    into.push_back({"Sprites/UI/iconGift", [] { return GiftIcon(); }});
    // The game's own icon for the desktop, installed into the icon theme rather than with the game's files.
    for (int size : {48, 64, 128, 256, 512})
        into.push_back({"AppIcon/" + std::to_string(size) + "x" + std::to_string(size) + "/ironvale",
                        [size] { return GiftIcon(size); }});
    into.push_back({"Sprites/UI/iconShield", ShieldIcon});
    into.push_back({"Sprites/UI/starActive", [] { return RatingStar(true); }});
    into.push_back({"Sprites/UI/starInactive", [] { return RatingStar(false); }});
    into.push_back({"Sprites/UI/tabShop", ShopTabIcon});
    into.push_back({"Sprites/UI/tabMarket", MarketTabIcon});
    into.push_back({"Sprites/UI/tabPass", PassTabIcon});
    into.push_back({"Sprites/UI/tabProfile", ProfileTabIcon});
    into.push_back({"Sprites/UI/tabCodes", CodesTabIcon});
    into.push_back({"Sprites/UI/tabAd", AdTabIcon});
    into.push_back({"Sprites/UI/flagEnglish", EnglishFlag});
    into.push_back({"Sprites/UI/flagRussian", RussianFlag});
    into.push_back({"Sprites/UI/flagUkrainian", UkrainianFlag});
}

} // namespace baker
