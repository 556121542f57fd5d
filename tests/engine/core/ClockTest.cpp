/*
 * Feeds a table of texts to Clock::ParseIso and writes each accepted time back with FormatIso, so
 * a date that parses to the wrong moment is caught as well as one wrongly accepted. The table
 * shows the rules: a date alone means midnight, a trailing Z changes nothing, and years run from
 * 1900 to 2199.
 */
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;

TEST(ClockTest, ParsesOnlyRealDatesWrittenInFull) {
    struct Case {
        const char* text;
        const char* parsed; // written back, or nullptr when the text must be refused
    } cases[] = {
        {"2026-12-23T10:00:00", "2026-12-23T10:00:00"},
        {"2026-12-23T10:00:00Z", "2026-12-23T10:00:00"},
        {"2026-12-23", "2026-12-23T00:00:00"},
        {"2028-02-29T23:59:59", "2028-02-29T23:59:59"},
        {"1970-01-01T00:00:00", "1970-01-01T00:00:00"},
        {"1900-01-01T00:00:00", "1900-01-01T00:00:00"},
        {"2199-12-31T23:59:59", "2199-12-31T23:59:59"},
        {"1899-12-31T23:59:59", nullptr}, // outside the years the clock works in
        {"2200-01-01", nullptr},
        {"9999-12-31", nullptr},
        {"2026-02-29T10:00:00", nullptr}, // not a leap year
        {"2026-04-31", nullptr},
        {"2026-13-01", nullptr},
        {"2026-12-23T24:00:00", nullptr},
        {"2026-12-23T10:60:00", nullptr},
        {"2026-12-23T10:00:60", nullptr},
        {"2026-12-23junk", nullptr},
        {"2026-12-23T10:00:00junk", nullptr},
        {"2026-12-23T10:00", nullptr},
        {"2026-1-5", nullptr},
        {" 2026-12-23", nullptr},
        {"+026-12-23", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        Clock::TimePoint at{};
        bool ok = Clock::ParseIso(c.text, at);
        EXPECT_EQ(ok, c.parsed != nullptr) << '"' << c.text << '"';
        // Both checks are needed: a text accepted by mistake has no expected string, and comparing
        // with a null pointer would crash.
        if (ok && c.parsed) {
            EXPECT_EQ(Clock::FormatIso(at), c.parsed) << c.text;
        }
    }
}
