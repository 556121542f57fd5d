#include "engine/render/FramePacer.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {
using namespace std::chrono;
using Clock = FramePacer::Clock;

TEST(FramePacer, DeadlinesStepOnePeriodApartWithoutDrifting) {
    FramePacer pacer(60.0, 10.0);
    Clock::time_point t0{};
    const auto period = duration_cast<Clock::duration>(duration<double>(1.0 / 60));
    auto d1 = pacer.NextDeadline(t0, false);
    EXPECT_EQ(d1 - t0, period);
    // A frame that took a little longer does not push later deadlines back.
    auto d2 = pacer.NextDeadline(d1 + milliseconds(3), false);
    EXPECT_EQ(d2 - t0, 2 * period);
    auto d3 = pacer.NextDeadline(d2 + milliseconds(1), false);
    EXPECT_EQ(d3 - t0, 3 * period);
}

TEST(FramePacer, AStallDropsTheBacklogAndIdleWaitsLonger) {
    FramePacer pacer(60.0, 10.0);
    Clock::time_point t0{};
    const auto period = duration_cast<Clock::duration>(duration<double>(1.0 / 60));
    pacer.NextDeadline(t0, false);
    auto late = t0 + seconds(2);
    EXPECT_EQ(pacer.NextDeadline(late, false), late + period); // no burst of catch-up frames
    auto idle = pacer.NextDeadline(late + period, true);
    EXPECT_EQ(idle - (late + period), duration_cast<Clock::duration>(duration<double>(0.1)));
    // Back from idle: the next frame comes one period after now, not after the long idle deadline.
    EXPECT_EQ(pacer.NextDeadline(idle, false), idle + period);
}

TEST(FitCanvas, KeepsTheAspectAndCentresTheCanvas) {
    struct Case {
        glm::ivec2 drawable;
        Rect area;
    } cases[] = {
        {{540, 960}, {0, 0, 540, 960}},      {{1080, 1920}, {0, 0, 1080, 1920}},
        {{800, 960}, {130, 0, 540, 960}},  // wider: bars left and right
        {{540, 1200}, {0, 120, 540, 960}}, // taller: bars above and below
        {{1920, 1080}, {656, 0, 608, 1080}}, {{0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Rect r = FitCanvas({1080, 1920}, c.drawable);
        EXPECT_EQ(r, c.area) << c.drawable.x << "x" << c.drawable.y << " gave " << r.x << "," << r.y << " "
                             << r.width << "x" << r.height;
    }
}

} // namespace
} // namespace engine::render
