/*
 * Builds polygon outlines and turns them into anti-aliased coverage masks. The shape functions
 * emit open point lists whose last point joins the first implicitly, and the Affine helpers move
 * those lists around without touching the hole flag. Fill is the consumer: it works out each
 * polygon's winding from its signed area, breaks it into directed edges, and walks sorted
 * crossings on several sample lines per pixel row, handing each covered stretch to AddSpan. Point
 * order therefore does not matter to callers, and mirrored shapes fill correctly.
 */
#include "Raster.h"

#include <algorithm>

namespace baker {

// Computes the matrix product s * f, so the result maps v to s(f(v)). Swapping the arguments gives
// a different transform as soon as a rotation or uneven scale meets a translation.
Affine Then(const Affine& f, const Affine& s) {
    Affine r;
    r.a = s.a * f.a + s.b * f.c;
    r.b = s.a * f.b + s.b * f.d;
    r.c = s.c * f.a + s.d * f.c;
    r.d = s.c * f.b + s.d * f.d;
    r.tx = s.a * f.tx + s.b * f.ty + s.tx;
    r.ty = s.c * f.tx + s.d * f.ty + s.ty;
    return r;
}

Affine RotateAbout(float radians, Vec2 p) {
    float c = std::cos(radians), s = std::sin(radians);
    Affine r{c, -s, s, c, 0, 0};
    // The translation is p minus the rotated p, which makes the pivot map onto itself.
    r.tx = p.x - (c * p.x - s * p.y);
    r.ty = p.y - (s * p.x + c * p.y);
    return r;
}

Affine ScaleAbout(float sx, float sy, Vec2 p) {
    return {sx, 0, 0, sy, p.x - sx * p.x, p.y - sy * p.y};
}
Affine Translate(float dx, float dy) {
    return {1, 0, 0, 1, dx, dy};
}

Affine Inverse(const Affine& t) {
    float det = t.a * t.d - t.b * t.c;
    // A collapsed transform has no inverse, so identity comes back instead. Callers cannot tell
    // that apart from a real identity.
    if (std::fabs(det) < 1e-12f) return {};
    Affine r;
    r.a = t.d / det;
    r.b = -t.b / det;
    r.c = -t.c / det;
    r.d = t.a / det;
    // Uses the inverted a to d set just above, since undoing t means subtracting its translation
    // first and then applying the inverse matrix.
    r.tx = -(r.a * t.tx + r.b * t.ty);
    r.ty = -(r.c * t.tx + r.d * t.ty);
    return r;
}

Poly Transformed(const Poly& p, const Affine& t) {
    Poly out{{}, p.hole};
    out.pts.reserve(p.pts.size());
    for (Vec2 v : p.pts)
        out.pts.push_back(t(v));
    return out;
}

Shape Transformed(const Shape& s, const Affine& t) {
    Shape out;
    out.reserve(s.size());
    for (const Poly& p : s)
        out.push_back(Transformed(p, t));
    return out;
}

// The two arguments must be different objects, because a vector may not insert a range of its own
// elements.
void Append(Shape& into, const Shape& more) {
    into.insert(into.end(), more.begin(), more.end());
}

Poly RectPoly(float x0, float y0, float x1, float y1) {
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

Poly RoundRect(float x0, float y0, float x1, float y1, float r, int seg) {
    // Limits the radius to half the shorter side so that opposite corners cannot overlap. A 10 x 4
    // box asked for radius 3 gets 2.
    r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
    if (r <= 0) return RectPoly(x0, y0, x1, y1);
    Poly p;
    const Vec2 centres[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
    for (int c = 0; c < 4; ++c) {
        // Corner c starts a quarter turn after the previous one, matching the order of centres.
        // Each contributes seg + 1 points, 20 in all for seg = 4, and seg must be at least 1.
        float start = -kPi / 2 + float(c) * kPi / 2;
        for (int i = 0; i <= seg; ++i) {
            float a = start + (kPi / 2) * float(i) / float(seg);
            p.pts.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
        }
    }
    return p;
}

Poly Ellipse(float cx, float cy, float rx, float ry, int seg) {
    Poly p;
    // Stops before seg because angle 2 * pi would repeat the first point.
    for (int i = 0; i < seg; ++i) {
        float a = 2 * kPi * float(i) / float(seg);
        p.pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return p;
}

Poly Star(float cx, float cy, float outer, float inner, int points, float rot) {
    Poly p;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        // Steps by half a point's angle, alternating radii; at rot = 0 the first outer tip lies at
        // the smallest y.
        float a = rot - kPi / 2 + kPi * float(i) / float(points);
        p.pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

Poly RegularPolygon(float cx, float cy, float radius, int sides, float rot) {
    Poly p;
    for (int i = 0; i < sides; ++i) {
        float a = rot + 2 * kPi * float(i) / float(sides);
        p.pts.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return p;
}

Poly ArcBand(float cx, float cy, float r0, float r1, float a0, float a1, int seg) {
    Poly p;
    for (int i = 0; i <= seg; ++i) {
        float a = a0 + (a1 - a0) * float(i) / float(seg);
        p.pts.push_back({cx + r1 * std::cos(a), cy + r1 * std::sin(a)});
    }
    // Walks the inner arc backwards so the two arcs join into one closed band instead of crossing
    // over.
    for (int i = seg; i >= 0; --i) {
        float a = a0 + (a1 - a0) * float(i) / float(seg);
        p.pts.push_back({cx + r0 * std::cos(a), cy + r0 * std::sin(a)});
    }
    return p;
}

Poly AsHole(Poly p) {
    p.hole = true;
    return p;
}

Shape Ring(float cx, float cy, float outer, float inner, int seg) {
    return {Ellipse(cx, cy, outer, outer, seg), AsHole(Ellipse(cx, cy, inner, inner, seg))};
}

Bounds BoundsOf(const Shape& s) {
    Bounds b;
    for (const Poly& p : s) {
        // Holes only remove area, so they cannot widen the bounds. A shape without outer points
        // keeps the inverted defaults and reports Empty().
        if (p.hole) continue;
        for (Vec2 v : p.pts) {
            b.x0 = std::min(b.x0, v.x);
            b.y0 = std::min(b.y0, v.y);
            b.x1 = std::max(b.x1, v.x);
            b.y1 = std::max(b.y1, v.y);
        }
    }
    return b;
}

namespace {

// Shoelace sum; the sign tells Fill the winding direction. It adds in double because large
// products nearly cancel for thin polygons.
float SignedArea(const std::vector<Vec2>& pts) {
    double a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        const Vec2& p = pts[i];
        const Vec2& q = pts[(i + 1) % n];
        a += double(p.x) * double(q.y) - double(q.x) * double(p.y);
    }
    return float(a / 2);
}

// Fill stores these with y0 < y1, and dir remembers whether the edge originally ran towards larger
// y (1) or smaller (-1).
struct Edge {
    float x0, y0, x1, y1;
    int dir;
};

struct Crossing {
    float x;
    int dir;
};

// Adds weight times the covered width to each pixel. A span from 1.25 to 3.5 with weight 0.2 adds
// 0.15 to pixel 1, 0.2 to pixel 2 and 0.1 to pixel 3.
void AddSpan(float* row, int w, float x0, float x1, float weight) {
    x0 = std::clamp(x0, 0.0f, float(w));
    x1 = std::clamp(x1, 0.0f, float(w));
    if (x1 <= x0) return;
    int i0 = int(x0), i1 = int(x1);
    if (i0 == i1) {
        if (i0 < w) row[i0] += (x1 - x0) * weight;
        return;
    }
    row[i0] += (float(i0 + 1) - x0) * weight;
    for (int i = i0 + 1; i < i1; ++i)
        row[i] += weight;
    // When x1 equals w, i1 lies one past the row, and the check keeps that write out.
    if (i1 < w) row[i1] += (x1 - float(i1)) * weight;
}

} // namespace

Mask Fill(int w, int h, const Shape& shape, int subRows) {
    Mask out(w, h);
    std::vector<Edge> edges;
    float ymin = 1e9f, ymax = -1e9f;
    for (const Poly& p : shape) {
        if (p.pts.size() < 3) continue;
        float area = SignedArea(p.pts);
        if (std::fabs(area) < 1e-9f) continue;
        // Outer polygons wind one way and holes the other, whatever order their points were given in.
        bool reverse = (area < 0) != p.hole;
        size_t n = p.pts.size();
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = p.pts[i], b = p.pts[(i + 1) % n];
            if (reverse) std::swap(a, b);
            // Horizontal edges cross no sample line and would divide by zero when t is computed.
            if (a.y == b.y) continue;
            int dir = b.y > a.y ? 1 : -1;
            if (a.y > b.y) std::swap(a, b);
            edges.push_back({a.x, a.y, b.x, b.y, dir});
            ymin = std::min(ymin, a.y);
            ymax = std::max(ymax, b.y);
        }
    }
    if (edges.empty()) return out;
    int rowStart = std::max(0, int(std::floor(ymin)));
    int rowEnd = std::min(h, int(std::ceil(ymax)) + 1);
    std::vector<Crossing> xs;
    float weight = 1.0f / float(subRows);
    for (int y = rowStart; y < rowEnd; ++y) {
        float* row = &out.v[size_t(y) * size_t(w)];
        for (int j = 0; j < subRows; ++j) {
            // Samples sit mid-slice: five per row fall at 0.1, 0.3, 0.5, 0.7 and 0.9.
            float sy = float(y) + (float(j) + 0.5f) / float(subRows);
            xs.clear();
            for (const Edge& e : edges) {
                // The half-open range counts a vertex shared by two stacked edges once, not twice,
                // which keeps the winding balanced.
                if (sy < e.y0 || sy >= e.y1) continue;
                float t = (sy - e.y0) / (e.y1 - e.y0);
                xs.push_back({e.x0 + (e.x1 - e.x0) * t, e.dir});
            }
            if (xs.empty()) continue;
            // The winding walk needs crossings from left to right. Ties may come in either order,
            // since the split spans still add up to the same coverage.
            std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int winding = 0;
            float start = 0;
            for (const Crossing& c : xs) {
                int before = winding;
                winding += c.dir;
                if (before == 0 && winding != 0)
                    start = c.x;
                else if (before != 0 && winding == 0)
                    AddSpan(row, w, start, c.x, weight);
            }
        }
    }
    // Overlapping roundings of the sub-row weights can push a full pixel slightly past 1.
    for (float& v : out.v)
        v = Clamp01(v);
    return out;
}

} // namespace baker
