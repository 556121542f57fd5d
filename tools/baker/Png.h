#pragma once
// PNG encoding of baked pictures; the same picture always gives the same bytes.
#include "Image.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace baker {

std::vector<uint8_t> EncodePng(const Image& img);
// Writes the bytes, creating folders; false (with `error` set) when the file cannot be written.
bool WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes, std::string& error);

} // namespace baker
