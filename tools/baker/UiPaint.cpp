/*
 * Turns polygon shapes into pixels in two stages: a shape is rasterised into a coverage mask the
 * size of the image, then the mask weights how strongly a colour is blended into each pixel. The
 * shape builders further down only return geometry, so nothing shows until their result goes to a
 * paint call. The glow skips the mask and works from distance alone.
 */
#include "UiPaint.h"

#include <cmath>

namespace baker::ui {

Rgba Hex(uint32_t rgba) {
    return {float((rgba >> 24) & 255) / 255.0f, float((rgba >> 16) & 255) / 255.0f,
            float((rgba >> 8) & 255) / 255.0f, float(rgba & 255) / 255.0f};
}

Mask Cover(const Image& img, const Shape& shape) {
    return Fill(img.w, img.h, shape, 5);
}

void Paint(Image& img, const Mask& coverage, Rgba color, const Mask* clip) {
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            float c = coverage.at(x, y) * (clip ? clip->at(x, y) : 1.0f);
            if (c > 0) img.Blend(x, y, color, c);
        }
}

void Paint(Image& img, const Shape& shape, Rgba color, const Mask* clip) {
    Paint(img, Cover(img, shape), color, clip);
}

void PaintGradient(Image& img, const Shape& shape, Rgba top, Rgba bottom, float y0, float y1) {
    Mask m = Cover(img, shape);
    for (int y = 0; y < img.h; ++y) {
        // Sampled at the pixel centre and clamped, so rows outside y0..y1 take the end colours.
        // The floor of 1 prevents division by zero when y0 equals y1.
        Rgba c = Mix(top, bottom, Clamp01((float(y) + 0.5f - y0) / std::max(y1 - y0, 1.0f)));
        for (int x = 0; x < img.w; ++x)
            if (m.at(x, y) > 0) img.Blend(x, y, c, m.at(x, y));
    }
}

void PaintShadow(Image& img, const Shape& shape, Rgba color, float dx, float dy, int blur) {
    Mask m = BoxBlur(BoxBlur(Cover(img, Transformed(shape, Translate(dx, dy))), blur), blur);
    Paint(img, m, color);
}

void PaintGlow(Image& img, float cx, float cy, float radius, Rgba color) {
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            // Distance as a fraction of the radius; the squared falloff gives quarter strength
            // halfway out.
            float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) / radius;
            if (d < 1) img.Blend(x, y, color, (1 - d) * (1 - d));
        }
}

Shape Segment(Vec2 a, Vec2 b, float width) {
    float r = width / 2;
    float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    Shape s = {Ellipse(a.x, a.y, r, r, 24), Ellipse(b.x, b.y, r, r, 24)};
    // Coincident points have no direction to divide by, so only the round ends remain, as a dot.
    if (len > 0) {
        float nx = -dy / len * r, ny = dx / len * r;
        s.push_back(
            Poly{{{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}});
    }
    return s;
}

Shape Polyline(const std::vector<Vec2>& points, float width) {
    Shape s;
    // Written as i + 1 because size() - 1 would wrap around on an empty list.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        Append(s, Segment(points[i], points[i + 1], width));
    return s;
}

Shape Append2(Shape a, const Shape& b) {
    Append(a, b);
    return a;
}

Shape RoundRectBorder(float x0, float y0, float x1, float y1, float radius, float width) {
    return {RoundRect(x0, y0, x1, y1, radius, 12),
            AsHole(RoundRect(x0 + width, y0 + width, x1 - width, y1 - width, std::max(radius - width, 0.0f),
                             12))};
}

} // namespace baker::ui
