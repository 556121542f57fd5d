#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// Where each part of a text ends when it is cut by its content: a part ends where a rolling hash of its last
// 64 bytes hits a pattern of `maskBits` bits, so an edit moves only the ends of the parts around it and every
// other part comes out as before. Parts are kept between `minimum` and `maximum` bytes long; the same text is
// cut the same way in every run.
std::vector<std::size_t> ContentPartEnds(std::string_view text, std::size_t minimum, std::size_t maximum,
                                         int maskBits);

} // namespace engine
