/*
 * Builds the triangles for UI images and fits rectangles to a sprite's aspect. Unfilled images and
 * straight fills become one quad, while radial fills become a fan worked out in the unit square.
 * Those unit coordinates serve both as uv and as fractions of the rectangle, so a fill uncovers
 * the picture without stretching it.
 */
#include "engine/render/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {
constexpr float kPi = 3.14159265358979f;

void Quad(std::vector<UiVertex>& out, const Rect& r, const Rect& uv, const Color& c) {
    UiVertex a{{r.x, r.y}, {uv.x, uv.y}, c}, b{{r.xMax(), r.y}, {uv.xMax(), uv.y}, c},
        d{{r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, c}, e{{r.x, r.yMax()}, {uv.x, uv.yMax()}, c};
    // Two triangles sharing the diagonal a-d, both counter-clockwise with y up.
    out.insert(out.end(), {a, b, d, a, d, e});
}

// A point of the rectangle at fractions (u, v), with matching uv.
UiVertex At(const Rect& r, glm::vec2 f, const Color& c) {
    return {{r.x + f.x * r.width, r.y + f.y * r.height}, f, c};
}

} // namespace

Rect PreserveAspect(const Rect& r, glm::vec2 s) {
    if (s.x <= 0 || s.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteAspect = s.x / s.y, rectAspect = r.width / r.height;
    Rect out = r;
    // A sprite wider than the rectangle keeps the full width and loses height: 200x100 in a
    // 100x100 area becomes 100x50, moved up by 25.
    if (spriteAspect > rectAspect) {
        out.height = r.width / spriteAspect;
        out.y = r.y + (r.height - out.height) * 0.5f;
    } else {
        out.width = r.height * spriteAspect;
        out.x = r.x + (r.width - out.width) * 0.5f;
    }
    return out;
}

std::vector<UiVertex> ImageTriangles(const Rect& r, const Color& c, Image::Type type,
                                     Image::FillMethod method, int origin, bool clockwise, float amount) {
    std::vector<UiVertex> out;
    if (type != Image::Type::Filled) {
        Quad(out, r, {0, 0, 1, 1}, c);
        return out;
    }
    // NaN fails the self-comparison and becomes 0, since clamp would let it through.
    amount = std::clamp(amount == amount ? amount : 0.0f, 0.0f, 1.0f);
    if (amount <= 0.0f) return out;
    if (method == Image::FillMethod::Horizontal) {
        // Position and uv are cropped alike. With origin 1 and amount 0.25, uv.x is 0.75, so the
        // right quarter of the picture lands on the right quarter of the rectangle.
        Rect uv{origin == 1 ? 1 - amount : 0, 0, amount, 1};
        Quad(out, {r.x + uv.x * r.width, r.y, r.width * amount, r.height}, uv, c);
        return out;
    }
    if (method == Image::FillMethod::Vertical) {
        Rect uv{0, origin == 1 ? 1 - amount : 0, 1, amount};
        Quad(out, {r.x, r.y + uv.y * r.height, r.width, r.height * amount}, uv, c);
        return out;
    }
    // Radial fills: a fan around a centre, from a start angle through `amount` of the full sweep.
    // Angles are radians, 0 along +x, counter-clockwise positive; clockwise fills sweep negatively.
    glm::vec2 centre{0.5f, 0.5f};
    float sweep = 2 * kPi, start = 0;
    const float dir = clockwise ? -1.0f : 1.0f;
    // Keeps the index inside the four-entry tables below.
    const int o = std::clamp(origin, 0, 3);
    if (method == Image::FillMethod::Radial360) {
        const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi}; // bottom, right, top, left
        start = starts[o];
    } else if (method == Image::FillMethod::Radial90) {
        // Pivots on a corner (bottom-left, top-left, top-right, bottom-right); base opens the quadrant
        // inside.
        const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float base[4] = {0, -kPi / 2, kPi, kPi / 2};
        centre = corners[o];
        sweep = kPi / 2;
        // A clockwise fill starts at the far side of the same quadrant, so both directions stay
        // inside the rectangle: origin 0 runs from 0 up to 90 degrees, or from 90 down to 0.
        start = clockwise ? base[o] + sweep : base[o];
    } else {
        // Pivots on an edge's midpoint (bottom, left, top, right).
        const glm::vec2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float base[4] = {0, -kPi / 2, kPi, kPi / 2};
        centre = edges[o];
        sweep = kPi;
        start = clockwise ? base[o] + sweep : base[o];
    }
    const float total = sweep * amount;
    auto edgePoint = [&](float angle) {
        glm::vec2 d{std::cos(angle), std::sin(angle)};
        float t = 1e9f;
        // Finds the nearest side along the ray. The threshold matters when the pivot lies on a
        // side: the cosine of a rounded 90 degrees is tiny but not zero, and could give t = 0,
        // collapsing the point onto the pivot.
        if (d.x > 1e-6f) t = std::min(t, (1 - centre.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -centre.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (1 - centre.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -centre.y / d.y);
        return glm::clamp(centre + d * t, glm::vec2(0), glm::vec2(1));
    };
    // The boundary: the start point, every corner the sweep passes, the end point.
    std::vector<std::pair<float, glm::vec2>> rim{{0.0f, edgePoint(start)}};
    const glm::vec2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& corner : square) {
        glm::vec2 d = corner - centre;
        if (glm::length(d) < 1e-6f) continue;
        // The corner's angle from the start, measured in the sweep's direction; adding 4 pi keeps
        // fmod's input positive, so t falls within one turn.
        float t = std::fmod((std::atan2(d.y, d.x) - start) * dir + 4 * kPi, 2 * kPi);
        if (t > 1e-5f && t < total - 1e-5f) rim.push_back({t, corner});
    }
    std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    rim.push_back({total, edgePoint(start + dir * total)});
    // Half a counter-clockwise Radial360 from the bottom passes the two right-hand corners, so
    // four rim points give three triangles.
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        out.push_back(At(r, centre, c));
        out.push_back(At(r, rim[i].second, c));
        out.push_back(At(r, rim[i + 1].second, c));
    }
    return out;
}

} // namespace engine::render
