/*
 * Steps through UTF-8 text one sequence at a time, with ValidLength judging the bytes. Count,
 * ByteOffset and Prefix take an invalid byte as a step of one, so their indices agree, while
 * Sanitize leaves it out.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {
namespace {
// Length of the valid sequence at i, or 0 when the bytes there are not valid UTF-8.
std::size_t ValidLength(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    // Keeps the payload bits of the lead byte: for 0xE2 the length is 3, the mask 0xFF >> 4 is
    // 0x0F, and 2 remains.
    unsigned cp = c & (0xFF >> (len + 1));
    for (std::size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (byte(i + k) & 0x3F);
    }
    static constexpr unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past U+10FFFF; C0 80 decodes to 0, below the
    // two-byte minimum of 0x80.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}
std::size_t StepLength(std::string_view s, std::size_t i) {
    std::size_t n = ValidLength(s, i);
    // Never 0, so the callers' loops always advance.
    return n ? n : 1;
}
} // namespace

int Count(std::string_view text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); i += StepLength(text, i))
        ++n;
    return n;
}

std::size_t ByteOffset(std::string_view text, int index) {
    std::size_t i = 0;
    for (int k = 0; k < index && i < text.size(); ++k)
        i += StepLength(text, i);
    return i;
}

std::string Sanitize(std::string_view text, int* dropped) {
    std::string out;
    out.reserve(text.size());
    int bad = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = ValidLength(text, i);
        if (n == 0) {
            ++bad;
            ++i;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    if (dropped) *dropped = bad;
    return out;
}

std::string Prefix(std::string_view text, int count) {
    return std::string(text.substr(0, ByteOffset(text, count)));
}

} // namespace engine::utf8
