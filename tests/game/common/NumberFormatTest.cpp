/*
 * Checks how floats become text, in the default form and by pattern, and how the locale changes
 * the decimal separator. The chosen locale is shared by the whole process, so the fixture sets a
 * fixed one before each test and the separator test switches it only for itself. Both forms work
 * from at most seven significant digits, which explains most of the expected values.
 */
#include "game/common/NumberFormat.h"

#include "support/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

class NumberFormatTest : public ::testing::Test {
  protected:
    // Without a fixed locale the expected points would become commas on some machines.
    void SetUp() override { NumberFormat::UseLocale("C"); }
    void TearDown() override { NumberFormat::UseLocale(""); }
};

struct TextCase {
    float value;
    const char* text;
};

TEST_F(NumberFormatTest, DefaultTextIsTheShortestOfAtMostSevenDigitsThatReadsBack) {
    // Seven digits hide the float error: 0.1f + 0.2f is about 0.30000001 and shows as 0.3. Very
    // small and very large values switch to an exponent of at least two digits: 0.0001 is still
    // written out while 0.00001 is 1E-05. Negative zero loses its sign.
    const TextCase cases[] = {
        {0.1f + 0.2f, "0.3"},
        {12.5f, "12.5"},      // 10 with a sticker of 2.5
        {16.0f, "16"},        // 10 with stickers 1.5 + 1.5 and a charm of 3
        {10.0f + 5.0f, "15"}, // the sell-all total of two skins
        {15.0f + 15.0f * -0.2f, "12"},
        {2000.0f, "2000"},
        {1234.567f, "1234.567"},
        {0.83f, "0.83"},
        {-3.5f, "-3.5"},
        {-1.0f, "-1"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {123456792.0f, "123456800"}, // 9 digits would be needed to read back; 7 are shown
        {1e15f, "1E+15"},
        {3.4028235e38f, "3.402823E+38"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(NumberFormat::ToText(c.value), c.text) << "value " << c.value;
}

struct PatternCase {
    float value;
    const char* pattern;
    const char* text;
};

TEST_F(NumberFormatTest, PatternsRoundHalfAwayFromZeroAfterSevenDigits) {
    // Rounding takes two steps, first to seven digits and then to the pattern's decimals, with
    // halves going away from zero. So 1.15f, really 1.14999998, becomes 1.150000 and then 1.2. A
    // "#" place drops a zero that carries nothing, so 0.5 is ".5" and 0 is empty text, while a "0"
    // place always shows its digit.
    const PatternCase cases[] = {
        {(10.0f + 2.5f) * 1.2f, "#.#", "15"}, // the sell panel's market price
        {0.5f, "#.#", ".5"},
        {0.0f, "#.#", ""},
        {0.04f, "#.#", ""},
        {0.05f, "#.#", ".1"},
        {2.25f, "#.#", "2.3"},
        {1.15f, "#.#", "1.2"}, // 1.14999998 is 1.150000 at seven digits
        {19.96f, "#.#", "20"},
        {-2.25f, "#.#", "-2.3"},
        {-0.04f, "#.#", ""}, // rounds to nothing: no lone minus sign
        {1234.567f, "#.##", "1234.57"},
        {0.5f, "#.##", ".5"},
        {0.004f, "#.##", ""},
        {0.005f, "#.##", ".01"},
        {99.999f, "#.##", "100"},
        {2000.0f, "#.##", "2000"},
        {0.0f, "0.00", "0.00"},
        {0.5f, "0.00", "0.50"},
        {12.0f, "0.00", "12.00"},
        {1234.567f, "0.00", "1234.57"},
        {-0.001f, "0.00", "0.00"},
        {123456792.0f, "#.##", "123456800"},
        {7.5f, "#", "8"},
        {std::numeric_limits<float>::quiet_NaN(), "#.#", "NaN"},
    };
    for (const PatternCase& c : cases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.pattern), c.text) << c.value << " as " << c.pattern;
}

TEST_F(NumberFormatTest, AnUnknownPatternIsLoggedAndTheDefaultTextShown) {
    // Has to exist before the call below, or the message would not be caught.
    LogCapture log;
    EXPECT_EQ(NumberFormat::Format(1234.5f, "#,##0.00"), "1234.5");
    EXPECT_EQ(log.Count("#,##0.00"), 1);
}

struct LocaleCase {
    const char* locale;
    const char* separator;
};

TEST_F(NumberFormatTest, TheLocaleChoosesTheDecimalSeparatorEverywhere) {
    // The region can overrule the language: German takes a comma in Germany but a point in
    // Switzerland. An encoding or an @ suffix changes nothing, a hyphen works like an underscore,
    // and an unknown locale falls back to the point.
    const LocaleCase cases[] = {
        {"ru_RU.UTF-8", ","}, {"uk_UA", ","}, {"de_DE@euro", ","}, {"pt-BR", ","},
        {"en_US.UTF-8", "."}, {"en_GB", "."}, {"de_CH", "."},      {"es_MX", "."},
        {"C.UTF-8", "."},     {"POSIX", "."}, {"", "."},           {"xx_YY", "."},
    };
    for (const LocaleCase& c : cases)
        EXPECT_EQ(NumberFormat::SeparatorOf(c.locale), c.separator) << c.locale;

    NumberFormat::UseLocale("ru_RU");
    EXPECT_EQ(NumberFormat::DecimalSeparator(), ",");
    EXPECT_EQ(NumberFormat::ToText(0.1f + 0.2f), "0,3");
    // A number without a decimal part has no separator to change, as here and with 2000 below.
    EXPECT_EQ(NumberFormat::ToText(1e-5f), "1E-05");
    EXPECT_EQ(NumberFormat::ToText(1.5e20f), "1,5E+20");
    EXPECT_EQ(NumberFormat::Format(0.5f, "#.##"), ",5");
    EXPECT_EQ(NumberFormat::Format(1234.567f, "0.00"), "1234,57");
    EXPECT_EQ(NumberFormat::Format(2000.0f, "#.##"), "2000");
}

} // namespace
