/*
 * Handles whole files through raw POSIX descriptors, which give control over links, flushing and
 * renaming that standard streams do not. A write runs in a fixed order: temporary file, write
 * loop, fsync, close, rename, then fsync of the folder; a failure between creating the temporary
 * and renaming it deletes it again. A read checks the descriptor it has opened, not the path, so
 * the file that was checked is the one that is read. The nesting check works on text alone.
 */
#include "engine/core/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Reads errno, so call it before any other system call can change it.
std::string Reason(const char* what, const std::filesystem::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

// Opens the temporary file; one left behind as a symbolic link is removed (the link, not its target) first.
int OpenTemporary(const std::filesystem::path& temporary) {
    // O_NOFOLLOW makes the open fail with ELOOP on a link, which the retry below relies on;
    // O_TRUNC empties a temporary left by an interrupted run.
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temporary.c_str(), flags, 0644);
    if (fd < 0 && errno == ELOOP && ::unlink(temporary.c_str()) == 0)
        fd = ::open(temporary.c_str(), flags, 0644);
    return fd;
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    int fd = OpenTemporary(temporary);
    if (fd < 0) {
        error = Reason("cannot create", temporary);
        return false;
    }
    bool ok = true;
    // write may take only part of the bytes, so the loop continues from `at` until all are out.
    // Empty input skips it and yields an empty file.
    for (std::size_t at = 0; ok && at < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so one is supplied for the message.
            if (n == 0) errno = ENOSPC;
            error = Reason("cannot write", temporary);
            ok = false;
            break;
        }
        at += static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) {
        error = Reason("cannot flush", temporary);
        ok = false;
    }
    // The descriptor is closed even after a failure, but `&& ok` keeps the first error's message.
    if (::close(fd) != 0 && ok) {
        error = Reason("cannot close", temporary);
        ok = false;
    }
    if (ok) {
        // A symbolic link in the target's place is replaced, never written through.
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            error = Reason("cannot rename over", target);
            ok = false;
        }
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // The target is already replaced here, so a folder that cannot be opened or synced does not
    // turn the result into a failure.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool ReadFileCapped(const std::filesystem::path& file, std::size_t cap, std::string& out,
                    std::string& error) {
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang before fstat could
    // reject it.
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error =
            errno == ELOOP ? "it is a symbolic link" : std::string("cannot open it: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > cap) {
        ::close(fd);
        error = "it is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(cap) +
                " this file may have";
        return false;
    }
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t at = 0;
    while (true) {
        if (at == bytes.size()) {
            // A file that grows while it is read is read up to the cap.
            if (bytes.size() >= cap) break;
            // Room beyond the reported size lets read return 0 at the real end. With a large cap,
            // a 100-byte file fills its buffer, grows it to 4196, reads 0 and is cut back to 100.
            bytes.resize(std::min(cap, bytes.size() + 4096));
        }
        ssize_t n = ::read(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("cannot read it: ") + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        at += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(at);
    out = std::move(bytes);
    return true;
}

bool JsonNestingAtMost(std::string_view text, int depth) {
    int level = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With depth 2, "[[1]]" passes and "[[[" fails at its third bracket.
            if (++level > depth) return false;
        } else if (c == ']' || c == '}') {
            --level;
        }
    }
    return true;
}

int OpenForAppend(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
}

} // namespace engine
