#pragma once
#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

// The name a broken file is kept under: "<file>.broken-<YYYYmmdd-HHMMSS>" in UTC, with "-2", "-3", ... added
// when a file of that name (or one of its journal files) already exists.
std::filesystem::path BrokenFileName(const std::filesystem::path& file,
                                     std::chrono::system_clock::time_point now);

// Renames the file and its SQLite journal files ("-wal", "-journal", "-shm") to `target`, keeping the
// journal suffixes so the moved set still opens as one database. False with the reason when a rename fails.
bool MoveDatabaseAside(const std::filesystem::path& file, const std::filesystem::path& target,
                       std::string& error);

// True when the database or any of its journal files exists.
bool DatabaseFilesExist(const std::filesystem::path& file);

} // namespace engine
