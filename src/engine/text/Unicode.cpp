/*
 * Checks, folds, trims and counts UTF-8 text with utf8proc. Fold, Trim and Length first scan the
 * whole input with IsValid and return early on malformed bytes, so their later steps need no error
 * handling. The loops walk the text by the byte length that Decode reports for each code point. No
 * state is kept between calls.
 */
#include "engine/text/Unicode.h"

#include <cstdlib>
#include <utf8proc.h>

namespace engine::unicode {
namespace {

// Decodes the code point at `i`; -1 when the bytes there are not UTF-8.
utf8proc_int32_t Decode(std::string_view text, std::size_t i, std::size_t& length) {
    utf8proc_int32_t c = -1;
    auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + i),
                              static_cast<utf8proc_ssize_t>(text.size() - i), &c);
    // A failed decode still reports one byte, so a loop stepping by this length cannot stall.
    length = n > 0 ? static_cast<std::size_t>(n) : 1;
    return n > 0 ? c : -1;
}

bool Blank(utf8proc_int32_t c) {
    // These are format characters, not separators, so the category test below would miss them.
    switch (c) {
    case 0x200B: // zero-width space
    case 0x2060: // word joiner
    case 0xFEFF: // byte-order mark, zero-width no-break space
    case 0x180E: // Mongolian vowel separator
        return true;
    default:
        break;
    }
    // Tabs, line breaks and U+0085 are in the control category, so they are listed by hand too.
    if (c == 0x09 || c == 0x0A || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x85) return true;
    auto category = utf8proc_category(c);
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
           category == UTF8PROC_CATEGORY_ZP;
}

} // namespace

bool IsValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 0;
        if (Decode(text, i, n) < 0) return false;
        i += n;
    }
    return true;
}

std::optional<std::string> Fold(std::string_view text) {
    if (!IsValid(text)) return std::nullopt;
    // An empty view may carry a null data pointer, so it never reaches utf8proc.
    if (text.empty()) return std::string();
    utf8proc_uint8_t* folded = nullptr;
    auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPAT | UTF8PROC_COMPOSE |
                                                  UTF8PROC_CASEFOLD | UTF8PROC_IGNORE);
    auto n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                          static_cast<utf8proc_ssize_t>(text.size()), &folded, options);
    if (n < 0) return std::nullopt;
    std::string out(reinterpret_cast<const char*>(folded), static_cast<std::size_t>(n));
    // utf8proc allocates the result with malloc; it is released once its n bytes are copied into
    // out.
    std::free(folded);
    return out;
}

std::string Trim(std::string_view text) {
    if (!IsValid(text)) return std::string(text);
    std::size_t begin = 0, end = 0;
    bool seen = false;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 0;
        utf8proc_int32_t c = Decode(text, i, n);
        // Only non-blank code points move end, so inner blanks survive: " a b " gives begin 1, end
        // 4 and "a b".
        if (!Blank(c)) {
            if (!seen) begin = i;
            seen = true;
            end = i + n;
        }
        i += n;
    }
    return seen ? std::string(text.substr(begin, end - begin)) : std::string();
}

std::size_t Length(std::string_view text) {
    if (!IsValid(text)) return text.size();
    std::size_t count = 0;
    // Counts once per decoded sequence, so a two-byte "é" adds 1, while "e" plus a combining
    // accent adds 2.
    for (std::size_t i = 0; i < text.size(); ++count) {
        std::size_t n = 0;
        Decode(text, i, n);
        i += n;
    }
    return count;
}

} // namespace engine::unicode
