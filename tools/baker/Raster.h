#pragma once
// Polygon shapes and their anti-aliased coverage. A shape is a list of polygons that are filled together
// (their union), minus the polygons marked as holes.
#include "Image.h"

#include <vector>

namespace baker {

struct Poly {
    std::vector<Vec2> pts;
    bool hole = false;
};
using Shape = std::vector<Poly>;

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 operator()(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};
Affine Then(const Affine& first, const Affine& second); // applies `first`, then `second`
Affine RotateAbout(float radians, Vec2 pivot);
Affine ScaleAbout(float sx, float sy, Vec2 pivot);
Affine Translate(float dx, float dy);
Affine Inverse(const Affine& t);

Poly Transformed(const Poly& p, const Affine& t);
Shape Transformed(const Shape& s, const Affine& t);
void Append(Shape& into, const Shape& more);

Poly RectPoly(float x0, float y0, float x1, float y1);
Poly RoundRect(float x0, float y0, float x1, float y1, float radius, int segments = 4);
Poly Ellipse(float cx, float cy, float rx, float ry, int segments = 40);
Poly Star(float cx, float cy, float outer, float inner, int points, float rotation = 0);
Poly RegularPolygon(float cx, float cy, float radius, int sides, float rotation = 0);
Poly ArcBand(float cx, float cy, float r0, float r1, float a0, float a1, int segments = 24);
Shape Ring(float cx, float cy, float outer, float inner, int segments = 40);
Poly AsHole(Poly p);

struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool Empty() const { return x1 < x0 || y1 < y0; }
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
};
Bounds BoundsOf(const Shape& s);

// Coverage 0..1 of the shape on a w x h pixel grid (shape coordinates are pixels, y down):
// exact horizontally, `subRows` samples per pixel vertically, non-zero winding with holes reversed.
Mask Fill(int w, int h, const Shape& shape, int subRows = 5);

} // namespace baker
