#pragma once
#include "app/CommandLine.h"

#include <string>

namespace app {

// Everything that happens before the first scene: folders, log, preference store, clocks, start-up hooks.
bool Boot(const Options& options, const std::string& executable, std::string& error);
// Saves the store and closes the log: the clean exit.
void Shutdown();

} // namespace app
