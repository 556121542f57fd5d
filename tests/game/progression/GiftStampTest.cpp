/*
 * Checks the text form of a gift's time stamp and the one-day wait counted from it. Moments are
 * built from fixed ISO texts, so no result depends on the current time. Round trips and refusals
 * guard the stored format, while the wait cases hand the same two moments to Due and to Remaining,
 * which have to agree with each other.
 */
#include "game/progression/GiftStamp.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A text that does not parse is recorded as a failure without stopping the test, which then runs
// on with a default time.
GiftStamp::TimePoint At(const char* iso) {
    engine::Clock::TimePoint t;
    EXPECT_TRUE(engine::Clock::ParseIso(iso, t)) << iso;
    return t;
}

TEST(GiftStampTest, AStampReadsBackToTheSecond) {
    for (const char* iso : {"2026-12-23T10:00:00", "2027-02-28T23:59:59", "2028-02-29T00:00:01"}) {
        GiftStamp::TimePoint t = At(iso) + 400ms; // the fraction of a second is not kept
        auto back = GiftStamp::Parse(GiftStamp::Format(t));
        ASSERT_TRUE(back.has_value()) << GiftStamp::Format(t);
        EXPECT_EQ(*back, std::chrono::floor<std::chrono::seconds>(t)) << iso;
    }
}

TEST(GiftStampTest, TextsThatAreNoStampAreRefused) {
    for (const char* text :
         {"", "yesterday", "2026-12-23", "2026-12-23 10:00:00 extra", "2026-02-31 10:00:00",
          "2026-13-01 10:00:00", "2026-12-23 25:00:00", "99999-12-23 10:00:00"})
        EXPECT_FALSE(GiftStamp::Parse(text).has_value()) << '"' << text << '"';
}

TEST(GiftStampTest, TheGiftIsDueAWholeDayAfterTheStamp) {
    GiftStamp::TimePoint stamp = At("2026-12-23T10:00:00");
    struct Case {
        std::chrono::seconds after;
        bool due;
        const char* left;
    };
    // The time left is 24 hours minus the time passed, held at zero once the gift is due: 48h
    // gives 00:00:00, not a negative time. The hours field may exceed 24, as the last row shows
    // with 24 + 2 = 26.
    const Case cases[] = {
        {0s, false, "24:00:00"},
        {23h + 59min, false, "00:01:00"},
        {24h - 1s, false, "00:00:01"},
        {24h, true, "00:00:00"},
        {48h, true, "00:00:00"},
        {-2h, false, "26:00:00"}, // a stamp in the future: the clock moved back
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GiftStamp::Due(stamp, stamp + c.after), c.due) << c.after.count();
        EXPECT_EQ(GiftStamp::FormatRemaining(GiftStamp::Remaining(stamp, stamp + c.after)), c.left)
            << c.after.count();
    }
}

} // namespace
