/*
 * Checks the easing curves against worked values, then against rules they share: exact ends,
 * clamped input and, except for the overshooting curve, no turning back.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from each curve's formula.
const EaseCase kCases[] = {
    {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.25f, 0.4375f},   {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutSine, 0.5f, 0.5f},    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::OutBack, 0.5f, 1.0876975f},
};

TEST(EaseTest, CurvesMatchTheirFormulas) {
    for (const EaseCase& c : kCases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsOutsideInput) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic,
                   Ease::InOutSine, Ease::OutBack}) {
        SCOPED_TRACE(static_cast<int>(e));
        // The ends are compared exactly, with no tolerance.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(e, -2.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 3.0f), 1.0f);
        // NaN fails every ordered comparison, so a clamp can let it through; here it must count as
        // the start.
        EXPECT_EQ(EaseValue(e, std::nanf("")), 0.0f);
        float previous = 0.0f;
        // OutBack is left out because it passes 1 and comes back down, which the peak check below
        // requires.
        for (int i = 1; i < 100 && e != Ease::OutBack; ++i) {
            float v = EaseValue(e, i / 100.0f);
            EXPECT_GE(v, previous) << "never turns back, at " << i;
            previous = v;
        }
    }
    float peak = 0;
    for (int i = 1; i < 100; ++i)
        peak = std::max(peak, EaseValue(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f) << "OutBack overshoots before settling";
}

} // namespace
