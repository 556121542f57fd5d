#pragma once
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextRun.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A label. With richText on, the text's tags are parsed into runs; the renderer draws the runs.
class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool italic = false;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Best fit: when the text does not fit the rectangle at fontSize, it is drawn smaller, down to
    // minFontSize (0: half of fontSize). Lines break at spaces only, so a word too long for its line
    // shrinks the text rather than being split; a rectangle that holds one line at fontSize keeps the text
    // on one line (a button, a badge, a name) and shrinks it rather than wrapping.
    bool bestFit = true;
    int minFontSize = 0;

    // The text split into styled runs as drawn: at the size best fit chose (one run holding the whole text
    // when richText is off). Untagged text carries the label's colour; draw each run's colour times tint
    // and the canvas groups' alpha.
    const std::vector<TextRun>& Runs() const;
    // Runs() and wrapsAsDrawn() for the label's rectangle when the caller already knows it.
    const std::vector<TextRun>& Runs(const Rect& rect) const;
    bool wrapsAsDrawn(const Rect& rect) const;
    // The text without tags.
    std::string PlainText() const;
    // The size untagged text is drawn at: fontSize, or smaller where best fit shrank it.
    int resolvedFontSize() const;
    // Whether lines wrap at the rectangle's width as drawn (wrap, unless best fit keeps the text on one
    // line).
    bool wrapsAsDrawn() const;

    // How the text as drawn stands out of its rectangle; nothing when it fits. A line box may stand out
    // by a fifth of the size, the room above capitals and below descenders.
    struct Overflow {
        glm::vec2 needed{0.0f};   // the laid-out text's width and height
        glm::vec2 room{0.0f};     // the rectangle's
        bool wordTooLong = false; // a word alone is wider than the line
        bool wider = false;
        bool taller = false;
    };
    std::optional<Overflow> CheckOverflow() const;

    // Width of the text at fontSize on one line (widest line) and height when wrapped to the rectangle's
    // width, for layout.
    float preferredWidth() const;
    float preferredHeight() const;

    // Measures runs laid out within maxWidth (<= 0: no wrapping); returns width and height in canvas pixels.
    // The renderer installs one that uses the real font; the default is a crude estimate.
    using Measurer =
        std::function<glm::vec2(const std::vector<TextRun>& runs, float maxWidth, float lineSpacing)>;
    static void SetMeasurer(Measurer measurer);
    // Goes up with every SetMeasurer: every preferred size may have changed.
    static int MeasurerVersion();
    static glm::vec2 Measure(const std::vector<TextRun>& runs, float maxWidth, float lineSpacing = 1.0f);
    static glm::vec2 EstimateSize(const std::vector<TextRun>& runs, float maxWidth, float lineSpacing = 1.0f);

  private:
    const std::vector<TextRun>& DesignedRuns() const;
    bool Fits(int size, const glm::vec2& room, std::vector<TextRun>& scratch) const;

    mutable std::vector<TextRun> runs_;
    mutable std::vector<TextRun> fitted_;
    mutable unsigned long long runsVersion_ = 0, fittedVersion_ = ~0ull;
    mutable glm::vec2 fittedRoom_{-1.0f};
    mutable int fittedMeasurer_ = -1;
    mutable int fittedSize_ = 0, fittedMin_ = -1;
    mutable bool fittedOn_ = false, fittedWrap_ = false, wrapsAsDrawn_ = true;
    mutable float fittedSpacing_ = 0.0f;
    mutable std::string cachedText_;
    mutable Color cachedColor_;
    mutable int cachedSize_ = -1;
    mutable bool cachedBold_ = false, cachedItalic_ = false, cachedRich_ = true;
};

} // namespace engine
