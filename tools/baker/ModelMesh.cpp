/*
 * Builds mesh geometry from 2D loops and packs it into bytes. Extrude tidies and orients its
 * loops, shrinks each with Inset to make room for the bevel, and hands the shrunken set to
 * Triangulate, whose triangles serve both faces; walls and bevels then follow edge by edge.
 * Triangulate uses Bridge to join the holes to the outer loop and clips ears off the single
 * polygon that results. Extrude and AddBox append to the mesh they are given and offset their
 * indices by the vertices already there, so several parts can share one mesh before EncodeMesh
 * serialises it.
 */
#include "ModelMesh.h"

#include <cstring>

namespace baker {
namespace {

// The sign tells the turn: positive when b points to the left of a. The orientation, ear and
// crossing tests all rest on it.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float Length(Vec2 a) {
    return std::sqrt(Dot(a, a));
}
// A near-zero vector comes back as zero instead of being divided into infinities or NaN. Inset
// relies on this to notice two normals that cancel out.
Vec2 Normalize(Vec2 a) {
    float l = Length(a);
    return l > 1e-12f ? a * (1.0f / l) : Vec2{0, 0};
}
// A quarter turn counter-clockwise: (1, 0) becomes (0, 1). With loops oriented as Extrude orients
// them, this is the solid side of an edge.
Vec2 LeftOf(Vec2 dir) {
    return {-dir.y, dir.x};
}

// Drops points that repeat their neighbour, so every edge has a direction.
std::vector<Vec2> Clean(std::vector<Vec2> loop) {
    std::vector<Vec2> out;
    for (Vec2 p : loop)
        if (out.empty() || Length(p - out.back()) > 1e-6f) out.push_back(p);
    // The loop closes implicitly, so a last point that restates the first would leave a
    // zero-length closing edge.
    while (out.size() > 1 && Length(out.front() - out.back()) <= 1e-6f)
        out.pop_back();
    return out;
}

// Both segments must be split strictly, so touching or sharing an endpoint does not count. A
// bridge ends on a polygon vertex and would otherwise be blocked by that vertex's own edges.
bool ProperlyCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a), d3 = Cross(d - c, a - c),
          d4 = Cross(d - c, b - c);
    return ((d1 > 1e-9f && d2 < -1e-9f) || (d1 < -1e-9f && d2 > 1e-9f)) &&
           ((d3 > 1e-9f && d4 < -1e-9f) || (d3 < -1e-9f && d4 > 1e-9f));
}

// Expects a counter-clockwise triangle. The slightly negative tolerance counts points on the
// boundary as inside, so a vertex lying on an ear's edge also stops the clip.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float e = -1e-9f;
    return Cross(b - a, p - a) >= e && Cross(c - b, p - b) >= e && Cross(a - c, p - c) >= e;
}

// The index is the point's place in the caller's numbering and travels with every copy. The two
// copies a bridge makes of a vertex therefore still refer to one mesh vertex.
struct Node {
    uint32_t index;
    Vec2 p;
};

// Joins a hole into the polygon through a bridge to the nearest polygon vertex it can see.
void Bridge(std::vector<Node>& poly, const std::vector<Node>& hole,
            const std::vector<std::vector<Node>>& others) {
    // The bridge leaves from the hole's rightmost point, which goes with the right-to-left order
    // in which Triangulate joins the holes.
    size_t m = 0;
    for (size_t i = 1; i < hole.size(); ++i)
        if (hole[i].p.x > hole[m].p.x) m = i;
    Vec2 pm = hole[m].p;
    auto blocked = [&](Vec2 a, Vec2 b) {
        auto crossesLoop = [&](const std::vector<Node>& loop) {
            for (size_t i = 0; i < loop.size(); ++i)
                if (ProperlyCross(a, b, loop[i].p, loop[(i + 1) % loop.size()].p)) return true;
            return false;
        };
        if (crossesLoop(poly) || crossesLoop(hole)) return true;
        for (const auto& o : others)
            if (crossesLoop(o)) return true;
        return false;
    };
    std::vector<size_t> order(poly.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return Length(poly[a].p - pm) < Length(poly[b].p - pm); });
    // If every candidate is blocked, the nearest vertex is used anyway, so the hole is still
    // joined.
    size_t v = order.empty() ? 0 : order.front();
    for (size_t candidate : order)
        if (!blocked(pm, poly[candidate].p)) {
            v = candidate;
            break;
        }
    std::vector<Node> merged(poly.begin(), poly.begin() + long(v) + 1);
    // Runs once round the hole from m and repeats m at the end, after which the polygon vertex is
    // repeated too. The bridge is thus walked in both directions: a square with a square hole
    // becomes 4 + 4 + 2 = 10 nodes, which clip into 8 triangles.
    for (size_t k = 0; k <= hole.size(); ++k)
        merged.push_back(hole[(m + k) % hole.size()]);
    merged.push_back(poly[v]);
    merged.insert(merged.end(), poly.begin() + long(v) + 1, poly.end());
    poly = std::move(merged);
}

} // namespace

// Shoelace sum, positive for a counter-clockwise loop with y up. The unit square from (0, 0)
// through (1, 0) gives (0 + 1 + 1 + 0) / 2 = 1. An empty loop gives 0.
float SignedArea(const std::vector<Vec2>& loop) {
    float a = 0;
    for (size_t i = 0; i < loop.size(); ++i)
        a += Cross(loop[i], loop[(i + 1) % loop.size()]);
    return a * 0.5f;
}

std::vector<uint32_t> Triangulate(const std::vector<Vec2>& outer,
                                  const std::vector<std::vector<Vec2>>& holes) {
    std::vector<uint32_t> tris;
    if (outer.size() < 3) return tris;
    std::vector<Node> poly;
    // Numbering runs on from the outer loop through the holes, and a hole too small to use still
    // consumes its numbers, so the indices keep matching the caller's points.
    uint32_t next = 0;
    for (Vec2 p : outer)
        poly.push_back({next++, p});
    std::vector<std::vector<Node>> rest;
    for (const auto& h : holes) {
        std::vector<Node> loop;
        for (Vec2 p : h)
            loop.push_back({next++, p});
        if (loop.size() >= 3) rest.push_back(std::move(loop));
    }
    // Rightmost holes first, so each bridge sees past the holes still to come.
    std::sort(rest.begin(), rest.end(), [](const auto& a, const auto& b) {
        auto maxX = [](const std::vector<Node>& l) {
            float x = -1e30f;
            for (const Node& n : l)
                x = std::max(x, n.p.x);
            return x;
        };
        return maxX(a) > maxX(b);
    });
    while (!rest.empty()) {
        std::vector<Node> hole = std::move(rest.front());
        // The hole leaves the list before the call, so Bridge tests it separately from the holes
        // still waiting. Those already joined are part of poly's outline.
        rest.erase(rest.begin());
        Bridge(poly, hole, rest);
    }
    // Ear clipping; a polygon with no ear left (rounding on a sliver) loses its sharpest corner instead.
    while (poly.size() > 3) {
        size_t n = poly.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const Node &a = poly[(i + n - 1) % n], &b = poly[i], &c = poly[(i + 1) % n];
            // A reflex or straight corner cannot be an ear of a counter-clockwise polygon.
            if (Cross(b.p - a.p, c.p - b.p) <= 1e-12f) continue;
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                const Node& q = poly[k];
                // Bridge copies of the corners must not veto their own ear. They are recognised by
                // index, and other points at the same place by distance.
                if (q.index == a.index || q.index == b.index || q.index == c.index) continue;
                if (Length(q.p - a.p) < 1e-7f || Length(q.p - b.p) < 1e-7f || Length(q.p - c.p) < 1e-7f)
                    continue;
                if (InTriangle(q.p, a.p, b.p, c.p)) empty = false;
            }
            if (!empty) continue;
            tris.insert(tris.end(), {a.index, b.index, c.index});
            poly.erase(poly.begin() + long(i));
            clipped = true;
        }
        if (!clipped) {
            // Each pass removes one node whether or not it emits a triangle, so the loop ends even
            // on a degenerate outline. A corner that does not turn left is dropped without a
            // triangle, which would face the wrong way.
            size_t best = 0;
            float bestCross = -1e30f;
            for (size_t i = 0; i < n; ++i) {
                float k = Cross(poly[i].p - poly[(i + n - 1) % n].p, poly[(i + 1) % n].p - poly[i].p);
                if (k > bestCross) bestCross = k, best = i;
            }
            if (bestCross > 0)
                tris.insert(tris.end(),
                            {poly[(best + n - 1) % n].index, poly[best].index, poly[(best + 1) % n].index});
            poly.erase(poly.begin() + long(best));
        }
    }
    if (poly.size() == 3 && Cross(poly[1].p - poly[0].p, poly[2].p - poly[1].p) > 0)
        tris.insert(tris.end(), {poly[0].index, poly[1].index, poly[2].index});
    return tris;
}

// Moves each point along the bisector of its two edge normals and keeps count and order, so out[i]
// still belongs to loop[i]; Extrude pairs them when it builds the bevels. Clockwise holes have the
// solid on their left, so they grow.
std::vector<Vec2> Inset(const std::vector<Vec2>& loop, float distance) {
    size_t n = loop.size();
    std::vector<Vec2> out(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = loop[(i + n - 1) % n], p = loop[i], next = loop[(i + 1) % n];
        Vec2 nl0 = LeftOf(Normalize(p - prev)), nl1 = LeftOf(Normalize(next - p));
        Vec2 m = Normalize(nl0 + nl1);
        // On a hairpin the two normals cancel and leave no bisector, so the outgoing edge's normal
        // stands in.
        if (Length(m) < 0.5f) m = nl1;
        // At a square corner along is 0.7071, so the point moves 1.414 times the distance and both
        // edges shift by exactly the distance.
        float along = std::max(Dot(m, nl1), 0.5f); // a sharp corner is mitred no further than twice the inset
        out[i] = p + m * (distance / along);
    }
    return out;
}

void Extrude(MeshData& mesh, std::vector<Vec2> outer, std::vector<std::vector<Vec2>> holes,
             const Extrusion& e, const Affine& uv0, const Affine& uv1) {
    outer = Clean(std::move(outer));
    if (outer.size() < 3) return;
    // The orientation must be settled before Inset and the edge normals are computed, since both
    // take the solid to be on the left.
    if (SignedArea(outer) < 0) std::reverse(outer.begin(), outer.end());
    for (auto& h : holes) {
        h = Clean(std::move(h));
        if (SignedArea(h) > 0) std::reverse(h.begin(), h.end());
    }
    std::erase_if(holes, [](const auto& h) { return h.size() < 3; });
    const float top = e.zCentre + e.thickness / 2, bottom = e.zCentre - e.thickness / 2;
    // The cap leaves at least 0.4 of the thickness as straight wall. A thickness of 0.01 cuts the
    // default bevel of 0.004 to 0.003, while the default thickness of 0.05 keeps it whole.
    const float bevel = std::min(e.bevel, e.thickness * 0.3f);
    const float wallTop = top - bevel, wallBottom = bottom + bevel;

    auto vertex = [&](Vec2 p, float z, std::array<float, 3> n, const Affine& uv) {
        Vec2 t = uv(p);
        mesh.positions.push_back({p.x, p.y, z});
        mesh.normals.push_back(n);
        mesh.uvs.push_back({t.x, t.y});
        return uint32_t(mesh.positions.size() - 1);
    };

    std::vector<std::vector<Vec2>> loops{outer};
    loops.insert(loops.end(), holes.begin(), holes.end());
    std::vector<std::vector<Vec2>> insets;
    for (const auto& l : loops)
        insets.push_back(Inset(l, bevel));

    // The two faces: the inset loops, filled.
    std::vector<std::vector<Vec2>> insetHoles(insets.begin() + 1, insets.end());
    std::vector<uint32_t> tris = Triangulate(insets[0], insetHoles);
    // Concatenated in the order Triangulate numbers its points, outer loop first, so its indices
    // only need the front or back offset.
    std::vector<Vec2> flat;
    for (const auto& l : insets)
        flat.insert(flat.end(), l.begin(), l.end());
    uint32_t front = uint32_t(mesh.positions.size());
    for (Vec2 p : flat)
        vertex(p, top, {0, 0, 1}, uv0);
    uint32_t back = uint32_t(mesh.positions.size());
    for (Vec2 p : flat)
        vertex(p, bottom, {0, 0, -1}, uv1);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        mesh.indices.insert(mesh.indices.end(), {front + tris[i], front + tris[i + 1], front + tris[i + 2]});
        // Swapping the last two indices reverses the winding, so the back face looks towards -z.
        mesh.indices.insert(mesh.indices.end(), {back + tris[i], back + tris[i + 2], back + tris[i + 1]});
    }

    // Around each loop: the wall (split at the middle, where the islands meet) and the two bevels.
    for (size_t l = 0; l < loops.size(); ++l) {
        const auto& loop = loops[l];
        const auto& in = insets[l];
        size_t n = loop.size();
        std::vector<Vec2> edgeNormal(n);
        for (size_t i = 0; i < n; ++i) {
            Vec2 d = Normalize(loop[(i + 1) % n] - loop[i]);
            // The right-hand side of the edge: outwards for the outer loop, into the opening for a
            // hole.
            edgeNormal[i] = {d.y, -d.x};
        }
        // A gentle bend shares its normal (curves look round), a corner keeps its edges' own.
        auto normalAt = [&](size_t edge, size_t corner, size_t other) {
            // The limit of 0.82 is a bend of about 35 degrees: a 12-sided outline (30 degrees)
            // shades smoothly, an octagon (45 degrees) shows its facets. The sum is symmetric, so
            // both edges at a corner arrive at the same shared normal.
            Vec2 a = edgeNormal[edge], b = edgeNormal[other];
            (void)corner;
            return Dot(a, b) > 0.82f ? Normalize(a + b) : a;
        };
        for (size_t i = 0; i < n; ++i) {
            size_t j = (i + 1) % n;
            Vec2 n0 = normalAt(i, i, (i + n - 1) % n), n1 = normalAt(i, j, j);
            std::array<float, 3> w0{n0.x, n0.y, 0}, w1{n1.x, n1.y, 0};
            const float s = 0.7071f;
            std::array<float, 3> f0{n0.x * s, n0.y * s, s}, f1{n1.x * s, n1.y * s, s};
            std::array<float, 3> b0{n0.x * s, n0.y * s, -s}, b1{n1.x * s, n1.y * s, -s};
            // Front half of the wall: (D, C, B), (D, B, A) face outwards.
            uint32_t A = vertex(loop[i], wallTop, w0, uv0), B = vertex(loop[j], wallTop, w1, uv0);
            uint32_t C = vertex(loop[j], e.zCentre, w1, uv0), D = vertex(loop[i], e.zCentre, w0, uv0);
            mesh.indices.insert(mesh.indices.end(), {D, C, B, D, B, A});
            // The middle vertices are emitted again because the back half takes its coordinates
            // from uv1, and a vertex holds just one uv.
            uint32_t A2 = vertex(loop[i], e.zCentre, w0, uv1), B2 = vertex(loop[j], e.zCentre, w1, uv1);
            uint32_t C2 = vertex(loop[j], wallBottom, w1, uv1), D2 = vertex(loop[i], wallBottom, w0, uv1);
            mesh.indices.insert(mesh.indices.end(), {D2, C2, B2, D2, B2, A2});
            // Without a bevel the inset loops coincide with the originals, and the sloping quads
            // would have no area.
            if (bevel <= 0) continue;
            uint32_t W0 = vertex(loop[i], wallTop, f0, uv0), W1 = vertex(loop[j], wallTop, f1, uv0);
            uint32_t I1 = vertex(in[j], top, f1, uv0), I0 = vertex(in[i], top, f0, uv0);
            mesh.indices.insert(mesh.indices.end(), {W0, W1, I1, W0, I1, I0});
            uint32_t V0 = vertex(loop[i], wallBottom, b0, uv1), V1 = vertex(loop[j], wallBottom, b1, uv1);
            uint32_t J1 = vertex(in[j], bottom, b1, uv1), J0 = vertex(in[i], bottom, b0, uv1);
            mesh.indices.insert(mesh.indices.end(), {V0, J1, V1, V0, J0, J1});
        }
    }
}

void AddBox(MeshData& mesh, std::array<float, 3> c, std::array<float, 3> size) {
    // Each row holds a face's normal, its u axis and its v axis. The cross product of u and v
    // equals the normal, which makes the shared index pattern wind outwards on all six faces.
    const float faces[6][3][3] = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                                  {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                  {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    for (int f = 0; f < 6; ++f) {
        uint32_t base = uint32_t(mesh.positions.size());
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& uv : corners) {
            std::array<float, 3> p;
            for (int k = 0; k < 3; ++k)
                p[k] = c[k] + size[k] * (faces[f][0][k] * 0.5f + faces[f][1][k] * (uv[0] - 0.5f) +
                                         faces[f][2][k] * (uv[1] - 0.5f));
            mesh.positions.push_back(p);
            mesh.normals.push_back({faces[f][0][0], faces[f][0][1], faces[f][0][2]});
            // Only the front shows the display; the other faces take the texture's dark border.
            mesh.uvs.push_back(f == 0 ? std::array<float, 2>{uv[0], uv[1]}
                                      : std::array<float, 2>{0.01f, 0.01f});
        }
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

// Writes the arrays as they lie in memory, in the machine's own byte order. Only the position and
// index counts are stored, so normals and uvs must be as long as positions. One AddBox mesh takes
// 24 bytes of magic and header, 24 * 32 of vertices and 36 * 4 of indices: 936 bytes.
std::vector<uint8_t> EncodeMesh(const MeshData& m) {
    std::vector<uint8_t> out;
    auto put = [&out](const void* data, size_t n) {
        const auto* b = static_cast<const uint8_t*>(data);
        out.insert(out.end(), b, b + n);
    };
    const char magic[8] = {'I', 'V', 'M', 'E', 'S', 'H', '1', '\0'};
    put(magic, 8);
    uint32_t header[4] = {uint32_t(m.positions.size()), uint32_t(m.indices.size()), 0, 1u | 4u};
    put(header, sizeof header);
    put(m.positions.data(), m.positions.size() * sizeof(float) * 3);
    put(m.normals.data(), m.normals.size() * sizeof(float) * 3);
    put(m.uvs.data(), m.uvs.size() * sizeof(float) * 2);
    put(m.indices.data(), m.indices.size() * sizeof(uint32_t));
    return out;
}

} // namespace baker
