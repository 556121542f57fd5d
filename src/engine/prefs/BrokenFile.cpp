/*
 * Finds, names and renames a SQLite database together with its journal files. BrokenFileName picks
 * a name that neither a file nor a journal uses yet, and MoveDatabaseAside can then rename the
 * whole set to it. Existence is tested on the directory entry itself, without following links, so
 * a dangling symbolic link counts as existing.
 */
#include "engine/prefs/BrokenFile.h"

#include <ctime>

namespace engine {
namespace {

constexpr const char* kJournalSuffixes[] = {"-wal", "-journal", "-shm"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

} // namespace

bool DatabaseFilesExist(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return true;
    for (const char* suffix : kJournalSuffixes)
        if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(file, suffix), ec)))
            return true;
    return false;
}

std::filesystem::path BrokenFileName(const std::filesystem::path& file,
                                     std::chrono::system_clock::time_point now) {
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string base = file.string() + ".broken-" + stamp;
    std::filesystem::path candidate = base;
    // If both the plain stamped name and the "-2" one are taken, the loop ends with "-3". A
    // leftover journal alone is enough to make a name taken.
    for (int n = 2; DatabaseFilesExist(candidate); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

bool MoveDatabaseAside(const std::filesystem::path& file, const std::filesystem::path& target,
                       std::string& error) {
    std::error_code ec;
    // The main file goes first: once it is gone, nothing can open the journals against the wrong database.
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        std::filesystem::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
    }
    for (const char* suffix : kJournalSuffixes) {
        std::filesystem::path from = WithSuffix(file, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        std::filesystem::rename(from, WithSuffix(target, suffix), ec);
        // A failure here leaves the main file, and any journal renamed before this one, at the
        // target; nothing is moved back.
        if (ec) {
            error = "moved the file but not its journal " + from.filename().string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

} // namespace engine
