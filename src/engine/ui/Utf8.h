#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 helpers for text entry: counts and offsets are in code points.
namespace engine::utf8 {

// Number of code points (each invalid byte counts as one).
int Count(std::string_view text);
// Byte offset of the code point with this index (the end when past it).
std::size_t ByteOffset(std::string_view text, int index);
// The text with invalid sequences removed; dropped counts the bytes left out.
std::string Sanitize(std::string_view text, int* dropped = nullptr);
// The first count code points.
std::string Prefix(std::string_view text, int count);

} // namespace engine::utf8
