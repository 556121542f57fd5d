#pragma once
#include "game/storage/SaveBackups.h"
#include "game/storage/SaveFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class PrefsDatabase;
}

// Moving a whole save to another machine: every preference (the inventory and its customisations among them)
// and the drop history kept beside them, in one versioned file with a checksum.
class SaveTransfer {
  public:
    // Writes the whole save to the file; false with the reason.
    static bool Export(const std::filesystem::path& file, std::string& error);
    // Checks the file completely; only then keeps the current save as an export of its own (under the
    // exports folder, "before-import-..."), and puts every preference of the file in place of the current
    // ones in one transaction. The caller runs the start-up hooks again. False with the reason, nothing
    // changed.
    static bool Import(const std::filesystem::path& file, std::string& error);
    // Reads and checks a file as Import would, without changing anything.
    static bool Check(const std::filesystem::path& file, save_file::Contents& out, std::string& error);
    // Checks contents as Import would; false with the reason.
    static bool CheckContents(const save_file::Contents& contents, std::string& error);
    // Whether checked contents are a whole save (every preference and the history), as every export and
    // every backup from this version on is; older backups hold the two documents and two counters only.
    static bool IsWhole(const save_file::Contents& contents);
    // Puts checked contents in place of the current save in one transaction: a whole save replaces every
    // preference and the history; an older backup its documents and counters, the rest staying as it is.
    // The contents are checked as CheckContents does first. The caller runs the start-up hooks again. False
    // with the reason, nothing changed.
    static bool Apply(const save_file::Contents& contents, std::string& error);

    // The whole save in a copy of the store (every preference as `entries` holds them, the history rows),
    // with a header whose balance and entry count are read from its inventory document.
    static bool WholeSave(engine::PrefsDatabase& copy, std::vector<engine::PlayerPrefs::Entry> entries,
                          const char* what, save_file::Contents& out, std::string& error);

    // Where the settings screen writes exports and looks for files to import: the data folder's "exports".
    static std::filesystem::path ExportFolder();
    // The save files in that folder whose header reads, newest first.
    static std::vector<SaveBackups::Info> Exports();
    // A file name for an export made now: "ironvale-2026-12-23-100000.ivsave".
    static std::string ExportName(const char* prefix = "ironvale");
};
