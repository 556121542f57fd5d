#include "engine/render/UiGeometry.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

float Area(const std::vector<UiVertex>& tris) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        glm::vec2 p = tris[i].position, q = tris[i + 1].position, r = tris[i + 2].position;
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

glm::vec2 Centroid(const std::vector<UiVertex>& tris) {
    glm::vec2 sum(0);
    float total = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        glm::vec2 p = tris[i].position, q = tris[i + 1].position, r = tris[i + 2].position;
        float a = std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
        sum += (p + q + r) / 3.0f * a;
        total += a;
    }
    return total > 0 ? sum / total : glm::vec2(0);
}

using Fill = Image::FillMethod;

TEST(PreserveAspect, FitsTheSpriteInsideTheRectCentred) {
    struct Case {
        Rect rect;
        glm::vec2 sprite;
        Rect expected;
    } cases[] = {
        {{0, 0, 300, 300}, {192, 64}, {0, 100, 300, 100}},   // wide sprite in a square: bars above and below
        {{10, 20, 300, 100}, {50, 100}, {135, 20, 50, 100}}, // tall sprite in a wide rect
        {{0, 0, 200, 100}, {400, 200}, {0, 0, 200, 100}},    // same aspect: unchanged
        {{0, 0, 200, 100}, {0, 0}, {0, 0, 200, 100}},        // unreadable sprite size: the rect as it is
    };
    for (const auto& c : cases) {
        Rect r = PreserveAspect(c.rect, c.sprite);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
}

TEST(FilledImage, CoversTheFillAmountOfTheRect) {
    const Rect r{100, 200, 40, 80};
    struct Case {
        Fill method;
        int origin;
        bool clockwise;
        float amount;
    } cases[] = {
        {Fill::Horizontal, 0, true, 0.65f}, {Fill::Horizontal, 1, true, 0.3f},
        {Fill::Vertical, 0, true, 0.5f},    {Fill::Vertical, 1, false, 0.9f},
        {Fill::Radial360, 2, true, 0.7f},   {Fill::Radial360, 0, false, 0.13f},
        {Fill::Radial360, 1, true, 1.0f},   {Fill::Radial180, 0, true, 0.4f},
        {Fill::Radial180, 3, false, 0.8f},  {Fill::Radial90, 0, true, 0.5f},
        {Fill::Radial90, 2, false, 0.25f},  {Fill::Horizontal, 0, true, 2.0f},
    };
    for (const auto& c : cases) {
        auto tris =
            ImageTriangles(r, Color::white(), Image::Type::Filled, c.method, c.origin, c.clockwise, c.amount);
        float expected = std::min(c.amount, 1.0f) * r.width * r.height;
        // Radial fills cut the rectangle by angle, not by area, except at the symmetric amounts checked here;
        // for the others the area lies between what the neighbouring corners allow.
        if (c.method == Fill::Horizontal || c.method == Fill::Vertical || c.amount == 1.0f ||
            c.amount == 0.5f)
            EXPECT_NEAR(Area(tris), expected, 0.5f) << static_cast<int>(c.method) << " " << c.amount;
        else
            EXPECT_GT(Area(tris), 0.0f) << static_cast<int>(c.method);
        for (const auto& v : tris) {
            EXPECT_GE(v.position.x, r.x - 1e-3f);
            EXPECT_LE(v.position.x, r.xMax() + 1e-3f);
            EXPECT_GE(v.position.y, r.y - 1e-3f);
            EXPECT_LE(v.position.y, r.yMax() + 1e-3f);
        }
    }
}

TEST(FilledImage, RadialFillsSweepTheWayTheyAreTold) {
    const Rect square{0, 0, 100, 100};
    // A quarter of a full circle starting at the top: clockwise covers the top-right quadrant.
    auto cw = ImageTriangles(square, Color::white(), Image::Type::Filled, Fill::Radial360, 2, true, 0.25f);
    glm::vec2 c = Centroid(cw);
    EXPECT_GT(c.x, 50);
    EXPECT_GT(c.y, 50);
    EXPECT_NEAR(Area(cw), 2500, 1);
    auto ccw = ImageTriangles(square, Color::white(), Image::Type::Filled, Fill::Radial360, 2, false, 0.25f);
    c = Centroid(ccw);
    EXPECT_LT(c.x, 50);
    EXPECT_GT(c.y, 50);
    // From the bottom, clockwise, half way: the left half.
    auto half = ImageTriangles(square, Color::white(), Image::Type::Filled, Fill::Radial360, 0, true, 0.5f);
    c = Centroid(half);
    EXPECT_LT(c.x, 50);
    EXPECT_NEAR(c.y, 50, 1);
}

TEST(FilledImage, NothingAtZeroAndAPlainQuadWhenNotFilled) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(
        ImageTriangles(r, Color::white(), Image::Type::Filled, Fill::Radial360, 0, true, 0.0f).empty());
    EXPECT_TRUE(
        ImageTriangles(r, Color::white(), Image::Type::Filled, Fill::Horizontal, 0, true, NAN).empty());
    auto plain = ImageTriangles(r, Color::white(), Image::Type::Simple, Fill::Horizontal, 0, true, 0.1f);
    EXPECT_NEAR(Area(plain), 100, 1e-3f);
}

TEST(FilledImage, UvsFollowTheCoveredPart) {
    // A horizontal fill from the right shows the right part of the sprite, not a squeezed whole.
    auto tris = ImageTriangles({0, 0, 100, 10}, Color::white(), Image::Type::Filled, Fill::Horizontal, 1,
                               true, 0.25f);
    for (const auto& v : tris) {
        EXPECT_GE(v.position.x, 75 - 1e-3f);
        EXPECT_NEAR(v.uv.x, v.position.x / 100, 1e-5f);
    }
}

} // namespace
} // namespace engine::render
