#include "game/storage/SaveBackups.h"

#include "engine/core/Debug.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Threads.h"
#include "engine/prefs/ContentParts.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsDatabase.h"
#include "game/storage/SaveTransfer.h"
#include "game/storage/Storage.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <pthread.h>
#include <set>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kRecentPrefix = "recent-";
constexpr std::string_view kDayPrefix = "day-";
constexpr const char* kPartsFolder = "parts";
// A whole save of 100,000 entries is about 20 MB; an index of one is well under 1 MB.
constexpr std::size_t kWholeCap = std::size_t{128} << 20;
constexpr std::size_t kIndexCap = std::size_t{16} << 20;
// Parts of a backup are about 12 KiB: small enough that a sale rewrites little, large enough that a save of
// 100,000 entries is a couple of thousand files.
constexpr std::size_t kPartMin = 4 * 1024;
constexpr std::size_t kPartMax = 64 * 1024;
constexpr int kPartMaskBits = 13;

bool Named(const fs::path& file, std::string_view prefix) {
    std::string name = file.filename().string();
    std::string_view ext = save_file::kExtension;
    return name.size() > prefix.size() + ext.size() && name.starts_with(prefix) && name.ends_with(ext);
}

std::string ReadStart(const fs::path& file, std::size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    std::string text(bytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(bytes));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

std::string ReadTail(const fs::path& file, std::size_t bytes) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return "";
    std::streamoff size = in.tellg();
    std::streamoff from = std::max<std::streamoff>(0, size - static_cast<std::streamoff>(bytes));
    in.seekg(from);
    std::string text(static_cast<std::size_t>(size - from), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

// The index of a backup kept in parts; false when the file is not one or does not check.
bool ReadIndexFile(const fs::path& file, save_file::Index& index, std::string& error) {
    std::string bytes;
    if (!engine::ReadFileCapped(file, kIndexCap, bytes, error)) return false;
    return save_file::ReadIndex(bytes, index, error);
}

// Puts the parts of an index together into the file they make up.
bool Assemble(const fs::path& parts, const save_file::Index& index, std::string& whole, std::string& error) {
    whole.clear();
    whole.reserve(index.wholeSize);
    std::string part;
    for (const save_file::PartRef& ref : index.parts) {
        std::string why;
        if (!engine::ReadFileCapped(parts / save_file::PartName(ref.hash), ref.size, part, why) ||
            part.size() != ref.size || save_file::Fnv1a(part) != ref.hash) {
            error = "its contents are damaged (the part " + save_file::PartName(ref.hash) +
                    (why.empty() ? " does not match its name" : " cannot be read: " + why) + ")";
            return false;
        }
        whole += part;
    }
    if (save_file::Fnv1a(whole) != index.wholeHash) {
        error = "its contents are damaged (its parts do not make up the file they were cut from)";
        return false;
    }
    return true;
}

void TheWriterBeforeFork();
void TheWriterAfterFork(bool child);

// The one writer thread: it copies the store, writes the copy and leaves its complaints for the main thread
// to log.
class Writer {
  public:
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_ && thread_->joinable()) thread_->join();
    }

    void Due() {
        {
            std::lock_guard lock(mutex_);
            due_ = true;
            if (engine::Threads::available()) {
                EnsureThread();
                wake_.notify_all();
                return;
            }
        }
        WriteHere(false);
    }

    // Without threads the caller's thread writes what is due: at once when asked, else once the interval
    // since the last backup has passed (a later save or the close writes one that had to wait).
    void WriteHere(bool now) {
        std::unique_lock lock(mutex_);
        if (due_ && (now || Clock::now() >= next_)) WriteDue(lock);
    }

    // Writes what is due with the lock let go meanwhile; `lock` holds mutex_ on the way in and out.
    void WriteDue(std::unique_lock<std::mutex>& lock) {
        due_ = false;
        busy_ = true;
        lock.unlock();
        bool copied = false;
        std::string complaint = Write(copied);
        lock.lock();
        // Only a backup taken starts the interval: a store without a save yet is not waited for.
        if (copied) next_ = Clock::now() + SaveBackups::kInterval;
        busy_ = false;
        if (!complaint.empty()) complaints_.push_back(std::move(complaint));
        idle_.notify_all();
    }

    void EnsureThread() {
        if (!thread_) {
            thread_ = std::make_unique<std::thread>([this] { Loop(); });
            static const bool forkSafe = [] {
                // A process forked while the writer runs gets a writer of its own; the fork waits for the
                // copy in hand to be written, so no lock is held by a thread the child does not have.
                pthread_atfork([] { TheWriterBeforeFork(); }, [] { TheWriterAfterFork(false); },
                               [] { TheWriterAfterFork(true); });
                return true;
            }();
            (void)forkSafe;
        }
    }

    void BeforeFork() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !busy_; });
        lock.release();
    }

    void AfterFork(bool child) {
        if (child && thread_) {
            (void)thread_.release(); // the parent's thread, which this process does not have
            busy_ = false;
            flushes_ = 0;
            // Their state still counts that thread as waiting; new ones, never destroyed, as a wait on the
            // old ones would never end.
            new (&wake_) std::condition_variable();
            new (&idle_) std::condition_variable();
        }
        mutex_.unlock();
    }

    // Waits until what is due is written; `last` when the store closes, so the next one starts afresh.
    void Flush(bool last) {
        if (!engine::Threads::available()) {
            WriteHere(true);
            std::lock_guard lock(mutex_);
            if (last) next_ = {};
            return;
        }
        std::unique_lock lock(mutex_);
        if (!due_ && !busy_) {
            if (last) next_ = {};
            return;
        }
        EnsureThread();
        ++flushes_;
        wake_.notify_all();
        idle_.wait(lock, [this] { return !due_ && !busy_; });
        --flushes_;
        if (last) next_ = {};
    }

    std::vector<std::string> TakeComplaints() {
        std::lock_guard lock(mutex_);
        return std::exchange(complaints_, {});
    }

  private:
    void Loop() {
        // Copies can wait; the frame the player is looking at cannot.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
        std::unique_lock lock(mutex_);
        while (!stop_) {
            if (!due_) {
                wake_.wait(lock, [this] { return stop_ || due_; });
                continue;
            }
            // A backup waits for the interval since the last one, unless it is asked for now.
            if (flushes_ == 0 && Clock::now() < next_) {
                wake_.wait_until(lock, next_, [this] { return stop_ || flushes_ > 0; });
                continue;
            }
            WriteDue(lock);
        }
    }

    // Learns the newest backup of a folder, and the parts each backup uses, the first time it writes there.
    void Scan(const fs::path& folder) {
        if (scanned_ == folder) return;
        scanned_ = folder;
        lastSequence_ = -1;
        newestRecords_.clear();
        uses_.clear();
        known_.clear();
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const fs::path& file = entry.path();
            if (file.extension() == ".tmp") {
                std::error_code removeError;
                fs::remove(file, removeError); // left by a run that stopped mid-write
                continue;
            }
            const bool recent = Named(file, kRecentPrefix);
            if (!recent && !Named(file, kDayPrefix)) continue;
            save_file::Header header;
            std::string error;
            if (!save_file::ReadHeader(ReadStart(file, 512), header, error)) continue;
            save_file::Index index;
            if (header.version == save_file::kPartedVersion && ReadIndexFile(file, index, error))
                uses_[file.filename().string()] = Hashes(index);
            if (recent && header.sequence > lastSequence_) {
                lastSequence_ = header.sequence;
                newestRecords_.clear();
                // The records line closes the whole file, in its last part.
                if (header.version != save_file::kPartedVersion)
                    newestRecords_ = save_file::RecordsHash(ReadTail(file, 128));
                else if (!index.parts.empty())
                    newestRecords_ = save_file::RecordsHash(
                        ReadTail(folder / kPartsFolder / save_file::PartName(index.parts.back().hash), 128));
            }
        }
    }

    static std::vector<std::uint64_t> Hashes(const save_file::Index& index) {
        std::vector<std::uint64_t> hashes;
        hashes.reserve(index.parts.size());
        for (const auto& p : index.parts)
            hashes.push_back(p.hash);
        return hashes;
    }

    std::string Write(bool& copied) {
        engine::PrefsDatabase copy;
        std::vector<engine::PlayerPrefs::Entry> entries;
        std::string error;
        if (!engine::PlayerPrefs::CopyOfStore(copy, entries, error)) {
            if (!engine::PlayerPrefs::IsOpen()) return ""; // closed meanwhile: its last backup was taken
            return "the store could not be copied for a backup: " + error;
        }
        // A store with no inventory yet holds nothing worth a backup.
        if (std::none_of(entries.begin(), entries.end(),
                         [](const auto& e) { return e.key == Storage::kStorageKey; }))
            return "";
        copied = true;
        const fs::path data = copy.File().parent_path();
        const fs::path folder = data / "backups";
        save_file::Contents contents;
        if (!SaveTransfer::WholeSave(copy, std::move(entries), "backup", contents, error))
            return "the backup of the save was not written: " + error;
        contents.header.generation = copy.Generation();
        copy.Close();

        std::error_code ec;
        // The data folder itself is never made here: when it is gone, so is the save this copy was of.
        if (!fs::is_directory(data, ec)) return "";
        fs::create_directories(folder / kPartsFolder, ec);
        if (ec) return "cannot make the backup folder " + folder.string() + ": " + ec.message();
        Scan(folder);

        save_file::Header& header = contents.header;
        header.sequence = lastSequence_ + 1;
        const std::string whole = save_file::Write(contents);
        // The header is not part of what is compared: the same records make the same backup.
        const std::string records = save_file::RecordsHash(whole);
        fs::path latest =
            folder / (std::string(kRecentPrefix) + std::to_string(lastSequence_ % SaveBackups::kRecent) +
                      save_file::kExtension);
        if (lastSequence_ < 0 || records != newestRecords_) {
            save_file::Index index;
            index.header = header;
            index.wholeSize = whole.size();
            index.wholeHash = save_file::Fnv1a(whole);
            std::size_t start = 0;
            for (std::size_t end : engine::ContentPartEnds(whole, kPartMin, kPartMax, kPartMaskBits)) {
                std::string_view part = std::string_view(whole).substr(start, end - start);
                start = end;
                save_file::PartRef ref{save_file::Fnv1a(part), part.size()};
                fs::path file = folder / kPartsFolder / save_file::PartName(ref.hash);
                std::error_code sizeError;
                if (!known_.contains(ref.hash) &&
                    !(fs::is_regular_file(fs::symlink_status(file, sizeError)) &&
                      fs::file_size(file, sizeError) == ref.size)) {
                    if (!engine::WriteFileAtomically(file, part, error))
                        return "the backup of the save was not written: " + error;
                }
                known_.insert(ref.hash);
                index.parts.push_back(ref);
            }
            latest =
                folder / (std::string(kRecentPrefix) +
                          std::to_string(header.sequence % SaveBackups::kRecent) + save_file::kExtension);
            // The index goes last: it names only parts that are already on disk.
            if (!engine::WriteFileAtomically(latest, save_file::WriteIndex(index), error))
                return "the backup of the save was not written: " + error;
            lastSequence_ = header.sequence;
            newestRecords_ = records;
            uses_[latest.filename().string()] = Hashes(index);
        }
        std::string complaint = KeepDay(folder, latest, header.made.substr(0, 10));
        DropUnusedParts(folder);
        return complaint;
    }

    // The first backup of each day stays as that day's; only the newest days are kept.
    std::string KeepDay(const fs::path& folder, const fs::path& latest, const std::string& day) {
        if (day.size() != 10) return "";
        const std::string dayName = std::string(kDayPrefix) + day + save_file::kExtension;
        fs::path dayFile = folder / dayName;
        std::error_code ec;
        if (!fs::exists(dayFile, ec)) {
            // A second name for the file just written costs nothing; a later reuse of its slot replaces the
            // name, not the file.
            fs::create_hard_link(latest, dayFile, ec);
            if (ec) {
                ec.clear();
                fs::copy_file(latest, dayFile, ec);
                if (ec) return "the day's backup of the save was not written: " + ec.message();
            }
            if (auto it = uses_.find(latest.filename().string()); it != uses_.end())
                uses_[dayName] = it->second;
        }
        std::vector<fs::path> days;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (Named(entry.path(), kDayPrefix)) days.push_back(entry.path());
        // The names sort by date.
        std::sort(days.begin(), days.end(), std::greater<>());
        for (std::size_t i = SaveBackups::kDays; i < days.size(); ++i) {
            fs::remove(days[i], ec);
            uses_.erase(days[i].filename().string());
        }
        return "";
    }

    // A part no backup names any more goes.
    void DropUnusedParts(const fs::path& folder) {
        std::set<std::uint64_t> used;
        for (const auto& [name, hashes] : uses_)
            used.insert(hashes.begin(), hashes.end());
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder / kPartsFolder, ec)) {
            const std::string name = entry.path().filename().string();
            std::uint64_t hash = 0;
            bool isPart =
                name.size() == 16 + 5 && name.ends_with(".part") &&
                std::sscanf(name.c_str(), "%16llx", reinterpret_cast<unsigned long long*>(&hash)) == 1;
            if (isPart && used.contains(hash)) continue;
            if (!isPart && !name.ends_with(".tmp")) continue;
            std::error_code removeError;
            fs::remove(entry.path(), removeError);
            known_.erase(hash);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    bool due_ = false;
    int flushes_ = 0;
    bool busy_ = false;
    bool stop_ = false;
    Clock::time_point next_{};
    std::vector<std::string> complaints_;
    std::unique_ptr<std::thread> thread_;
    // Only the writer thread uses these.
    fs::path scanned_;
    long long lastSequence_ = -1;
    std::string newestRecords_;
    std::map<std::string, std::vector<std::uint64_t>> uses_; // the parts each backup file names
    std::set<std::uint64_t> known_;                          // parts known to be on disk
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
}

void TheWriterBeforeFork() {
    TheWriter().BeforeFork();
}

void TheWriterAfterFork(bool child) {
    TheWriter().AfterFork(child);
}

void LogComplaints() {
    for (const std::string& c : TheWriter().TakeComplaints())
        engine::Debug::LogWarning("SaveBackups: " + c);
}

} // namespace

fs::path SaveBackups::Folder() {
    fs::path data = engine::PlayerPrefs::Folder();
    return data.empty() ? data : data / "backups";
}

void SaveBackups::Due() {
    LogComplaints();
    if (!engine::PlayerPrefs::IsOpen()) return;
    static bool hooked = false;
    if (!hooked) {
        // The last state of a store is backed up before it closes or another one opens.
        hooked = true;
        engine::PlayerPrefs::SetBeforeClose([] {
            TheWriter().Flush(true);
            LogComplaints();
        });
    }
    TheWriter().Due();
}

void SaveBackups::Flush() {
    TheWriter().Flush(false);
    LogComplaints();
}

std::vector<SaveBackups::Info> SaveBackups::List(const fs::path& folder) {
    std::vector<Info> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::path& file = entry.path();
        bool daily = Named(file, kDayPrefix);
        if (!daily && !Named(file, kRecentPrefix)) continue;
        Info info{file, {}, daily};
        std::string error;
        const std::string start = ReadStart(file, 512);
        if (!save_file::ReadHeader(start, info.header, error)) {
            if (start.find("\nchecksum ") == std::string::npos && start.size() < 512)
                error = "it is cut short";
            engine::Debug::LogWarning("SaveBackups: the backup " + file.filename().string() +
                                      " is not offered: " + error);
            continue;
        }
        if (info.header.version == save_file::kPartedVersion) {
            // A backup whose index or a part is damaged or missing is not offered.
            save_file::Index index;
            bool whole = ReadIndexFile(file, index, error);
            for (std::size_t i = 0; whole && i < index.parts.size(); ++i) {
                std::error_code sizeError;
                const fs::path part = folder / kPartsFolder / save_file::PartName(index.parts[i].hash);
                whole = fs::file_size(part, sizeError) == index.parts[i].size && !sizeError;
                if (!whole) error = "the part " + part.filename().string() + " is missing";
            }
            if (!whole) {
                engine::Debug::LogWarning("SaveBackups: the backup " + file.filename().string() +
                                          " is not offered: " + error);
                continue;
            }
        }
        found.push_back(std::move(info));
    }
    // Newest first; a day's copy that is also one of the recent ones is shown once, as the recent one.
    std::sort(found.begin(), found.end(), [](const Info& a, const Info& b) {
        if (a.header.sequence != b.header.sequence) return a.header.sequence > b.header.sequence;
        return a.daily < b.daily;
    });
    std::vector<Info> unique;
    for (Info& info : found)
        if (unique.empty() || unique.back().header.sequence != info.header.sequence)
            unique.push_back(std::move(info));
    return unique;
}

bool SaveBackups::Load(const fs::path& file, save_file::Contents& out, std::string& error) {
    std::string bytes, why;
    if (!engine::ReadFileCapped(file, kWholeCap, bytes, why)) {
        error = "it cannot be read (" + why + ")";
        return false;
    }
    save_file::Header header;
    if (save_file::ReadHeader(std::string_view(bytes).substr(0, 512), header, why) &&
        header.version == save_file::kPartedVersion) {
        save_file::Index index;
        std::string whole;
        if (!save_file::ReadIndex(bytes, index, error) ||
            !Assemble(file.parent_path() / kPartsFolder, index, whole, error))
            return false;
        bytes = std::move(whole);
        if (!save_file::Read(bytes, out, error)) return false;
        out.header.generation = index.header.generation;
        return true;
    }
    return save_file::Read(bytes, out, error);
}

bool SaveBackups::Newest(save_file::Header& out) {
    const fs::path folder = Folder();
    if (folder.empty()) return false;
    Flush();
    bool found = false;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!Named(entry.path(), kRecentPrefix)) continue;
        save_file::Header header;
        std::string error;
        if (save_file::ReadHeader(ReadStart(entry.path(), 512), header, error) &&
            (!found || header.sequence > out.sequence)) {
            out = header;
            found = true;
        }
    }
    return found;
}
