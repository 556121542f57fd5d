#pragma once
#include "game/storage/SaveFile.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// Rolling copies of the whole save in the data folder's "backups" folder: the last ten backups
// ("recent-0.ivsave" to "recent-9.ivsave", reused in turn) and the first one of each of the last seven days
// ("day-2026-12-23.ivsave"). A writer thread copies the store as its last save left it (every preference, the
// history, the long texts) and takes the copy to disk in parts shared between backups ("parts/"), so a backup
// writes only the parts that changed. Saves close together share one backup: one is taken at most every few
// seconds, and one when the store closes; a copy the same as the newest one is not written again.
class SaveBackups {
  public:
    static constexpr int kRecent = 10;
    static constexpr int kDays = 7;
    // The least time between two backups while saves follow each other.
    static constexpr std::chrono::seconds kInterval{3};

    struct Info {
        std::filesystem::path file;
        save_file::Header header;
        bool daily = false;
    };

    // The folder beside the open preference store; empty when there is none.
    static std::filesystem::path Folder();

    // A save has reached the disk: a backup of the store follows within kInterval.
    static void Due();
    // Takes the backup that is due now and waits until everything is on disk (or has failed, with a log
    // line).
    static void Flush();

    // Every backup in the folder that checks, newest first, each backup once (a day's copy of a recent one
    // is left out). Those kept in parts are checked for their index and every part; a damaged one is logged
    // and left out.
    static std::vector<Info> List(const std::filesystem::path& folder);
    // The header of the newest recent backup, read without checking the rest; false when there is none.
    static bool Newest(save_file::Header& out);
    // Reads and checks a whole backup or export file (one kept in parts put together from its parts); false
    // with a reason a player can read.
    static bool Load(const std::filesystem::path& file, save_file::Contents& out, std::string& error);
};
