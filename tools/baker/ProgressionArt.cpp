/*
 * Draws the rank and battle-pass pictures from simple shapes in fixed pixel coordinates and
 * registers them under their sprite names. AddProgressionArt appends entries that pair a name with
 * a painter function, so registering paints nothing; a picture is made when its painter is called.
 * Each painter creates its own image, usually laying down glow, shadow, gradient body and details
 * in that order, because later paint covers earlier paint. The rank painters share MetalOf for
 * their colours, and the painters change no shared state.
 */
#include "ProgressionArt.h"

#include "UiPaint.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace baker {
using namespace ui;

namespace {

constexpr float kPi = 3.14159265f;

// The metal of a rank by its tier of eight: bronze, silver, gold, then a cool platinum.
struct Metal {
    Rgba light, dark, rim;
};
// Eight ranks share a metal: indexes 0 to 7 are bronze, 8 to 15 silver, 16 to 23 gold, and from 24
// on platinum.
Metal MetalOf(int index) {
    switch (index / 8) {
    case 0:
        return {Hex(0xe8a66aff), Hex(0x8a4f22ff), Hex(0xffd3a8ff)};
    case 1:
        return {Hex(0xe3e8f0ff), Hex(0x7c8698ff), Hex(0xffffffff)};
    case 2:
        return {Hex(0xffe07aff), Hex(0xd08a12ff), Hex(0xfff4c8ff)};
    default:
        return {Hex(0x9fe8ffff), Hex(0x3a6fd0ff), Hex(0xe4f8ffff)};
    }
}

// A shield with one to eight chevrons and, from the second tier on, stars above them.
Image RankEmblem(int index) {
    Image img(256, 256);
    Metal m = MetalOf(index);
    Shape shield = {
        Poly{{{128, 18}, {222, 52}, {214, 140}, {178, 200}, {128, 240}, {78, 200}, {42, 140}, {34, 52}}}};
    PaintGlow(img, 128, 128, 128, WithAlpha(m.light, 0.35f));
    PaintShadow(img, shield, WithAlpha(Hex(0x000000ff), 0.55f), 0, 6, 5);
    // The last two numbers are the shield's top and bottom y, so the gradient spans its full
    // height. They need to change along with the points above.
    PaintGradient(img, shield, m.light, m.dark, 18, 240);
    // A smaller copy of the outline; the metal left showing around it forms the rim.
    Shape inner = {
        Poly{{{128, 34}, {206, 62}, {199, 136}, {168, 188}, {128, 222}, {88, 188}, {57, 136}, {50, 62}}}};
    PaintGradient(img, inner, Hex(0x26304aff), Hex(0x141a2cff), 34, 222);
    int chevrons = index % 8 + 1;
    // At most four chevrons are drawn. Steps five to eight within a tier are shown as extra stars
    // instead.
    int rows = std::min(chevrons, 4);
    // Keeps the stack centred for different counts: one row sits at y = 137, while four start at
    // 98 and run to 176, which also averages 137.
    float top = 150 - rows * 13.0f;
    for (int i = 0; i < rows; ++i) {
        float y = top + i * 26;
        Paint(img, Polyline({{86, y}, {128, y + 22}, {170, y}}, 12), m.light);
    }
    int stars = chevrons > 4 ? chevrons - 4 : 0;
    // Each tier above the first adds a star. Index 8 shows one chevron and one star; index 31 adds
    // up to 4 + 3 = 7 stars, of which the loop draws 5.
    stars += index / 8;
    for (int s = 0; s < std::min(stars, 5); ++s) {
        // Centres the row on x = 128 with 30 pixels between stars. Dividing by 2.0f keeps the half
        // step for even counts: two stars land at 113 and 143.
        float x = 128 + (s - (std::min(stars, 5) - 1) / 2.0f) * 30;
        Paint(img, {Star(x, 78, 13, 5.5f, 5)}, m.rim);
    }
    return img;
}

// The glow behind a rank in the header: a wide soft band in the rank's metal.
Image RankGlow(int index) {
    Image img(512, 256);
    Metal m = MetalOf(index);
    // The light glow sits on the left and is larger and stronger than the dark one on the right,
    // so the band fades across the picture.
    PaintGlow(img, 150, 128, 260, WithAlpha(m.light, 0.55f));
    PaintGlow(img, 420, 110, 160, WithAlpha(m.dark, 0.35f));
    return img;
}

Image BarPlate(Rgba top, Rgba bottom) {
    Image img(128, 32);
    // The plate fills the full width but leaves four pixels empty above and below; the gradient
    // limits match its edges.
    PaintGradient(img, {RoundRect(0, 4, 128, 28, 12, 6)}, top, bottom, 4, 28);
    return img;
}

Image Arrow() {
    Image img(96, 96);
    Shape tri = {Poly{{{48, 14}, {84, 76}, {12, 76}}}};
    PaintShadow(img, tri, WithAlpha(Hex(0x000000ff), 0.5f), 0, 3, 3);
    PaintGradient(img, tri, Hex(0xffe07aff), Hex(0xf09a1cff), 14, 76);
    return img;
}

Image StarPicture() {
    Image img(160, 160);
    Shape star = {Star(80, 84, 74, 32, 5)};
    PaintGlow(img, 80, 84, 80, WithAlpha(Hex(0xf5a524ff), 0.4f));
    PaintShadow(img, star, WithAlpha(Hex(0x000000ff), 0.5f), 0, 4, 3);
    PaintGradient(img, star, Hex(0xffe27aff), Hex(0xf09a1cff), 10, 150);
    // A smaller, mostly transparent star on the same centre brightens the middle.
    Paint(img, {Star(80, 84, 52, 22, 5)}, WithAlpha(Hex(0xfff4c8ff), 0.3f));
    return img;
}

Image Lock() {
    Image img(128, 128);
    Shape body = {RoundRect(24, 56, 104, 116, 12, 6)};
    // The arc's outer and inner radii put its ends at x 34 to 44 and 84 to 94, exactly where the
    // two legs stand. The legs reach y = 62, below the body's top at 56, so the body painted later
    // hides their ends.
    Shape shackle = {ArcBand(64, 56, 20, 30, kPi, 2 * kPi, 24), RectPoly(34, 54, 44, 62),
                     RectPoly(84, 54, 94, 62)};
    PaintShadow(img, body, WithAlpha(Hex(0x000000ff), 0.5f), 0, 4, 3);
    Paint(img, shackle, Hex(0xc9d1e0ff));
    PaintGradient(img, body, Hex(0xffd060ff), Hex(0xc27a14ff), 56, 116);
    Paint(img, {Ellipse(64, 80, 9, 9, 24), RectPoly(60, 82, 68, 100)}, Hex(0x5a3608ff));
    return img;
}

Image Check() {
    Image img(96, 96);
    Shape disc = {Ellipse(48, 48, 42, 42, 48)};
    PaintShadow(img, disc, WithAlpha(Hex(0x000000ff), 0.5f), 0, 3, 2);
    PaintGradient(img, disc, Hex(0x5ff0a6ff), Hex(0x1f9d5eff), 6, 90);
    Paint(img, Polyline({{28, 50}, {42, 64}, {68, 34}}, 10), Hex(0xffffffff));
    return img;
}

Image Coins() {
    Image img(256, 256);
    PaintGlow(img, 128, 140, 128, WithAlpha(Hex(0xf5a524ff), 0.4f));
    for (int i = 0; i < 3; ++i) {
        // Each coin moves right and up and is painted over the one before, so the upper right coin
        // lies in front.
        float cx = 88 + i * 40, cy = 168 - i * 34;
        Shape coin = {Ellipse(cx, cy, 62, 62, 64)};
        PaintShadow(img, coin, WithAlpha(Hex(0x000000ff), 0.45f), 0, 4, 3);
        // A darker disc five pixels lower, painted before the face, shows beneath it as the coin's
        // thickness.
        Paint(img, {Ellipse(cx, cy + 5, 62, 62, 64)}, Hex(0xa9610fff));
        PaintGradient(img, coin, Hex(0xffe07aff), Hex(0xe69419ff), cy - 62, cy + 62);
        Paint(img, Ring(cx, cy, 48, 42, 64), Hex(0xc27a14ff));
        // The arc leaves a gap on the right, and the bar and short stem close it into a letter G.
        Shape g = {ArcBand(cx, cy, 20, 30, 0.35f, 2 * kPi - 0.2f, 40), RectPoly(cx, cy - 4, cx + 30, cy + 6),
                   RectPoly(cx + 20, cy - 4, cx + 30, cy + 18)};
        Paint(img, g, Hex(0x9a5a0cff));
    }
    return img;
}

// A closed container with a question mark: a case (tall, with a handle) or a box (wide, with a lid).
Image Mystery(bool box) {
    Image img(256, 256);
    Rgba light = box ? Hex(0x6db6ffff) : Hex(0xb48cffff), dark = box ? Hex(0x2a5fd0ff) : Hex(0x5a3aa8ff);
    PaintGlow(img, 128, 136, 128, WithAlpha(light, 0.4f));
    Shape body = box ? Shape{RoundRect(36, 92, 220, 220, 14, 6)} : Shape{RoundRect(30, 76, 226, 214, 22, 6)};
    PaintShadow(img, body, WithAlpha(Hex(0x000000ff), 0.5f), 0, 6, 5);
    // Both bodies use the same gradient span, so the box, which starts at y = 92, begins slightly
    // below the lightest tone. Its lid has a span of its own.
    PaintGradient(img, body, light, dark, 76, 220);
    if (box)
        PaintGradient(img, {RoundRect(26, 66, 230, 104, 10, 6)}, light, dark, 66, 104);
    else
        Paint(img, {RoundRect(96, 48, 160, 62, 6, 4), RectPoly(96, 48, 106, 80), RectPoly(150, 48, 160, 80)},
              Hex(0x2b2f45ff));
    // The arc runs from the left over the top to the lower right, where the stem meets it; the
    // ellipse is the dot.
    Shape mark = {ArcBand(128, 128, 18, 32, kPi * 1.05f, kPi * 2.4f, 30), RectPoly(120, 140, 136, 166),
                  Ellipse(128, 186, 10, 10, 24)};
    // The same mark, two pixels lower and dark, must go first to act as a shadow under the white
    // one.
    Paint(img, Transformed(mark, Translate(0, 2)), WithAlpha(Hex(0x000000ff), 0.35f));
    Paint(img, mark, Hex(0xffffffff));
    return img;
}

Image PassBadge(bool gold) {
    Image img(200, 200);
    Rgba light = gold ? Hex(0xffe07aff) : Hex(0xc9d1e0ff), dark = gold ? Hex(0xd08a12ff) : Hex(0x5c6680ff);
    Shape ticket = {RoundRect(20, 50, 180, 150, 18, 6)};
    PaintGlow(img, 100, 100, 100, WithAlpha(light, 0.35f));
    PaintShadow(img, ticket, WithAlpha(Hex(0x000000ff), 0.5f), 0, 5, 4);
    PaintGradient(img, ticket, light, dark, 50, 150);
    Paint(img, {Star(100, 100, 34, 14, 5)}, gold ? Hex(0x7a4a08ff) : Hex(0x2b2f45ff));
    return img;
}

} // namespace

// Adds to the list without clearing it. Sprite numbers start at 1 while painters take an index
// from 0, so "Sprites/Ranks/9" is index 8, the first silver rank.
void AddProgressionArt(std::vector<UiPicture>& into) {
    for (int i = 0; i < kRankEmblems; ++i) {
        // The index is captured by value because the painter may run after the loop has ended,
        // when a reference to i would dangle.
        into.push_back({"Sprites/Ranks/" + std::to_string(i + 1), [i] { return RankEmblem(i); }});
        into.push_back({"Sprites/Ranks/grad" + std::to_string(i + 1), [i] { return RankGlow(i); }});
    }
    // The three bars share one shape and differ in their colours, so a change to BarPlate keeps
    // them matching in size.
    into.push_back({"Sprites/Pass/bar", [] { return BarPlate(Hex(0x3a4563ff), Hex(0x262d43ff)); }});
    into.push_back({"Sprites/Pass/barPassed", [] { return BarPlate(Hex(0xffd060ff), Hex(0xc27a14ff)); }});
    into.push_back({"Sprites/Pass/barFill", [] { return BarPlate(Hex(0xffffffff), Hex(0xe0e0e0ff)); }});
    into.push_back({"Sprites/Pass/arrow", Arrow});
    into.push_back({"Sprites/Pass/star", StarPicture});
    into.push_back({"Sprites/Pass/lock", Lock});
    into.push_back({"Sprites/Pass/check", Check});
    into.push_back({"Sprites/Pass/coins", Coins});
    // Small lambdas bind the flag for painters that take an argument; those without one are passed
    // directly above.
    into.push_back({"Sprites/Pass/randomCase", [] { return Mystery(false); }});
    into.push_back({"Sprites/Pass/randomBox", [] { return Mystery(true); }});
    into.push_back({"Sprites/Pass/goldPass", [] { return PassBadge(true); }});
    into.push_back({"Sprites/Pass/freePass", [] { return PassBadge(false); }});
}

} // namespace baker
