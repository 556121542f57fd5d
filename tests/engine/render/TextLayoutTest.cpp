/*
 * Checks how text runs become positioned glyphs and lines, how a line is aligned in a rectangle,
 * and how UTF-8 bytes are decoded. A fake font with round numbers replaces real metrics, so
 * expected widths and baselines can be worked out by hand. Layout coordinates run down from the
 * top of the text, and AlignedPen turns them into the rectangle's upward y.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

// Every glyph is 10 units wide per 40 of size (bold 12), lines 20 high per 40 with an ascent of 15.
class FixedMetrics : public FontMetrics {
  public:
    // Scales with size and ignores the character: a bold glyph at 80 is 12 * 80 / 40 = 24 wide.
    float Advance(char32_t, int size, bool bold) override { return (bold ? 12.0f : 10.0f) * size / 40.0f; }
    float Ascent(int size, bool) override { return 15.0f * size / 40.0f; }
    float LineHeight(int size, bool) override { return 20.0f * size / 40.0f; }
};

// At size 40 the metrics apply unscaled, so a text's width is ten times its number of characters.
std::vector<TextRun> Plain(const std::string& s) {
    return {TextRun{s, Color::white(), 40, false, false}};
}

// A line is a half-open range of glyph indices, so an empty line has first equal to last.
// Narrowing to char is enough for the ASCII texts used here.
std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const auto& line : layout.lines) {
        std::string s;
        for (std::size_t i = line.first; i < line.last; ++i)
            s += static_cast<char>(layout.glyphs[i].ch);
        out.push_back(s);
    }
    return out;
}

TEST(TextLayout, BreaksLinesAtSpacesAndNewlinesButNeverInsideAWord) {
    FixedMetrics m;
    // A maxWidth of 0 means no limit. At 75, "one two" takes 70 and fits, while adding the next
    // word would need 130; at 30, "one" fits exactly. A trailing newline opens an empty last line,
    // and empty text still yields one line.
    struct Case {
        std::string text;
        float maxWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 75, {"one two", "three"}},
        // A word wider than the line stays whole on a line of its own.
        {"one two three", 30, {"one", "two", "three"}},
        {"abcdefgh", 30, {"abcdefgh"}},
        {"ab abcdefgh cd", 30, {"ab", "abcdefgh", "cd"}},
        {"abcdefgh\nab", 30, {"abcdefgh", "ab"}},
        {"a\nb", 0, {"a", "b"}},
        {"a\n\nb", 0, {"a", "", "b"}},
        {"end\n", 0, {"end", ""}},
        {"", 100, {""}},
    };
    for (const auto& c : cases) {
        TextLayout layout = LayoutRuns(Plain(c.text), c.maxWidth, 1.0f, m);
        auto lines = Lines(layout);
        EXPECT_EQ(lines, c.lines) << '"' << c.text << "\" in " << c.maxWidth;
        for (std::size_t i = 0; i < layout.lines.size() && i < lines.size(); ++i) {
            // Only a line holding one word may be wider than the room.
            if (c.maxWidth > 0 && lines[i].find(' ') == std::string::npos) continue;
            if (c.maxWidth > 0) {
                EXPECT_LE(layout.lines[i].width, c.maxWidth) << c.text;
            }
        }
    }
}

TEST(TextLayout, SpacesAtAWrapDoNotCountInTheLineWidth) {
    FixedMetrics m;
    TextLayout layout = LayoutRuns(Plain("ab   cd"), 40, 1.0f, m);
    ASSERT_EQ(layout.lines.size(), 2u);
    // The two letters take 20; counting the three spaces at the break would make it 50, wider than
    // the room.
    EXPECT_FLOAT_EQ(layout.lines[0].width, 20);
    EXPECT_EQ(Lines(layout)[1], "cd");
}

TEST(TextLayout, MixedRunsTakeTheirOwnSizesAndTheTallestSetsTheLine) {
    FixedMetrics m;
    std::vector<TextRun> runs{{"ab", Color::white(), 40, false, false},
                              {"CD", Color::white(), 80, true, false}};
    TextLayout layout = LayoutRuns(runs, 0, 1.0f, m);
    ASSERT_EQ(layout.glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(layout.glyphs[2].pen.x, 20);
    EXPECT_FLOAT_EQ(layout.glyphs[3].pen.x, 44); // bold at 80: 24 wide
    EXPECT_FLOAT_EQ(layout.size.x, 68);
    // The larger run sets the line: height 20 * 80 / 40 = 40 and ascent 15 * 80 / 40 = 30. The
    // smaller glyphs move down to that baseline.
    EXPECT_FLOAT_EQ(layout.size.y, 40);
    for (const auto& g : layout.glyphs)
        EXPECT_FLOAT_EQ(g.pen.y, 30); // one shared baseline
    // A glyph points at the caller's run and not at a copy, so the runs must outlive any use of
    // this pointer.
    EXPECT_EQ(layout.glyphs[2].run, &runs[1]);
}

TEST(TextLayout, LineSpacingStretchesLines) {
    FixedMetrics m;
    TextLayout layout = LayoutRuns(Plain("a\nb"), 0, 1.5f, m);
    EXPECT_FLOAT_EQ(layout.size.y, 60);
    // Spacing stretches the step from line to line, 20 * 1.5 = 30, but not the ascent of 15 inside
    // the line.
    EXPECT_FLOAT_EQ(layout.glyphs[1].pen.y, 30 + 15);
}

TEST(TextLayout, AlignmentPlacesLinesInsideTheRect) {
    FixedMetrics m;
    TextLayout layout = LayoutRuns(Plain("ab\nabcd"), 0, 1.0f, m); // lines 20 and 40 wide, 40 high
    const Rect rect{100, 200, 100, 100};
    // The rectangle's top is at 300. The 40 high block starts there, at 270 when centred or at 240
    // when it rests on the bottom, and the pen sits an ascent of 15 lower. Across, the 20 wide
    // first line starts at 100, 180 or 140.
    struct Case {
        TextAnchor anchor;
        glm::vec2 firstPen; // pen of the first glyph of the first line
    } cases[] = {
        {TextAnchor::UpperLeft, {100, 300 - 15}},
        {TextAnchor::UpperRight, {180, 300 - 15}},
        {TextAnchor::MiddleCenter, {140, 270 - 15}},
        {TextAnchor::LowerCenter, {140, 240 - 15}},
    };
    for (const auto& c : cases) {
        glm::vec2 p = AlignedPen(layout, layout.lines[0], layout.glyphs[0], rect, c.anchor);
        EXPECT_FLOAT_EQ(p.x, c.firstPen.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(p.y, c.firstPen.y) << static_cast<int>(c.anchor);
    }
}

TEST(Utf8, DecodesCyrillicAndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("Кейс"), U"Кейс");
    EXPECT_EQ(DecodeUtf8("a\xE2\x82\xAC"), U"a€");
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x8E\x81"), U"\U0001F381");
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              U"a\uFFFDb");
    EXPECT_EQ(DecodeUtf8("\xD0"), U"\uFFFD");                     // cut short
    // Each byte of a refused sequence gets its own replacement character, so two bytes give two
    // here and the three of the surrogate give three.
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");           // over-long form of '/'
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD"); // a lone surrogate
}

} // namespace
} // namespace engine::render
