#pragma once
// The driver's `overflow` over the whole scene, as the text-fit tests read it: one indented line per label
// whose text stands out of its rectangle, empty when every text fits.
#include "engine/core/DriverCommands.h"
#include "engine/core/World.h"

#include <sstream>
#include <string>
#include <vector>

inline std::string OverflowLines(engine::World& world) {
    world.RunLayout();
    std::string error;
    std::vector<std::string> lines = engine::DriverCommands::Find("overflow")->run({}, "", error);
    std::ostringstream out;
    for (const std::string& line : lines)
        out << "\n  " << line;
    if (!error.empty()) out << "\n  error: " << error;
    return out.str();
}
