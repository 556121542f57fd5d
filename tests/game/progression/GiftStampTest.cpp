#include "game/progression/GiftStamp.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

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

// Berlin's rules as a POSIX zone, so the test needs no time-zone database: summer time from the last Sunday
// of March at 02:00 to the last Sunday of October at 03:00.
class GiftStampZoneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        if (tz) saved_ = tz;
        hadTz_ = tz != nullptr;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
        if (hadTz_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        engine::PlayerPrefs::DeleteKey(GiftStamp::kKey);
        engine::PlayerPrefs::DeleteKey(GiftStamp::kOffsetKey);
    }
    std::string saved_;
    bool hadTz_ = false;
};

TEST_F(GiftStampZoneTest, TheRepeatedAutumnHourReadsAsTheMomentItWasWrittenOrTheEarlierOne) {
    struct Case {
        const char* written; // UTC
        std::optional<int> offset;
        const char* reads; // UTC
    };
    const Case cases[] = {
        {"2026-10-25T00:30:00", 7200, "2026-10-25T00:30:00"},         // 02:30 summer time, the first one
        {"2026-10-25T01:30:00", 3600, "2026-10-25T01:30:00"},         // 02:30 standard time, the second one
        {"2026-10-25T01:30:00", std::nullopt, "2026-10-25T00:30:00"}, // no offset kept: the earlier
        {"2026-10-25T01:30:00", 5 * 3600, "2026-10-25T00:30:00"},     // an offset the zone never had
        {"2026-03-29T00:30:00", std::nullopt, "2026-03-29T00:30:00"}, // 01:30 before the spring change
        {"2026-03-29T01:30:00", 7200, "2026-03-29T01:30:00"},         // 03:30 after it
        {"2026-07-01T10:00:00", std::nullopt, "2026-07-01T10:00:00"},
    };
    for (const Case& c : cases) {
        GiftStamp::TimePoint at = At(c.written);
        std::string text = GiftStamp::Format(at);
        auto back = GiftStamp::Parse(text, c.offset);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(engine::Clock::FormatIso(*back), c.reads) << text << " offset " << c.offset.value_or(-1);
    }
}

TEST_F(GiftStampZoneTest, AStoredStampKeepsItsOffsetSoTheGiftComesADayLaterInRealTime) {
    GiftStamp::TimePoint second = At("2026-10-25T01:30:00"); // 02:30 for the second time that night
    GiftStamp::Store(second);
    EXPECT_EQ(engine::PlayerPrefs::GetString(GiftStamp::kKey), "2026-10-25 02:30:00")
        << "the text stays as it was";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GiftStamp::kOffsetKey), 3600);
    auto stamp = GiftStamp::Load();
    ASSERT_TRUE(stamp.has_value());
    EXPECT_EQ(*stamp, second);
    EXPECT_FALSE(GiftStamp::Due(*stamp, second + 24h - 1s));
    EXPECT_TRUE(GiftStamp::Due(*stamp, second + 24h));
    // A stamp an older game wrote, without its offset, is never due later than a day.
    engine::PlayerPrefs::DeleteKey(GiftStamp::kOffsetKey);
    stamp = GiftStamp::Load();
    ASSERT_TRUE(stamp.has_value());
    EXPECT_TRUE(GiftStamp::Due(*stamp, second + 23h));
}

} // namespace
