#pragma once
#include <string>
#include <string_view>

// Every number the game shows goes through here, so that all screens write numbers the same way and with
// the decimal separator of the player's locale.
class NumberFormat {
  public:
    // The default text of a float: the shortest text of at most 7 significant digits that reads back to the
    // same single-precision value (0.1 + 0.2 shows as "0.3"), plain up to 15 integer digits, else written
    // with an exponent ("1E+15", "1E-05").
    static std::string ToText(float value);

    // A numeric pattern of digit placeholders around an optional point: '0' always writes a digit, '#'
    // writes one only when it is significant ("#.#", "#.##", "0.00"). The value is first taken to 7
    // significant digits and then rounded half away from zero to the pattern's decimals; a result that
    // rounds to zero carries no minus sign.
    static std::string Format(float value, std::string_view pattern);

    // The decimal separator of the current locale: "," or ".".
    static const std::string& DecimalSeparator();
    // Takes the separator from a locale name ("ru_RU.UTF-8", "en_US"); an empty name takes the system's
    // numeric locale (platform::SystemLocale).
    static void UseLocale(std::string_view localeName);
    // The separator a locale name uses, from the system's locale data when it is installed, else from the
    // language (and, for a few, the country) in the name.
    static std::string SeparatorOf(std::string_view localeName);
};
