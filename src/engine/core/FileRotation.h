#pragma once

#include <filesystem>

namespace engine {

// Shifts "file" to "file.1", "file.1" to "file.2" and so on, dropping "file.<kept>", so a file that only
// ever grows stays within kept + 1 pieces; errors leave the files as they are.
void RotateNumbered(const std::filesystem::path& file, int kept);

} // namespace engine
