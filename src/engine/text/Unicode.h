#pragma once
#include <optional>
#include <string>
#include <string_view>

// Unicode text rules the game compares typed text with: well-formedness, a case- and form-insensitive
// key, and trimming of every kind of space.
namespace engine::unicode {

// Whether the bytes are well-formed UTF-8.
bool IsValid(std::string_view text);
// The text in compatibility normal form with full case folding (NFKC_Casefold): "ΣΙΔΕΡΟ" and "σιδερο",
// full-width "ＦＵＬＬ" and "full", "Straße" and "STRASSE" give the same key. Nothing for invalid UTF-8.
std::optional<std::string> Fold(std::string_view text);
// The text without the white space and invisible format characters (zero-width space, byte-order mark, word
// joiner) at either end. Invalid UTF-8 is returned as it is.
std::string Trim(std::string_view text);
// The number of code points (the count of bytes for invalid UTF-8).
std::size_t Length(std::string_view text);

} // namespace engine::unicode
