/*
 * Turns floats into display text by reducing them to decimal digits plus a power of ten, then
 * laying those digits out around the locale's separator. ToText takes the shortest digit string
 * that reads back equal, while Format starts from seven digits and rounds them again to the places
 * its pattern keeps. Both handle NaN and the infinities before any digits are extracted. The
 * separator is one shared string, filled from the system locale on first use and replaced by
 * UseLocale, so texts built earlier keep the old one.
 */
#include "game/common/NumberFormat.h"

#include "engine/core/Debug.h"
#include "platform/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

namespace {

// A finite, non-zero value as significant digits and the power of ten of the first one: 1234.5 is
// {"12345", 3}.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Prints in scientific form and takes the text apart: 1234.5 at three digits prints as "1.23e+03"
// and becomes {"123", 3}. The magnitude must be finite and above zero, and significant at least 1.
Decimal Digits(float magnitude, int significant) {
    std::array<char, 48> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                   std::chars_format::scientific, significant - 1);
    (void)ec;
    std::string_view text(buf.data(), static_cast<std::size_t>(end - buf.data()));
    std::size_t e = text.find('e');
    Decimal d;
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    // from_chars accepts a leading minus but no plus, so the plus is stepped over: "e+03" is read
    // from "03", "e-05" from "-05".
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    d.exponent);
    return d;
}

// The fewest digits, up to seven, that read back as the same float.
Decimal Shortest(float magnitude) {
    // Tries one to six digits and stops at the first that survives the round trip; seven is the
    // cap and is returned without that test.
    for (int p = 1; p < 7; ++p) {
        Decimal d = Digits(magnitude, p);
        // The digits are written as a whole number, so the exponent drops by p - 1: {"12345", 3}
        // becomes "12345e-1", which is 1234.5.
        std::string text = d.digits + "e" + std::to_string(d.exponent - p + 1);
        float back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        if (back == magnitude) return d;
    }
    return Digits(magnitude, 7);
}

// The exponent belongs to the first digit, so cutting zeros at the end leaves the value alone:
// {"100", 2} and {"1", 2} are both 100. One digit always stays.
void TrimTrailingZeros(std::string& digits) {
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
}

std::string NonFinite(float value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string& Separator() {
    // Initialised on the first call; the reference returned lets UseLocale overwrite it in place.
    static std::string separator =
        NumberFormat::SeparatorOf(platform::SystemLocale(platform::LocaleCategory::Numeric));
    return separator;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters because std::tolower is undefined for negative char values other than EOF.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Languages whose numbers use a decimal comma, for systems that do not have the locale installed.
constexpr std::array<std::string_view, 46> kCommaLanguages = {
    "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi", "fo", "fr",
    "gl", "hr", "hu", "hy", "id", "is", "it", "ka", "kk", "ky", "lt", "lv", "mk", "mn", "nb", "nl",
    "nn", "no", "pl", "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "vi"};
// Countries that write a decimal point although their language usually takes a comma.
constexpr std::array<std::string_view, 10> kPointLocales = {"de_ch", "de_li", "it_ch", "fr_ch", "es_mx",
                                                            "es_us", "es_pr", "es_do", "es_gt", "es_pa"};

} // namespace

std::string NumberFormat::ToText(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Negative zero also compares equal to 0, so it loses its sign here.
    if (value == 0) return "0";
    const std::string& sep = DecimalSeparator();
    Decimal d = Shortest(std::fabs(value));
    TrimTrailingZeros(d.digits);
    std::string out = value < 0 ? "-" : "";
    // Exponents from -4 to 14 are written plainly: 0.0001 stays "0.0001", while 0.00001 becomes
    // "1E-05".
    if (d.exponent >= 15 || d.exponent < -4) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += sep + d.digits.substr(1);
        int e = std::abs(d.exponent);
        out += d.exponent < 0 ? "E-" : "E+";
        if (e < 10) out += '0';
        out += std::to_string(e);
        return out;
    }
    // 0.05 is {"5", -2}, so one zero goes between the separator and the digits.
    if (d.exponent < 0)
        return out + "0" + sep + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    auto integerDigits = static_cast<std::size_t>(d.exponent + 1);
    // With exponent 3 there are four integer digits: "12" is padded to "1200", while "12345" goes
    // on to be split into "1234" and "5".
    if (d.digits.size() <= integerDigits)
        return out + d.digits + std::string(integerDigits - d.digits.size(), '0');
    return out + d.digits.substr(0, integerDigits) + sep + d.digits.substr(integerDigits);
}

std::string NumberFormat::Format(float value, std::string_view pattern) {
    std::size_t point = pattern.find('.');
    std::string_view integerPart = pattern.substr(0, point);
    std::string_view fractionPart =
        point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    bool valid = std::all_of(pattern.begin(), pattern.end(),
                             [](char c) { return c == '#' || c == '0' || c == '.'; }) &&
                 fractionPart.find('.') == std::string_view::npos;
    if (!valid) {
        engine::Debug::LogError(
            "The number pattern \"" + std::string(pattern) +
            "\" is not made of '#', '0' and one '.'; the number is shown in its default form");
        return ToText(value);
    }
    if (!std::isfinite(value)) return NonFinite(value);

    // Every place from the leftmost '0' to the point is mandatory, so "#00" needs two integer
    // digits. In the fraction the rightmost '0' decides: ".0#" needs one decimal and allows two.
    std::size_t firstZero = integerPart.find('0');
    int minInteger =
        firstZero == std::string_view::npos ? 0 : static_cast<int>(integerPart.size() - firstZero);
    int maxDecimals = static_cast<int>(fractionPart.size());
    std::size_t lastZero = fractionPart.rfind('0');
    int minDecimals = lastZero == std::string_view::npos ? 0 : static_cast<int>(lastZero) + 1;

    // Digits of the value at the places the pattern keeps: integerDigits before the point, maxDecimals after.
    std::string integerDigits, fractionDigits(static_cast<std::size_t>(maxDecimals), '0');
    if (value != 0) {
        Decimal d = Digits(std::fabs(value), 7);
        // For 12.345 with two decimals the digits are "1234500" and the exponent is 1, so kept is
        // 4; the digit at index 4 is '5', and "1234" rounds up to "1235", giving 12.35.
        int kept = d.exponent + 1 + maxDecimals; // digits of d at places 10^-maxDecimals and above
        if (kept < 0) {
            // The first digit lies more than one place below the last decimal, so it cannot round
            // up: 0.0004 with two decimals gives kept -1.
            d.digits.clear();
        } else if (kept < static_cast<int>(d.digits.size())) {
            bool up = d.digits[static_cast<std::size_t>(kept)] >= '5';
            d.digits.resize(static_cast<std::size_t>(kept));
            int i = kept - 1;
            for (; up && i >= 0; --i) {
                if (d.digits[static_cast<std::size_t>(i)] == '9') {
                    d.digits[static_cast<std::size_t>(i)] = '0';
                } else {
                    ++d.digits[static_cast<std::size_t>(i)];
                    up = false;
                }
            }
            // The carry ran past the first digit: 9.99 with one decimal goes from "99" to "00" and
            // then "100" with exponent 1, which is 10.0. With kept 0 there are no digits left, and
            // the inserted '1' is the whole result: 0.005 with two decimals becomes 0.01.
            if (up) {
                d.digits.insert(d.digits.begin(), '1');
                ++d.exponent;
            }
        }
        // Place every kept digit by its power of ten.
        for (std::size_t k = 0; k < d.digits.size(); ++k) {
            int place = d.exponent - static_cast<int>(k);
            if (place >= 0) {
                // Places descend, so the first digit fixes the integer length; places beyond the
                // seven digits stay '0', and 12345678 shows as 12345680.
                if (integerDigits.empty()) integerDigits.assign(static_cast<std::size_t>(place + 1), '0');
                integerDigits[integerDigits.size() - 1 - static_cast<std::size_t>(place)] = d.digits[k];
            } else if (-place <= maxDecimals) {
                fractionDigits[static_cast<std::size_t>(-place - 1)] = d.digits[k];
            }
        }
    }
    std::size_t nonZero = integerDigits.find_first_not_of('0');
    integerDigits = nonZero == std::string::npos ? "" : integerDigits.substr(nonZero);
    // Must be worked out before the padding below, which would make integerDigits non-empty for a
    // zero. It is what turns -0.001 under "0.00" into "0.00" without a minus.
    bool isZero = integerDigits.empty() && fractionDigits.find_first_not_of('0') == std::string::npos;
    if (static_cast<int>(integerDigits.size()) < minInteger)
        integerDigits.insert(0, static_cast<std::size_t>(minInteger) - integerDigits.size(), '0');
    // Only optional decimals go: 1.5 stays "1.50" under "0.00" but is "1.5" under "#.##". A zero
    // under "#.##" loses everything and gives an empty text.
    while (static_cast<int>(fractionDigits.size()) > minDecimals && fractionDigits.back() == '0')
        fractionDigits.pop_back();

    std::string out = value < 0 && !isZero ? "-" : "";
    out += integerDigits;
    if (!fractionDigits.empty()) out += DecimalSeparator() + fractionDigits;
    return out;
}

const std::string& NumberFormat::DecimalSeparator() {
    return Separator();
}

void NumberFormat::UseLocale(std::string_view localeName) {
    Separator() = SeparatorOf(localeName.empty() ? platform::SystemLocale(platform::LocaleCategory::Numeric)
                                                 : std::string(localeName));
}

std::string NumberFormat::SeparatorOf(std::string_view localeName) {
    std::string name(localeName);
    if (name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0) return ".";
    // newlocale returns null for a locale the system lacks, and the name tables below decide then.
    // The radix is copied into a string before freelocale, since the pointer may refer to the
    // locale's own data.
    if (locale_t loc = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(nullptr))) {
        std::string radix = nl_langinfo_l(RADIXCHAR, loc);
        freelocale(loc);
        // Any other radix character also falls through to the tables, which keeps the result to
        // "," or ".".
        if (radix == "," || radix == ".") return radix;
    }
    // Brings names to one form for the tables: "de_CH.UTF-8" becomes "de_ch" with language "de",
    // and "pt-BR" becomes "pt_br".
    std::string lower = Lower(name.substr(0, name.find_first_of(".@")));
    std::replace(lower.begin(), lower.end(), '-', '_');
    std::string language = lower.substr(0, lower.find('_'));
    // The country list has to come first: "de_ch" takes a point although "de" is among the comma
    // languages.
    if (std::find(kPointLocales.begin(), kPointLocales.end(), lower) != kPointLocales.end()) return ".";
    if (std::find(kCommaLanguages.begin(), kCommaLanguages.end(), language) != kCommaLanguages.end())
        return ",";
    return ".";
}
