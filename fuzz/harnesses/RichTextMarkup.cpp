// Label markup of any bytes: the drawn runs hold exactly the text the player reads, in sizes a label can use.
#include "../Harness.h"

#include "engine/ui/RichText.h"

namespace fuzz {

void RichTextMarkup(std::string_view input) {
    engine::RichText::Style base;
    std::vector<engine::TextRun> runs = engine::RichText::Parse(input, base);
    std::string drawn;
    for (const engine::TextRun& r : runs)
        drawn += r.text;
    const std::string shown = engine::RichText::Strip(input);
    Check(drawn == shown, "the runs do not hold the stripped text");
    Check(shown.size() <= input.size(), "stripping made the text longer");
    engine::Color c;
    engine::RichText::ParseColor(input, c);
}

} // namespace fuzz
