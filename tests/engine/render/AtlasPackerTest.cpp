/*
 * Checks that rectangles placed on a fixed-size page stay apart and inside its padded border, and
 * that a page reports when it is full and can be reused after Clear. Place yields a position, or
 * an empty result when there is no room.
 */
#include "engine/render/AtlasPacker.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

TEST(AtlasPacker, PlacesRectanglesWithoutOverlapAndKeepsPadding) {
    AtlasPacker packer(256, 256, 1);
    struct Placed {
        glm::ivec2 at, size;
    };
    std::vector<Placed> placed;
    const glm::ivec2 sizes[] = {{64, 64}, {30, 20},  {100, 10}, {64, 64},
                                {12, 70}, {200, 30}, {5, 5},    {64, 64}};
    for (auto s : sizes) {
        auto at = packer.Place(s.x, s.y);
        ASSERT_TRUE(at) << s.x << "x" << s.y;
        placed.push_back({*at, s});
    }
    // Checks every pair once. With padding 1 on a 256-pixel page, a rectangle may cover pixels 1
    // to 254, so its exclusive end is at most 255.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const auto& a = placed[i];
        EXPECT_GE(a.at.x, 1);
        EXPECT_GE(a.at.y, 1);
        EXPECT_LE(a.at.x + a.size.x, 255);
        EXPECT_LE(a.at.y + a.size.y, 255);
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const auto& b = placed[j];
            // With one pixel of padding each, two rectangles stay at least two pixels apart.
            bool apart = a.at.x + a.size.x + 2 <= b.at.x || b.at.x + b.size.x + 2 <= a.at.x ||
                         a.at.y + a.size.y + 2 <= b.at.y || b.at.y + b.size.y + 2 <= a.at.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

TEST(AtlasPacker, SaysWhenAPageIsFullOrARectCannotFit) {
    AtlasPacker packer(64, 64, 1);
    EXPECT_FALSE(packer.Place(64, 10)); // no room for the padding
    EXPECT_FALSE(packer.Place(0, 10));
    int count = 0;
    while (packer.Place(14, 14))
        ++count;
    EXPECT_EQ(count, 16); // 4 x 4 cells of 16 pixels
    // Padding counts as used: 16 cells of 16 x 16 fill all 4096 pixels, whereas the bare 14 x 14
    // areas would give about 0.77.
    EXPECT_GT(packer.used(), 0.99f);
    packer.Clear();
    EXPECT_TRUE(packer.Place(14, 14));
}

} // namespace
} // namespace engine::render
