#pragma once
#include "engine/core/Transform.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextRun.h"

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace engine::render {

// Sizes of a font's glyphs in canvas pixels, for a pixel size and weight.
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    virtual float Advance(char32_t c, int size, bool bold) = 0;
    virtual float Kerning(char32_t, char32_t, int, bool) { return 0.0f; }
    virtual float Ascent(int size, bool bold) = 0;
    virtual float LineHeight(int size, bool bold) = 0;
};

struct PlacedGlyph {
    char32_t ch;
    const TextRun* run; // style: colour, size, weight
    glm::vec2 pen; // where the glyph's origin sits on its baseline, relative to the layout's top-left, y down
};

struct TextLine {
    std::size_t first = 0, last = 0; // glyph range [first, last)
    float width = 0, ascent = 0, height = 0, top = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    glm::vec2 size{0.0f}; // widest line, total height
};

// UTF-8 to code points; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// Lines break at "\n" and, when maxWidth > 0, at the last space that keeps a line within maxWidth; a word
// longer than a line is never split, it makes a line of its own that is wider than maxWidth. Spaces at a
// wrap are not counted in the line's width.
TextLayout LayoutRuns(const std::vector<TextRun>& runs, float maxWidth, float lineSpacing,
                      FontMetrics& metrics);

// The offset that puts a glyph pen (relative to the layout's top-left, y down) into canvas space
// (origin bottom-left, y up) for a line aligned inside rect.
glm::vec2 AlignedPen(const TextLayout& layout, const TextLine& line, const PlacedGlyph& g, const Rect& rect,
                     TextAnchor alignment);

} // namespace engine::render
