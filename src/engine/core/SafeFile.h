#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to "<target>.tmp", checks every write, the flush to the disk and the close, and only then
// renames it over the target, so the target is always either the old file or the whole new one. Neither
// name is followed when it is a symbolic link. False with the reason; the target is then untouched.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error);

// Reads a whole file that must be a regular file (not a folder, a device or a symbolic link) of at most
// `cap` bytes. False with a reason a log line can carry; `out` is then untouched.
bool ReadFileCapped(const std::filesystem::path& file, std::size_t cap, std::string& out, std::string& error);

// Whether a JSON text nests arrays and objects at most `depth` deep (strings are skipped), so a reader can
// refuse a document that would take its parser or printer to the end of the stack.
bool JsonNestingAtMost(std::string_view text, int depth);

// Opens a file of the data folder for appending, refusing a symbolic link in its place; -1 with errno set.
int OpenForAppend(const std::filesystem::path& file);

} // namespace engine
