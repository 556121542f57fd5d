/*
 * Draws the showcase's pictures pixel by pixel and registers them under the names the scene asks
 * for. Make walks the bitmap and calls a small function for each pixel, which writes its four RGBA
 * bytes, mostly through U8. Shapes get soft edges by passing a distance to U8 as alpha, so the
 * clamp does the cutting.
 */
#include "engine/render/Pictures.h"
#include "scene/showcase/Showcase.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>

namespace scene {
namespace {
using Pixel = std::function<void(int x, int y, unsigned char* rgba)>;

engine::Bitmap Make(int w, int h, const Pixel& fill) {
    engine::Bitmap img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    // Rows are stored one after another: in a picture 128 wide, pixel (3, 2) starts at byte (2 *
    // 128 + 3) * 4 = 1036.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            fill(x, y, &img.rgba[(static_cast<std::size_t>(y) * w + x) * 4]);
    return img;
}

unsigned char U8(float v) {
    // Clamping first keeps the cast in range; adding 0.5 rounds, so 0.5 becomes 128 and 1 stays
    // 255.
    return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

void RegisterShowcasePictures() {
    // A rounded tile with a soft vertical gradient: button and panel faces.
    engine::Pictures::Register("Showcase/tile", Make(128, 128, [](int x, int y, unsigned char* p) {
                                   // Distance outside an inner square reaching 44 from the centre;
                                   // zero within it.
                                   float dx = std::max(std::abs(x - 63.5f) - 44.0f, 0.0f),
                                         dy = std::max(std::abs(y - 63.5f) - 44.0f, 0.0f);
                                   float d = std::sqrt(dx * dx + dy * dy);
                                   float shade = 1.0f - 0.25f * y / 127.0f;
                                   p[0] = p[1] = p[2] = U8(shade);
                                   // Gives corners of radius 20: opaque up to d = 19, then fading
                                   // out within a pixel. The outermost corner has d of about 27.6
                                   // and is clear.
                                   p[3] = U8(20.0f - d);
                               }));
    // A wide banner (3:1) for the preserve-aspect image.
    engine::Pictures::Register("Showcase/banner", Make(192, 64, [](int x, int y, unsigned char* p) {
                                   bool stripe = ((x + y) / 16) % 2 == 0;
                                   p[0] = U8(stripe ? 0.95f : 0.2f);
                                   p[1] = U8(stripe ? 0.6f : 0.25f);
                                   p[2] = U8(stripe ? 0.15f : 0.5f);
                                   p[3] = 255;
                               }));
    // Model albedo: a brushed-metal checker.
    engine::Pictures::Register("Showcase/albedo", Make(128, 128, [](int x, int y, unsigned char* p) {
                                   bool cell = ((x / 32) + (y / 32)) % 2 == 0;
                                   // The grain adds at most 0.04 either way, so no channel leaves
                                   // the range 0 to 1.
                                   float grain = 0.04f * std::sin(x * 1.7f + y * 0.3f);
                                   p[0] = U8((cell ? 0.75f : 0.35f) + grain);
                                   p[1] = U8((cell ? 0.2f : 0.45f) + grain);
                                   p[2] = U8((cell ? 0.2f : 0.7f) + grain);
                                   p[3] = 255;
                               }));
    // Normal map of rounded bumps, in tangent space.
    engine::Pictures::Register("Showcase/normal", Make(128, 128, [](int x, int y, unsigned char* p) {
                                   // Maps each 32-pixel cell to -1..1 on both axes, giving 4 by 4
                                   // bumps.
                                   float u = (x % 32) / 31.0f * 2 - 1, v = (y % 32) / 31.0f * 2 - 1;
                                   glm::vec3 n{u * 0.6f, -v * 0.6f, 1.0f};
                                   // Beyond a radius of about 0.89 the surface is flat.
                                   if (u * u + v * v > 0.8f) n = {0, 0, 1};
                                   n = glm::normalize(n);
                                   // Packs -1..1 into 0..1, so a flat normal is stored as 128,
                                   // 128, 255.
                                   p[0] = U8(n.x * 0.5f + 0.5f);
                                   p[1] = U8(n.y * 0.5f + 0.5f);
                                   p[2] = U8(n.z * 0.5f + 0.5f);
                                   p[3] = 255;
                               }));
    // A round sticker with a star-like rim, transparent outside.
    engine::Pictures::Register("Showcase/sticker", Make(64, 64, [](int x, int y, unsigned char* p) {
                                   float dx = x - 31.5f, dy = y - 31.5f, r = std::sqrt(dx * dx + dy * dy);
                                   // Five lobes: the rim swings between 19 and 29, inside the
                                   // picture's half width of 31.5.
                                   float a = std::atan2(dy, dx), rim = 24.0f + 5.0f * std::cos(a * 5);
                                   p[0] = U8(r < 12 ? 1.0f : 0.1f);
                                   p[1] = U8(r < 12 ? 0.85f : 0.75f);
                                   p[2] = U8(r < 12 ? 0.1f : 0.3f);
                                   p[3] = U8(rim - r);
                               }));
    engine::Pictures::Register("Showcase/sticker2", Make(64, 64, [](int x, int y, unsigned char* p) {
                                   // A hard-edged rectangle of 51 by 31 pixels, with green rising
                                   // from left to right.
                                   bool inside = x > 6 && x < 58 && y > 16 && y < 48;
                                   p[0] = 240;
                                   p[1] = U8((x / 64.0f));
                                   p[2] = 60;
                                   p[3] = inside ? 255 : 0;
                               }));
}

} // namespace scene
