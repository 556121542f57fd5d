#include "game/storage/SaveBackups.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRecentPrefix = "recent-";
constexpr std::string_view kDayPrefix = "day-";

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

bool ReadAll(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = std::move(text).str();
    return true;
}

// Writes a new file beside the target and renames it over, so a copy is either whole or the old one.
bool WriteReplacing(const fs::path& target, const std::string& bytes, std::string& error) {
    fs::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            error = "cannot write " + temporary.string();
            std::error_code ec;
            fs::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        error = "cannot rename " + temporary.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

struct Job {
    fs::path folder;
    save_file::Contents contents;
};

// The one writer thread; it only touches files, and leaves its complaints for the main thread to log.
class Writer {
  public:
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Offer(Job job) {
        std::lock_guard lock(mutex_);
        // More waiting than the ring holds would only be written to be replaced: the oldest one goes.
        if (pending_.size() >= SaveBackups::kRecent) pending_.pop_front();
        pending_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
        wake_.notify_all();
    }

    void Flush() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return pending_.empty() && !busy_; });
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
        while (true) {
            wake_.wait(lock, [this] { return stop_ || !pending_.empty(); });
            if (pending_.empty()) return; // stopping, with everything written
            Job job = std::move(pending_.front());
            pending_.pop_front();
            busy_ = true;
            lock.unlock();
            std::string complaint = Write(job);
            lock.lock();
            busy_ = false;
            if (!complaint.empty()) complaints_.push_back(std::move(complaint));
            idle_.notify_all();
        }
    }

    // Learns the newest backup of a folder the first time it writes there.
    void Scan(const fs::path& folder) {
        if (scanned_ == folder) return;
        scanned_ = folder;
        lastSequence_ = -1;
        newestRecords_.clear();
        std::error_code ec;
        fs::path newest;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const fs::path& file = entry.path();
            if (file.extension() == ".tmp") {
                std::error_code removeError;
                fs::remove(file, removeError); // left by a run that stopped mid-write
                continue;
            }
            if (!Named(file, kRecentPrefix)) continue;
            save_file::Header header;
            std::string error;
            if (!save_file::ReadHeader(ReadStart(file, 512), header, error)) continue;
            if (header.sequence > lastSequence_) {
                lastSequence_ = header.sequence;
                newest = file;
            }
        }
        if (!newest.empty()) newestRecords_ = save_file::RecordsHash(ReadTail(newest, 128));
    }

    std::string Write(Job& job) {
        std::error_code ec;
        // The data folder itself is never made here: when it is gone, so is the save this copy was of.
        if (!fs::is_directory(job.folder.parent_path(), ec)) return "";
        fs::create_directory(job.folder, ec);
        if (ec) return "cannot make the backup folder " + job.folder.string() + ": " + ec.message();
        Scan(job.folder);

        save_file::Header& header = job.contents.header;
        header.sequence = lastSequence_ + 1;
        std::string bytes = save_file::Write(job.contents);
        std::string records = save_file::RecordsHash(bytes);
        fs::path latest =
            job.folder / (std::string(kRecentPrefix) + std::to_string(lastSequence_ % SaveBackups::kRecent) +
                          save_file::kExtension);
        if (records != newestRecords_ || lastSequence_ < 0) {
            latest =
                job.folder / (std::string(kRecentPrefix) +
                              std::to_string(header.sequence % SaveBackups::kRecent) + save_file::kExtension);
            std::string error;
            if (!WriteReplacing(latest, bytes, error))
                return "the backup of the save was not written: " + error;
            lastSequence_ = header.sequence;
            newestRecords_ = records;
        }
        return KeepDay(job.folder, latest, header.made.substr(0, 10));
    }

    // The first copy of each day stays as that day's; only the newest days are kept.
    std::string KeepDay(const fs::path& folder, const fs::path& latest, const std::string& day) {
        if (day.size() != 10) return "";
        fs::path dayFile = folder / (std::string(kDayPrefix) + day + save_file::kExtension);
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
        }
        std::vector<fs::path> days;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (Named(entry.path(), kDayPrefix)) days.push_back(entry.path());
        // The names sort by date.
        std::sort(days.begin(), days.end(), std::greater<>());
        for (std::size_t i = SaveBackups::kDays; i < days.size(); ++i)
            fs::remove(days[i], ec);
        return "";
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> pending_;
    bool busy_ = false;
    bool stop_ = false;
    std::vector<std::string> complaints_;
    std::thread thread_;
    // Only the writer thread uses these.
    fs::path scanned_;
    long long lastSequence_ = -1;
    std::string newestRecords_;
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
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

void SaveBackups::Offer(save_file::Contents contents) {
    LogComplaints();
    fs::path folder = Folder();
    if (folder.empty()) return;
    static bool hooked = false;
    if (!hooked) {
        // Copies offered for a store are on disk before it closes or another one opens.
        hooked = true;
        engine::PlayerPrefs::SetBeforeClose([] { Flush(); });
    }
    TheWriter().Offer({std::move(folder), std::move(contents)});
}

void SaveBackups::Flush() {
    TheWriter().Flush();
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
        if (save_file::ReadHeader(ReadStart(file, 512), info.header, error)) found.push_back(std::move(info));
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
    std::string bytes;
    if (!ReadAll(file, bytes)) {
        error = "it cannot be read";
        return false;
    }
    return save_file::Read(bytes, out, error);
}
