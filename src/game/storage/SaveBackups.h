#pragma once
#include "game/storage/SaveFile.h"

#include <filesystem>
#include <string>
#include <vector>

// Rolling copies of the save in the data folder's "backups" folder: the last ten completed saves
// ("recent-0.ivsave" to "recent-9.ivsave", reused in turn) and the first save of each of the last seven days
// ("day-2026-12-23.ivsave"). A writer thread takes them to disk, so a save costs the game no more; a copy
// the same as the newest one is not written again.
class SaveBackups {
  public:
    static constexpr int kRecent = 10;
    static constexpr int kDays = 7;

    struct Info {
        std::filesystem::path file;
        save_file::Header header;
        bool daily = false;
    };

    // The folder beside the open preference store; empty when there is none.
    static std::filesystem::path Folder();

    // Hands a state that has just been saved to the writer, which takes them in turn (with more than ten
    // waiting, the oldest is dropped: the ring would replace it anyway).
    static void Offer(save_file::Contents contents);
    // Waits until everything offered is on disk (or has failed, with a log line).
    static void Flush();

    // Every backup in the folder, newest first, each save once (a day's copy of a recent one is left out).
    static std::vector<Info> List(const std::filesystem::path& folder);
    // Reads and checks a whole backup or export file; false with a reason a player can read.
    static bool Load(const std::filesystem::path& file, save_file::Contents& out, std::string& error);
};
