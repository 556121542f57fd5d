/*
 * Renames a file and its numbered predecessors one step up, ignoring errors such as a missing
 * piece.
 */
#include "engine/core/FileRotation.h"

#include <string>
#include <system_error>

namespace engine {
namespace {
std::filesystem::path Numbered(const std::filesystem::path& file, int n) {
    return std::filesystem::path(file.string() + "." + std::to_string(n));
}
} // namespace

void RotateNumbered(const std::filesystem::path& file, int kept) {
    std::error_code ec;
    std::filesystem::remove(Numbered(file, kept), ec);
    // Oldest first, so each target name is already free: with kept = 3, .2 becomes .3, then .1
    // becomes .2.
    for (int n = kept - 1; n >= 1; --n)
        std::filesystem::rename(Numbered(file, n), Numbered(file, n + 1), ec);
    std::filesystem::rename(file, Numbered(file, 1), ec);
}

} // namespace engine
