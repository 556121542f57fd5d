/*
 * Turns styled runs of UTF-8 text into placed glyphs and measured lines, and maps glyph positions
 * into canvas space. LayoutRuns flattens the runs into one list of code points with advances, then
 * cuts that list into lines and stacks them downwards. Glyphs keep pointers into the caller's
 * runs, so the runs must outlive the layout. AlignedPen needs the finished layout, because it uses
 * the total height.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine::render {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the sequence length, and 0 marks a byte that cannot start
        // one. For example C3 A9 has length 2, starts cp at 3 and ends at (3 << 6) | 0x29 = 0xE9.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Rejects encodings longer than needed, surrogates and values past U+10FFFF; C0 AF would
        // otherwise read as a plain slash.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) ||
                   (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skips one byte, not the whole claimed length, so a valid character after a cut-off
            // sequence is still read.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

namespace {
struct Item {
    char32_t ch;
    const TextRun* run;
    float advance;
};
} // namespace

TextLayout LayoutRuns(const std::vector<TextRun>& runs, float maxWidth, float lineSpacing, FontMetrics& m) {
    TextLayout out;
    std::vector<Item> items;
    for (const auto& run : runs)
        for (char32_t c : DecodeUtf8(run.text)) {
            if (c == U'\r') continue;
            float adv = c == U'\n' ? 0.0f : m.Advance(c, run.size, run.bold);
            items.push_back({c, &run, adv});
        }
    const TextRun* lastRun = runs.empty() ? nullptr : &runs.back();
    // The self-comparison catches NaN, which would otherwise spread into every line's height and
    // position.
    if (lineSpacing <= 0 || lineSpacing != lineSpacing) lineSpacing = 1.0f;

    float y = 0;
    std::size_t i = 0;
    // Places items [from, to) as one line; only those before widthTo count towards its width.
    auto finishLine = [&](std::size_t from, std::size_t to, std::size_t widthTo, const TextRun* styleHint) {
        TextLine line;
        line.first = out.glyphs.size();
        float x = 0;
        float ascent = 0, height = 0;
        for (std::size_t k = from; k < to; ++k) {
            const Item& it = items[k];
            if (it.ch == U'\n') continue;
            if (k > from) x += m.Kerning(items[k - 1].ch, it.ch, it.run->size, it.run->bold);
            out.glyphs.push_back({it.ch, it.run, {x, 0}});
            x += it.advance;
            if (k < widthTo) line.width = x;
            ascent = std::max(ascent, m.Ascent(it.run->size, it.run->bold));
            height = std::max(height, m.LineHeight(it.run->size, it.run->bold));
        }
        if (height == 0 && styleHint) { // an empty line keeps the height of the text around it
            ascent = m.Ascent(styleHint->size, styleHint->bold);
            height = m.LineHeight(styleHint->size, styleHint->bold);
        }
        line.last = out.glyphs.size();
        line.ascent = ascent;
        line.top = y;
        line.height = height * lineSpacing;
        // The baseline is set last because it depends on the tallest ascent in the line, which
        // mixed sizes share.
        for (std::size_t g = line.first; g < line.last; ++g)
            out.glyphs[g].pen.y = y + ascent;
        y += line.height;
        out.size.x = std::max(out.size.x, line.width);
        out.lines.push_back(line);
    };

    if (items.empty()) {
        if (lastRun) finishLine(0, 0, 0, lastRun);
        out.size.y = y;
        return out;
    }
    while (i < items.size()) {
        std::size_t start = i;
        float x = 0;
        std::size_t lastSpace = std::string::npos;
        std::size_t end = i;
        bool hardBreak = false, overlong = false;
        for (; end < items.size(); ++end) {
            const Item& it = items[end];
            if (it.ch == U'\n') {
                hardBreak = true;
                break;
            }
            if (it.ch == U' ') lastSpace = end;
            // The tolerance absorbs float rounding, and end > start lets a line take at least one
            // item, so the outer loop advances. With advances of 10 and maxWidth 50, "aaa bbb"
            // overflows at the second b (60) and breaks at the space.
            if (maxWidth > 0 && x + it.advance > maxWidth + 0.01f && end > start && it.ch != U' ') {
                if (lastSpace == std::string::npos || lastSpace <= start) {
                    // A word wider than the line stays whole and runs past it.
                    while (end < items.size() && items[end].ch != U' ' && items[end].ch != U'\n')
                        ++end;
                    overlong = true;
                    hardBreak = end < items.size() && items[end].ch == U'\n';
                }
                break;
            }
            x += it.advance;
        }
        if (end == items.size() || hardBreak) {
            finishLine(start, end, end, items[start].run);
            i = hardBreak ? end + 1 : end;
            if (hardBreak && i == items.size()) finishLine(i, i, i, items[end].run); // text ending in "\n"
            continue;
        }
        // Wrapping: break at the last space, or after a word that is wider than the line.
        std::size_t cut = overlong ? end : lastSpace;
        std::size_t widthTo = cut;
        while (widthTo > start && items[widthTo - 1].ch == U' ')
            --widthTo;
        finishLine(start, cut, widthTo, items[start].run);
        // Spaces left at the break are skipped, so they do not indent the next line.
        i = cut;
        while (i < items.size() && items[i].ch == U' ')
            ++i;
    }
    out.size.y = y;
    return out;
}

glm::vec2 AlignedPen(const TextLayout& layout, const TextLine& line, const PlacedGlyph& g, const Rect& rect,
                     TextAnchor alignment) {
    // Each line shifts sideways by its own spare width, but all lines share one vertical shift.
    // With 60 of spare height and vy 0.5, the block starts 30 below the rectangle's top.
    float hx = HorizontalFraction(alignment), vy = VerticalFractionFromTop(alignment);
    float x = rect.x + (rect.width - line.width) * hx + g.pen.x;
    float top = rect.yMax() - (rect.height - layout.size.y) * vy;
    return {x, top - g.pen.y};
}

} // namespace engine::render
