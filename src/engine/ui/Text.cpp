/*
 * Turns a label's text and style into runs, picks the font size at which they fit a rectangle, and
 * measures them. DesignedRuns parses and caches the runs at the set size; Runs(rect) scales them
 * for best fit and caches the result under its own key, noticing new designed runs by their
 * version. Sizes come from the installed measurer, or from EstimateSize when there is none. The
 * caches are filled inside const methods, so the getters call Runs first and then read the state
 * it left.
 */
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

const std::vector<TextRun>& Text::DesignedRuns() const {
    if (cachedSize_ == fontSize && cachedText_ == text && cachedColor_ == color && cachedBold_ == bold &&
        cachedItalic_ == italic && cachedRich_ == richText)
        return runs_;
    cachedText_ = text;
    cachedColor_ = color;
    cachedSize_ = fontSize;
    cachedBold_ = bold;
    cachedItalic_ = italic;
    cachedRich_ = richText;
    ++runsVersion_;
    // The same clamp as in Fits and Runs: it keeps the divisor in ScaleRuns above zero and equal
    // to the base size used here.
    RichText::Style base{color, std::clamp(fontSize, 1, 1000), bold, italic};
    if (richText) {
        runs_ = RichText::Parse(text, base);
    } else {
        runs_.clear();
        if (!text.empty()) runs_.push_back(TextRun{text, base.color, base.size, base.bold, base.italic});
    }
    return runs_;
}

namespace {
// The runs with every size (tagged ones too) scaled from the designed size to `size`.
void ScaleRuns(const std::vector<TextRun>& from, int designed, int size, std::vector<TextRun>& to) {
    to = from;
    if (size == designed) return;
    // With 40 designed and 20 chosen, a run tagged at 60 becomes 30.
    float scale = static_cast<float>(size) / static_cast<float>(designed);
    for (auto& run : to)
        run.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.size) * scale)));
}

// The blank of a line box above capitals and below descenders, which may stand out of a rectangle.
float LineSlack(int size) {
    return 0.2f * static_cast<float>(size) + 0.5f;
}
} // namespace

// Reads wrapsAsDrawn_, so Runs must settle the wrapping before it calls this.
bool Text::Fits(int size, const glm::vec2& room, std::vector<TextRun>& scratch) const {
    ScaleRuns(DesignedRuns(), std::clamp(fontSize, 1, 1000), size, scratch);
    glm::vec2 needed = Measure(scratch, wrapsAsDrawn_ ? room.x : 0.0f, lineSpacing);
    return needed.x <= room.x + 0.5f && needed.y <= room.y + LineSlack(size);
}

const std::vector<TextRun>& Text::Runs() const {
    // The size of -1 makes Runs(rect) keep the designed size.
    return bestFit && rectTransform() ? Runs(rectTransform()->rect()) : Runs(Rect{0, 0, -1, -1});
}

bool Text::wrapsAsDrawn(const Rect& rect) const {
    Runs(rect);
    return wrapsAsDrawn_;
}

const std::vector<TextRun>& Text::Runs(const Rect& rect) const {
    const std::vector<TextRun>& designed = DesignedRuns();
    int size = std::clamp(fontSize, 1, 1000);
    // With best fit off the room is a constant, so resizing the rectangle does not discard the
    // cached runs.
    glm::vec2 room = bestFit ? glm::vec2(rect.width, rect.height) : glm::vec2(-1.0f);
    if (fittedVersion_ == runsVersion_ && fittedRoom_ == room && fittedMeasurer_ == MeasurerVersion() &&
        fittedMin_ == minFontSize && fittedOn_ == bestFit && fittedWrap_ == wrap &&
        fittedSpacing_ == lineSpacing)
        return fitted_;
    fittedVersion_ = runsVersion_;
    fittedRoom_ = room;
    fittedMeasurer_ = MeasurerVersion();
    fittedMin_ = minFontSize;
    fittedOn_ = bestFit;
    fittedWrap_ = wrap;
    fittedSpacing_ = lineSpacing;
    fittedSize_ = size;
    wrapsAsDrawn_ = wrap;
    if (bestFit && room.x > 0 && room.y > 0 && !designed.empty()) {
        std::vector<TextRun> scratch;
        if (wrap) {
            const TextRun& first = designed.front();
            float line = Measure({TextRun{"X", first.color, size, bold, italic}}, 0.0f, lineSpacing).y;
            wrapsAsDrawn_ = room.y + LineSlack(size) >= 2 * line;
        }
        if (!Fits(size, room, scratch)) {
            // A minimum at or above the set size leaves the search nothing to try; with no minimum
            // the floor is half the size, 20 for 40.
            int low = minFontSize > 0 ? std::min(minFontSize, size) : std::max(1, size / 2);
            // The largest size that fits; the minimum when none does.
            int best = low, lo = low, hi = size - 1;
            // Relies on smaller sizes fitting whenever a larger one does: from 20..39 it tries 29,
            // then 34 if that fits or 24 if not.
            while (lo <= hi) {
                int mid = lo + (hi - lo) / 2;
                if (Fits(mid, room, scratch)) {
                    best = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            fittedSize_ = best;
        }
    }
    ScaleRuns(designed, size, fittedSize_, fitted_);
    return fitted_;
}

int Text::resolvedFontSize() const {
    // An earlier Runs(rect) with another rectangle may have left a different size behind.
    Runs();
    return fittedSize_;
}

bool Text::wrapsAsDrawn() const {
    Runs();
    return wrapsAsDrawn_;
}

std::optional<Text::Overflow> Text::CheckOverflow() const {
    if (!rectTransform()) return std::nullopt;
    const std::vector<TextRun>& runs = Runs();
    bool blank = true;
    for (const auto& run : runs)
        if (run.text.find_first_not_of(" \t\r\n") != std::string::npos) blank = false;
    if (blank) return std::nullopt;
    Rect r = rectTransform()->rect();
    Overflow o;
    o.room = {r.width, r.height};
    // A width of 0 would mean no wrapping, so an empty rectangle is measured at 1.
    o.needed = Measure(runs, wrapsAsDrawn() ? std::max(r.width, 1.0f) : 0.0f, lineSpacing);
    o.wider = o.needed.x > o.room.x + 0.5f;
    o.wordTooLong = wrapsAsDrawn() && o.wider;
    o.taller = o.needed.y > o.room.y + LineSlack(resolvedFontSize());
    if (!o.wider && !o.taller) return std::nullopt;
    return o;
}

std::string Text::PlainText() const {
    std::string out;
    for (const auto& run : DesignedRuns())
        out += run.text;
    return out;
}

float Text::preferredWidth() const {
    // Uses the designed size, so the width asked for does not shrink with best fit.
    return Measure(DesignedRuns(), 0.0f, lineSpacing).x;
}

float Text::preferredHeight() const {
    float width = 0.0f;
    // Follows the rectangle's present width, so a layout has to settle x before it asks for this.
    if (wrap && rectTransform()) width = rectTransform()->rect().width;
    return Measure(DesignedRuns(), wrap ? std::max(width, 1.0f) : 0.0f, lineSpacing).y;
}

void Text::SetMeasurer(Measurer measurer) {
    InstalledMeasurer() = std::move(measurer);
    // Runs compares this number, so text fitted with the old measurer is fitted again at its next
    // use.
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
            // A multi-byte character counts as one glyph; the min stops a sequence cut short from
            // running past the text.
            i += std::min(SequenceLength(c), run.text.size() - i);
        }
    }
    float widest = 0.0f, height = 0.0f;
    float lineWidth = 0.0f, pendingSpace = 0.0f;
    int lineSize = 0;
    auto endLine = [&](int fallbackSize, bool keepSpace) {
        if (keepSpace) lineWidth += pendingSpace;
        widest = std::max(widest, lineWidth);
        // Only words set lineSize, so a line without one takes the fallback size for its height.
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
            // A line's first word is taken however long it is. For "ab cd" at size 40 each glyph
            // is 22 wide: 44 + 22 + 44 = 110 exceeds a limit of 100, so "cd" starts a second line
            // and the result is 44 by 92 at spacing 1.
            lineWidth += pendingSpace + width;
            pendingSpace = 0.0f;
            lineSize = std::max(lineSize, size);
        }
        i = j;
    }
    // Text ending in a newline gets one more, empty line here; no glyphs at all give a zero size.
    if (!glyphs.empty()) endLine(lastSize, maxWidth <= 0);
    return {widest, height};
}

} // namespace engine
