#pragma once
#include "engine/ui/TextRun.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The rich-text markup of labels: <color=#RRGGBB|#RRGGBBAA|#RGB|name>, <size=N>, <alpha=#AA>, <b>, <i>
// and their closing tags, nested. A tag that is malformed, unknown or closes nothing stays as literal text.
class RichText {
  public:
    struct Style {
        Color color = Color::white();
        int size = 40;
        bool bold = false;
        bool italic = false;
    };
    static std::vector<TextRun> Parse(std::string_view text, const Style& base);
    // The text as the player reads it, without the tags that were understood.
    static std::string Strip(std::string_view text);
    // A colour name or #hex as written in a tag; false when it is neither.
    static bool ParseColor(std::string_view value, Color& out);
};

} // namespace engine
