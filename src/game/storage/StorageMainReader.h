#pragma once
#include "game/storage/CustomStorage.h"
#include "game/storage/StorageMain.h"

#include <string>
#include <string_view>

// Reads the main save document straight into the record, without building a JSON tree, so a large
// inventory loads quickly. Same rules as the other save documents: not JSON, not an object, or a member
// of the wrong kind makes it unreadable (false, with the reason); unknown members are skipped.
bool ReadStorageMain(std::string_view text, StorageMain& out, std::string& error);
// The customisation document, read the same way when it has the shape the game writes and by the strict
// general reading otherwise; the same outcome as document_check::Read on every text.
bool ReadCustomStorage(std::string_view text, CustomStorage& out, std::string& error);
