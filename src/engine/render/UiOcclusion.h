#pragma once
#include <cstdint>
#include <vector>

namespace engine::render {

// An axis-aligned rectangle by its edges, in canvas pixels: the pieces a primitive is cut into share their
// edges exactly, so that no pixel between two of them is drawn twice or left out.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return !(x1 > x0 && y1 > y0); }
    float area() const { return empty() ? 0.0f : (x1 - x0) * (y1 - y0); }
    bool Contains(const Box& b) const { return b.x0 >= x0 && b.y0 >= y0 && b.x1 <= x1 && b.y1 <= y1; }
    bool Overlaps(const Box& b) const { return b.x0 < x1 && x0 < b.x1 && b.y0 < y1 && y0 < b.y1; }
    Box Intersect(const Box& b) const;
    bool operator==(const Box&) const = default;
};

// One 2D primitive of a frame as the occlusion pass sees it.
struct OcclusionInput {
    Box bounds;             // every pixel the primitive may paint has its centre inside (clip included)
    Box cover;              // every pixel centre inside is painted fully opaque by it (empty: none is)
    bool divisible = false; // an axis-aligned rectangle that may be drawn as smaller rectangles of itself
};

// What each primitive of a frame is drawn as once what later opaque ones hide is taken out.
struct OcclusionResult {
    enum class Fate : std::uint8_t { Whole, Hidden, Cut };
    struct Range {
        std::uint32_t first = 0, count = 0;
    };
    std::vector<Fate> fate;
    std::vector<Range> ranges; // of a cut primitive: its pieces are pieces[first .. first + count)
    std::vector<Box> pieces;
};

// Walks the primitives from the last drawn to the first: one whose bounds lie inside the cover of a single
// later primitive is hidden, and a divisible one that later covers partly hide is cut into the rectangles
// of it that stay visible. Covers smaller than minCoverArea are not used (slivers cost more draws than they
// save pixels), only the maxCovers front-most covers are kept, and a primitive is cut into at most maxPieces
// (a cover that would make more is passed over).
void Occlude(const std::vector<OcclusionInput>& prims, OcclusionResult& out, float minCoverArea = 1024.0f,
             std::size_t maxCovers = 64, std::size_t maxPieces = 96);

// r with the part inside cut taken out, as up to four rectangles appended to out.
void Subtract(const Box& r, const Box& cut, std::vector<Box>& out);

// The central rectangle of a picture in which bilinear sampling reads only fully opaque pixels, as fractions
// of its size (the same whichever way its rows run); the whole picture when every pixel is opaque, and
// empty when there is no such rectangle.
Box OpaqueCore(const unsigned char* rgba, int width, int height);

} // namespace engine::render
