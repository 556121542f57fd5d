#pragma once
// Painting helpers for the UI chrome: flat and gradient fills of shapes, soft shadows, strokes and clips.
// Shapes are in pixels with y down, as the rasteriser takes them.
#include "Raster.h"

#include <cstdint>
#include <vector>

namespace baker::ui {

Rgba Hex(uint32_t rgba);

// Coverage of a shape on the picture's grid.
Mask Cover(const Image& img, const Shape& shape);
// Draws a colour through a coverage mask; a clip mask (same size) limits it further when given.
void Paint(Image& img, const Mask& coverage, Rgba color, const Mask* clip = nullptr);
void Paint(Image& img, const Shape& shape, Rgba color, const Mask* clip = nullptr);
// A vertical gradient, `top` at y0 and `bottom` at y1.
void PaintGradient(Image& img, const Shape& shape, Rgba top, Rgba bottom, float y0, float y1);
// A blurred, offset copy of the shape's coverage in `color`, under whatever is drawn next.
void PaintShadow(Image& img, const Shape& shape, Rgba color, float dx, float dy, int blur);
// A soft round glow: `color` at the centre fading to nothing at `radius`.
void PaintGlow(Image& img, float cx, float cy, float radius, Rgba color);

// A thick line with round ends, and a run of them through several points.
Shape Segment(Vec2 a, Vec2 b, float width);
Shape Polyline(const std::vector<Vec2>& points, float width);
// Two shapes drawn as one.
Shape Append2(Shape a, const Shape& b);
// The band between a rounded rectangle and the same one inset by `width`.
Shape RoundRectBorder(float x0, float y0, float x1, float y1, float radius, float width);

} // namespace baker::ui
