#pragma once
#include "engine/core/Assets.h"

#include <string>

namespace engine {

// A stretch of text drawn in one style, the result of parsing rich-text tags.
struct TextRun {
    std::string text;
    Color color;
    int size = 40;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

} // namespace engine
