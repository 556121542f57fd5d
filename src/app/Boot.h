#pragma once
#include "app/CommandLine.h"

#include <string>

namespace app {

// The file in the data folder that one running game holds locked.
inline constexpr const char* kLockFileName = "ironvale.lock";

// Everything that happens before the first scene: folders, log, preference store, clocks, start-up hooks.
// False with the reason (exit 2) when the catalogue cannot be found or another game runs on the folder.
bool Boot(const Options& options, const std::string& executable, std::string& error);
// Saves the store and closes the log: the clean exit.
void Shutdown();

} // namespace app
