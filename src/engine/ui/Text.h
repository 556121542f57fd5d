#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextRun.h"

#include <functional>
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

    // The text split into styled runs (one run holding the whole text when richText is off). Untagged text
    // carries the label's colour; draw each run's colour times tint and the canvas groups' alpha.
    const std::vector<TextRun>& Runs() const;
    // The text without tags.
    std::string PlainText() const;

    // Width of the text on one line (widest line) and height when wrapped to the rectangle's width.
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
    mutable std::vector<TextRun> runs_;
    mutable std::string cachedText_;
    mutable Color cachedColor_;
    mutable int cachedSize_ = -1;
    mutable bool cachedBold_ = false, cachedItalic_ = false, cachedRich_ = true;
};

} // namespace engine
