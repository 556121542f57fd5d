#include "engine/render/UiOcclusion.h"

#include <algorithm>

namespace engine::render {

Box Box::Intersect(const Box& b) const {
    return {std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
}

void Subtract(const Box& r, const Box& cut, std::vector<Box>& out) {
    if (!r.Overlaps(cut)) {
        out.push_back(r);
        return;
    }
    Box in = r.Intersect(cut);
    // Full-width bands below and above the cut, then the parts left and right of it between them.
    if (in.y0 > r.y0) out.push_back({r.x0, r.y0, r.x1, in.y0});
    if (in.y1 < r.y1) out.push_back({r.x0, in.y1, r.x1, r.y1});
    if (in.x0 > r.x0) out.push_back({r.x0, in.y0, in.x0, in.y1});
    if (in.x1 < r.x1) out.push_back({in.x1, in.y0, r.x1, in.y1});
}

void Occlude(const std::vector<OcclusionInput>& prims, OcclusionResult& out, float minCoverArea,
             std::size_t maxCovers, std::size_t maxPieces) {
    const std::size_t n = prims.size();
    out.fate.assign(n, OcclusionResult::Fate::Whole);
    out.ranges.assign(n, {});
    out.pieces.clear();
    std::vector<Box> covers, overlapping, pieces, next;
    for (std::size_t i = n; i-- > 0;) {
        const OcclusionInput& p = prims[i];
        if (p.bounds.empty() ||
            std::any_of(covers.begin(), covers.end(), [&](const Box& c) { return c.Contains(p.bounds); })) {
            out.fate[i] = OcclusionResult::Fate::Hidden;
        } else if (p.divisible) {
            // The largest covers first, so that when the pieces run out the most has been taken away.
            overlapping.clear();
            for (const Box& c : covers)
                if (c.Overlaps(p.bounds)) overlapping.push_back(c);
            std::sort(overlapping.begin(), overlapping.end(),
                      [](const Box& a, const Box& b) { return a.area() > b.area(); });
            pieces.assign(1, p.bounds);
            for (const Box& c : overlapping) {
                next.clear();
                for (const Box& piece : pieces)
                    Subtract(piece, c, next);
                if (next.size() > maxPieces) continue;
                pieces.swap(next);
                if (pieces.empty()) break;
            }
            if (pieces.empty()) {
                out.fate[i] = OcclusionResult::Fate::Hidden;
            } else if (pieces.size() > 1 || !(pieces.front() == p.bounds)) {
                out.fate[i] = OcclusionResult::Fate::Cut;
                out.ranges[i] = {static_cast<std::uint32_t>(out.pieces.size()),
                                 static_cast<std::uint32_t>(pieces.size())};
                out.pieces.insert(out.pieces.end(), pieces.begin(), pieces.end());
            }
        }
        // Even a hidden primitive's cover counts: what it would hide lies under the later one that hid it.
        Box cover = p.cover.Intersect(p.bounds);
        if (covers.size() < maxCovers && cover.area() >= minCoverArea) covers.push_back(cover);
    }
}

Box OpaqueCore(const unsigned char* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return {};
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    // How many pixels that are not fully opaque lie below and left of each corner.
    std::vector<std::uint32_t> clear((w + 1) * (h + 1), 0);
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x)
            clear[(y + 1) * (w + 1) + x + 1] = clear[y * (w + 1) + x + 1] + clear[(y + 1) * (w + 1) + x] -
                                               clear[y * (w + 1) + x] + (rgba[(y * w + x) * 4 + 3] != 255);
    auto opaque = [&](std::size_t inset) {
        std::size_t x0 = inset, y0 = inset, x1 = w - inset, y1 = h - inset;
        return clear[y1 * (w + 1) + x1] - clear[y0 * (w + 1) + x1] - clear[y1 * (w + 1) + x0] +
                   clear[y0 * (w + 1) + x0] ==
               0;
    };
    // An opaque picture is opaque to its edges: the atlas repeats its edge pixels around it.
    if (opaque(0)) return {0, 0, 1, 1};
    // The smallest inset, the same on every side, that leaves only opaque pixels.
    std::size_t good = (std::min(w, h) + 1) / 2 - 1, bad = 0; // the largest inset that leaves a pixel
    if (good == 0 || !opaque(good)) return {};
    while (good - bad > 1) {
        std::size_t mid = (good + bad) / 2;
        (opaque(mid) ? good : bad) = mid;
    }
    std::size_t inset = good;
    // A pixel more on each side, since bilinear sampling reads the neighbours of the point it samples.
    float x0 = static_cast<float>(inset + 1), y0 = x0;
    float x1 = static_cast<float>(width) - x0, y1 = static_cast<float>(height) - y0;
    if (!(x1 > x0 && y1 > y0)) return {};
    return {x0 / static_cast<float>(width), y0 / static_cast<float>(height), x1 / static_cast<float>(width),
            y1 / static_cast<float>(height)};
}

} // namespace engine::render
