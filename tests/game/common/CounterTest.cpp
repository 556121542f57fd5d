/*
 * Checks that counters stop at the ends of the int range, first in the plain function and then in
 * counters kept in the preferences.
 */
#include "game/common/Counter.h"
#include "game/storage/Storage.h"
#include "support/TempPrefsTest.h"

#include <climits>
#include <gtest/gtest.h>

// Plain signed addition past the range is undefined behaviour in C++, so CountUp has to stay at
// the limit. INT_MAX + 10 stays INT_MAX, INT_MIN - 1 stays INT_MIN, and -5 + 10 is an ordinary 5.
TEST(CounterTest, CountsUpAndStopsAtTheEdgesOfTheRange) {
    struct Case {
        int value, by, expected;
    } cases[] = {
        {0, 1, 1},
        {41, 1, 42},
        {INT_MAX - 1, 1, INT_MAX},
        {INT_MAX, 1, INT_MAX},
        {INT_MAX, 10, INT_MAX},
        {-5, 10, 5},
        {INT_MIN, -1, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountUp(c.value, c.by), c.expected) << c.value << " + " << c.by;
}

namespace {
using DamagedCounterTest = TempPrefsTest;
} // namespace

// A store whose counters were damaged to the largest integer keeps them there instead of wrapping negative.
TEST_F(DamagedCounterTest, PointsTheOpenedCountAndPreferenceCountersNeverWrap) {
    engine::PlayerPrefs::SetInt(Storage::kPointsKey, INT_MAX);
    engine::PlayerPrefs::SetInt(Storage::kCountKey, INT_MAX);
    engine::PlayerPrefs::SetInt("VARUD__cases", INT_MAX);
    engine::PlayerPrefs::Save();
    // Init has to follow the writes above, so that the storage starts from the damaged values.
    Storage::Init();
    Storage::AddPoints(10);
    Storage::AddCountCases(1);
    CountUpPref("VARUD__cases");
    // A missing counter starts from 0, so its first count is 1.
    CountUpPref("Absent");
    EXPECT_EQ(Storage::Points(), INT_MAX);
    EXPECT_EQ(Storage::CountOfOpenCases(), INT_MAX);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Storage::kPointsKey), INT_MAX);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("VARUD__cases"), INT_MAX);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Absent"), 1);
}
