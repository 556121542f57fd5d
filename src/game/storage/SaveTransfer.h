#pragma once
#include "game/storage/SaveBackups.h"
#include "game/storage/SaveFile.h"

#include <filesystem>
#include <string>
#include <vector>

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

    // Where the settings screen writes exports and looks for files to import: the data folder's "exports".
    static std::filesystem::path ExportFolder();
    // The save files in that folder whose header reads, newest first.
    static std::vector<SaveBackups::Info> Exports();
    // A file name for an export made now: "ironvale-2026-12-23-100000.ivsave".
    static std::string ExportName(const char* prefix = "ironvale");
};
