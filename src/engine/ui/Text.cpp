#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
Text::Measurer& InstalledMeasurer() {
    static Text::Measurer measurer;
    return measurer;
}
int g_measurerVersion = 0;

// Length in bytes of the UTF-8 sequence starting with this byte (1 for stray bytes).
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}
} // namespace

const std::vector<TextRun>& Text::Runs() const {
    if (cachedSize_ == fontSize && cachedText_ == text && cachedColor_ == color && cachedBold_ == bold &&
        cachedItalic_ == italic && cachedRich_ == richText)
        return runs_;
    cachedText_ = text;
    cachedColor_ = color;
    cachedSize_ = fontSize;
    cachedBold_ = bold;
    cachedItalic_ = italic;
    cachedRich_ = richText;
    RichText::Style base{color, std::clamp(fontSize, 1, 1000), bold, italic};
    if (richText) {
        runs_ = RichText::Parse(text, base);
    } else {
        runs_.clear();
        if (!text.empty()) runs_.push_back(TextRun{text, base.color, base.size, base.bold, base.italic});
    }
    return runs_;
}

std::string Text::PlainText() const {
    std::string out;
    for (const auto& run : Runs())
        out += run.text;
    return out;
}

float Text::preferredWidth() const {
    return Measure(Runs(), 0.0f, lineSpacing).x;
}

float Text::preferredHeight() const {
    float width = 0.0f;
    if (wrap && rectTransform()) width = rectTransform()->rect().width;
    return Measure(Runs(), wrap ? std::max(width, 1.0f) : 0.0f, lineSpacing).y;
}

void Text::SetMeasurer(Measurer measurer) {
    InstalledMeasurer() = std::move(measurer);
    ++g_measurerVersion;
}

int Text::MeasurerVersion() {
    return g_measurerVersion;
}

glm::vec2 Text::Measure(const std::vector<TextRun>& runs, float maxWidth, float spacing) {
    if (auto& m = InstalledMeasurer()) return m(runs, maxWidth, spacing);
    return EstimateSize(runs, maxWidth, spacing);
}

glm::vec2 Text::EstimateSize(const std::vector<TextRun>& runs, float maxWidth, float spacing) {
    // A rough average advance of a proportional font: wide enough that estimated labels rarely clip.
    struct Glyph {
        float advance;
        int size;
        bool space;
        bool newline;
    };
    std::vector<Glyph> glyphs;
    for (const auto& run : runs) {
        float advance = run.size * (run.bold ? 0.58f : 0.55f);
        for (std::size_t i = 0; i < run.text.size();) {
            unsigned char c = static_cast<unsigned char>(run.text[i]);
            glyphs.push_back({c == '\n' ? 0.0f : advance, run.size, c == ' ' || c == '\t', c == '\n'});
            i += std::min(SequenceLength(c), run.text.size() - i);
        }
    }
    float widest = 0.0f, height = 0.0f;
    float lineWidth = 0.0f, pendingSpace = 0.0f;
    int lineSize = 0;
    auto endLine = [&](int fallbackSize, bool keepSpace) {
        if (keepSpace) lineWidth += pendingSpace;
        widest = std::max(widest, lineWidth);
        height += (lineSize > 0 ? lineSize : fallbackSize) * 1.15f * spacing;
        lineWidth = pendingSpace = 0.0f;
        lineSize = 0;
    };
    std::size_t i = 0;
    int lastSize = glyphs.empty() ? 0 : glyphs.back().size;
    while (i < glyphs.size()) {
        if (glyphs[i].newline) {
            endLine(glyphs[i].size, maxWidth <= 0);
            ++i;
            continue;
        }
        // One word (or one stretch of spaces) at a time, so wrapping breaks between words.
        std::size_t j = i;
        float width = 0.0f;
        int size = 0;
        bool space = glyphs[i].space;
        while (j < glyphs.size() && !glyphs[j].newline && glyphs[j].space == space) {
            width += glyphs[j].advance;
            size = std::max(size, glyphs[j].size);
            ++j;
        }
        if (space) {
            pendingSpace += width;
        } else {
            // Spaces at a wrap point are not part of either line.
            if (maxWidth > 0 && lineWidth > 0 && lineWidth + pendingSpace + width > maxWidth)
                endLine(size, false);
            lineWidth += pendingSpace + width;
            pendingSpace = 0.0f;
            lineSize = std::max(lineSize, size);
        }
        i = j;
    }
    if (!glyphs.empty()) endLine(lastSize, maxWidth <= 0);
    return {widest, height};
}

} // namespace engine
