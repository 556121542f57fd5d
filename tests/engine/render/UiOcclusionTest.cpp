/*
 * Checks what becomes of boxes drawn one over another, then tests a box subtraction and a search
 * for the opaque part of a picture. Occlude takes primitives in drawing order and leaves a fate
 * for each, plus a range of pieces for one that was cut. The tests sample points and count the
 * pieces holding them, comparing that with a plain list of opaque boxes, so any correct way of
 * cutting passes. Subtraction is judged by area and overlap, the opaque part by the pixels around
 * it.
 */
#include "engine/render/UiOcclusion.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::render {
namespace {

using Fate = OcclusionResult::Fate;

// How many of the pieces hold the point.
int PiecesAt(const OcclusionResult& r, std::size_t prim, float x, float y) {
    int n = 0;
    // All primitives share one list of pieces, so the range gives where this one's pieces begin
    // and how many follow.
    for (std::uint32_t k = 0; k < r.ranges[prim].count; ++k) {
        const Box& b = r.pieces[r.ranges[prim].first + k];
        // The comparisons are strict: a point on the seam between two pieces counts for neither.
        // Sample points therefore have to miss the edges.
        n += x > b.x0 && x < b.x1 && y > b.y0 && y < b.y1;
    }
    return n;
}

bool InsideAny(const std::vector<Box>& boxes, float x, float y) {
    // Strict like PiecesAt, so a point on a box's edge counts as outside here too.
    for (const Box& b : boxes)
        if (x > b.x0 && x < b.x1 && y > b.y0 && y < b.y1) return true;
    return false;
}

struct Case {
    std::string name;
    // Drawing order matters: `under` goes to Occlude first, and `over` is drawn on top of it.
    OcclusionInput under, over;
    Fate expected;
};

TEST(UiOcclusionTest, WhatALaterPrimitiveDoesToTheOneUnderIt) {
    const Box screen{0, 0, 1080, 1920}, card{100, 100, 500, 600};
    // In each input the first box is the whole extent, the second its opaque core, and the flag
    // says whether it may be cut into pieces. An empty core means nothing behind it can be hidden.
    const std::vector<Case> cases = {
        {"covered by a later opaque quad", {card, card, false}, {screen, screen, false}, Fate::Hidden},
        {"covered edge to edge", {screen, {}, false}, {screen, screen, false}, Fate::Hidden},
        {"partly covered, not divisible (a glyph, a rotated quad)",
         {screen, {}, false},
         {card, card, false},
         Fate::Whole},
        {"partly covered and divisible", {screen, screen, true}, {card, card, false}, Fate::Cut},
        {"under a translucent quad", {card, card, true}, {screen, {}, false}, Fate::Whole},
        {"inside the opaque core of a later quad",
         {{150, 150, 250, 250}, {}, false},
         {screen, {0, 0, 300, 300}, false},
         Fate::Hidden},
        {"reaching out of the opaque core of a later quad",
         {card, {}, false},
         {screen, {0, 0, 300, 300}, false},
         Fate::Whole},
        {"under a cover too small to be worth a cut",
         {screen, screen, true},
         {card, {100, 100, 120, 120}, true},
         Fate::Whole},
        {"clipped away entirely", {{50, 50, 50, 80}, {}, false}, {card, {}, false}, Fate::Hidden},
    };
    for (const Case& c : cases) {
        // A fresh result for each case, so no fate can be left over from the one before.
        OcclusionResult r;
        Occlude({c.under, c.over}, r);
        EXPECT_EQ(r.fate[0], c.expected) << c.name;
        EXPECT_EQ(r.fate[1], Fate::Whole) << c.name << ": nothing is drawn over the top one";
    }
    // Drawn first, an opaque quad hides nothing of what comes after it.
    OcclusionResult r;
    // The card lies wholly on an opaque screen and is still drawn whole. Its own core is empty, so
    // the screen below it is not cut either.
    Occlude({{screen, screen, true}, {card, {}, false}}, r);
    EXPECT_EQ(r.fate, (std::vector<Fate>{Fate::Whole, Fate::Whole}));
}

// A background cut round a grid of cards, as the inventory draws it: every point of the background that no
// card covers is drawn exactly once, and nothing under a card is.
TEST(UiOcclusionTest, ABackgroundCutRoundAGridOfCardsLeavesEveryUncoveredPixelOnce) {
    const Box screen{0, 0, 1080, 1920};
    std::vector<OcclusionInput> prims = {{screen, screen, true}};
    std::vector<Box> cards;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col) {
            // Cards are 328 by 404 at steps of 344 and 390, so neighbouring rows overlap by 14:
            // row 0 ends at y 548 and row 1 starts at 534. The last row ends at 2108, past the
            // screen's 1920, so covers that stick out are tried too.
            Box card{32.0f + col * 344.0f, 144.0f + row * 390.0f, 360.0f + col * 344.0f,
                     548.0f + row * 390.0f};
            // The inset keeps each core clear of the other cards. Row 1's core starts at 549.25,
            // just past row 0's end at 548, which is why every card is expected to stay whole
            // below.
            Box core{card.x0 + 12.5f, card.y0 + 15.25f, card.x1 - 12.5f, card.y1 - 15.25f};
            prims.push_back({card, core, true});
            cards.push_back(core);
        }
    OcclusionResult r;
    Occlude(prims, r);
    ASSERT_EQ(r.fate[0], Fate::Cut);
    // Samples have fractions near .7 in y and .3 in x, while core edges lie at .25 or .75 in y and
    // .5 in x, so no sample falls on a core edge.
    for (float y = 0.7f; y < 1920; y += 7.0f)
        for (float x = 0.3f; x < 1080; x += 5.0f)
            ASSERT_EQ(PiecesAt(r, 0, x, y), InsideAny(cards, x, y) ? 0 : 1) << "at " << x << ", " << y;
    for (std::size_t i = 1; i < prims.size(); ++i)
        EXPECT_EQ(r.fate[i], Fate::Whole) << "card " << i << " lies on nothing opaque drawn later";
}

TEST(UiOcclusionTest, PastItsPieceLimitAPrimitiveSkipsCoversButStillDrawsAllThatShows) {
    const Box screen{0, 0, 1080, 1920};
    std::vector<OcclusionInput> prims = {{screen, screen, true}};
    std::vector<Box> covers;
    for (int i = 0; i < 40; ++i) {
        // Forty covers of 100 by 300 in eight columns and five rows, with gaps of 30 and 70. For i
        // = 11 the column is 3 and the row 1, giving x 410..510 and y 400..700.
        Box b{20.0f + (i % 8) * 130.0f, 30.0f + (i / 8) * 370.0f, 120.0f + (i % 8) * 130.0f,
              330.0f + (i / 8) * 370.0f};
        prims.push_back({b, b, false});
        covers.push_back(b);
    }
    OcclusionResult r;
    // The last argument is the piece limit that the count is held to below.
    Occlude(prims, r, 1024.0f, 64, 24);
    ASSERT_EQ(r.fate[0], Fate::Cut);
    EXPECT_LE(r.ranges[0].count, 24u);
    for (float y = 0.7f; y < 1920; y += 11.0f)
        for (float x = 0.3f; x < 1080; x += 9.0f) {
            // A skipped cover leaves background beneath it, so a covered point may lie in one
            // piece or in none. Only an uncovered point must lie in exactly one.
            int n = PiecesAt(r, 0, x, y);
            EXPECT_LE(n, 1) << "drawn twice at " << x << ", " << y;
            if (!InsideAny(covers, x, y)) {
                ASSERT_EQ(n, 1) << "left out at " << x << ", " << y;
            }
        }
}

TEST(UiOcclusionTest, SubtractingLeavesTheRestInDisjointPieces) {
    const Box r{0, 0, 100, 50};
    // Each cut is paired with the area that must remain of the 5000: the middle one takes 40 x 20
    // = 800, the left one 50 x 50 = 2500.
    const std::vector<std::pair<Box, float>> cuts = {
        {{20, 10, 60, 30}, 5000 - 800}, // in the middle: four pieces
        {{-10, -10, 50, 60}, 2500},     // over the left half
        {{200, 0, 300, 50}, 5000},      // beside it: untouched
        {{-1, -1, 101, 51}, 0},         // over all of it
    };
    for (const auto& [cut, rest] : cuts) {
        std::vector<Box> out;
        Subtract(r, cut, out);
        float area = 0;
        for (const Box& p : out) {
            area += p.area();
            // Three facts together prove the result: pieces avoid the cut, stay inside the box and
            // do not overlap each other, so a matching area leaves no gap. Boxes that merely share
            // an edge must not count as overlapping.
            EXPECT_FALSE(p.Overlaps(cut));
            EXPECT_TRUE(r.Contains(p));
            for (const Box& q : out)
                if (&p != &q) {
                    // Pieces are told apart by address, not value, so the same box listed twice
                    // would still be caught.
                    EXPECT_FALSE(p.Overlaps(q));
                }
        }
        // A cut over everything must add no pieces, which leaves the sum at 0.
        EXPECT_FLOAT_EQ(area, rest);
    }
}

// A w x h picture with the alpha that alpha(x, y) gives (x, y from the bottom-left).
template <typename F> std::vector<unsigned char> Picture(int w, int h, F alpha) {
    // Four bytes a pixel, all 255; the loop then overwrites just the fourth, the alpha. Widening
    // to size_t first keeps the products out of int.
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[(static_cast<std::size_t>(y) * w + x) * 4 + 3] = alpha(x, y);
    return px;
}

TEST(UiOcclusionTest, AnOpaqueCoreSamplesOnlyOpaquePixels) {
    // The core comes back in fractions of the picture, so a fully opaque one gives 0..1 whatever
    // its size in pixels.
    EXPECT_EQ(OpaqueCore(Picture(8, 6, [](int, int) { return 255; }).data(), 8, 6), (Box{0, 0, 1, 1}))
        << "an opaque picture is opaque to its edges";
    EXPECT_TRUE(OpaqueCore(Picture(8, 8, [](int, int) { return 254; }).data(), 8, 8).empty())
        << "nearly opaque is not opaque";
    EXPECT_TRUE(
        OpaqueCore(Picture(9, 9, [](int x, int y) { return x == 4 && y == 4 ? 0 : 255; }).data(), 9, 9)
            .empty())
        << "a hole in the middle";
    EXPECT_TRUE(OpaqueCore(nullptr, 4, 4).empty());

    // A card with rounded corners of radius 12.
    const int w = 100, h = 60, radius = 12;
    auto card = Picture(w, h, [&](int x, int y) {
        // Clamping finds the nearest point of the rectangle inset by the radius. Pixel (0, 0) is
        // 12 away on both axes, 288 > 144, so it is clear; pixel (0, 30) is 12 away on one, 144 <=
        // 144, so it is opaque.
        int cx = std::clamp(x, radius, w - 1 - radius), cy = std::clamp(y, radius, h - 1 - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius ? 255 : 0;
    });
    Box core = OpaqueCore(card.data(), w, h);
    ASSERT_FALSE(core.empty());
    EXPECT_GT(core.area(), 0.6f) << "most of the card";
    // Every pixel a bilinear sample inside the core can read is opaque.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x + 1 > core.x0 * w - 1 && x < core.x1 * w + 1 && y + 1 > core.y0 * h - 1 &&
                y < core.y1 * h + 1) {
                // The core is widened by a pixel on each side because a bilinear sample also reads
                // the neighbour. With its left edge at pixel 10, the check begins at pixel 9.
                ASSERT_EQ(card[(static_cast<std::size_t>(y) * w + x) * 4 + 3], 255) << x << ", " << y;
            }
}

} // namespace
} // namespace engine::render
