#include "engine/prefs/ContentParts.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {
namespace {

const std::array<std::uint64_t, 256>& Gear() {
    static const std::array<std::uint64_t, 256> table = [] {
        std::array<std::uint64_t, 256> t{};
        std::uint64_t x = 0x49565046u; // fixed, so the same text is cut the same way in every run
        for (auto& v : t) {
            x += 0x9e3779b97f4a7c15ull;
            std::uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            v = z ^ (z >> 31);
        }
        return t;
    }();
    return table;
}

} // namespace

std::vector<std::size_t> ContentPartEnds(std::string_view text, std::size_t minimum, std::size_t maximum,
                                         int maskBits) {
    const auto& gear = Gear();
    // The top bits, which depend on the last 64 bytes (the low ones only on the last few, which repeat).
    const std::uint64_t mask = ((std::uint64_t{1} << maskBits) - 1) << (64 - maskBits);
    std::vector<std::size_t> ends;
    ends.reserve(text.size() / minimum + 1);
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t limit = std::min(text.size(), start + maximum);
        std::size_t at = std::min(limit, start + minimum);
        std::uint64_t h = 0;
        while (at < limit) {
            h = (h << 1) + gear[static_cast<unsigned char>(text[at++])];
            if ((h & mask) == 0) break;
        }
        ends.push_back(at);
        start = at;
    }
    return ends;
}

} // namespace engine
