/*
 * Gives preference tests a scratch folder, whole-file byte access, a recorder of log lines and a
 * way to make a folder refuse writes. The helper objects do their work in the constructor and undo
 * it in the destructor, so scope sets how long each effect lasts. A ReadOnlyFolder placed on a
 * TempFolder should be declared after it, so that access is back before the folder is removed.
 */
#pragma once
#include "engine/core/Debug.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <linux/capability.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace prefs_test {

// A fresh, empty folder for one test, removed afterwards.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "iv-prefs-XXXXXX").string();
        // mkdtemp replaces the six X characters inside pattern itself, so pattern holds the real
        // name afterwards. If it fails, path_ is empty.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        // A test may have taken write permission from the folder, and remove_all could not empty
        // it then. The error_code overloads keep this destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path prefsFile() const { return path_ / "prefs.sqlite"; }

  private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every line the game logs while it lives.
class LogCapture {
  public:
    LogCapture() {
        // The callback holds this object's address, so it has to be unregistered by id_ before
        // lines is destroyed.
        id_ = engine::Debug::AddListener(
            [this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::Debug::RemoveListener(id_); }
    bool Contains(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

  private:
    int id_ = 0;
};

// Makes a folder read-only for this thread, even when the tests run as root: the permission bits are
// cleared and the capabilities that bypass them are dropped from the effective set until destruction.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::group_read);
        // Read and execute still allow listing and opening entries, while creating, renaming or
        // deleting them needs the missing write bit.
        std::filesystem::permissions(folder_,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        // The zeroed pid in header_ means the calling thread. On failure restore_ stays false, and
        // the destructor resets only the permission bits.
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        constexpr unsigned bypass =
            (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
        // These capabilities are numbers 1, 2 and 3, so the mask is 2 + 4 + 8 = 14 and lies wholly
        // in the first 32-bit word. The permitted set is untouched, which lets the destructor
        // raise them again.
        lowered[0].effective &= ~bypass;
        restore_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~ReadOnlyFolder() {
        if (restore_) syscall(SYS_capset, &header_, saved_);
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_write);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // True when this thread really cannot write there, which the tests check before relying on it.
    bool Effective() const {
        const std::string probe = (folder_ / ".probe").string();
        int fd = open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
        if (fd < 0) return true;
        close(fd);
        unlink(probe.c_str());
        return false;
    }

  private:
    std::filesystem::path folder_;
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool restore_ = false;
};

} // namespace prefs_test
