/*
 * Checks the slide time PacedSpinDuration gives for a drawn time: Full returns it unchanged, Fast
 * cuts 5 and 10 to 1.5 but leaves a drawn 1.0 alone, and Skip gives zero whatever was drawn.
 */
#include "game/common/SpinPace.h"

#include <gtest/gtest.h>

namespace {

struct PaceCase {
    float drawn;
    OpeningPace pace;
    float slide;
};

TEST(SpinPaceTest, FullKeepsTheDrawnSlideFastShortensItAndSkipHasNone) {
    const PaceCase cases[] = {
        {5.0f, OpeningPace::Full, 5.0f},  {9.7f, OpeningPace::Full, 9.7f}, {5.0f, OpeningPace::Fast, 1.5f},
        {10.0f, OpeningPace::Fast, 1.5f}, {1.0f, OpeningPace::Fast, 1.0f}, // never slower than drawn
        {7.3f, OpeningPace::Skip, 0.0f},  {0.0f, OpeningPace::Full, 0.0f},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "drawn " << c.drawn << ", pace " << static_cast<int>(c.pace));
        EXPECT_FLOAT_EQ(PacedSpinDuration(c.drawn, c.pace), c.slide);
    }
}

} // namespace
