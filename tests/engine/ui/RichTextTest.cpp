/*
 * Checks how markup is cut into runs of text that share one style. Parse gets the markup and a
 * base style; a tag changes the style until it is closed, and neighbouring text of equal style
 * stays in one run. The first table holds markup that is understood, the second markup that must
 * come back untouched, and the last tests mix the two or go to extremes of length, depth and size.
 */
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <ostream>

using engine::Color;
using engine::RichText;
using engine::TextRun;

namespace {
const Color kWhite = Color::white();
// Alpha is the lowest byte: 0xff0000ff is opaque red, 0x00ff0080 is green at 128 / 255.
Color Hex(unsigned rgba) {
    return Color::FromHex(rgba);
}
// The defaults must match both the style given in GivesRuns and RichText::Style{}, because the
// later tests parse with the latter and compare against plain Spans. If the default style changes,
// these have to change along with it.
TextRun Span(std::string text, Color color = kWhite, int size = 40, bool bold = false) {
    return TextRun{std::move(text), color, size, bold, false};
}

std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const auto& r : runs) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "{'%s' %.3f,%.3f,%.3f,%.3f size %d%s} ", r.text.c_str(), r.color.r,
                      r.color.g, r.color.b, r.color.a, r.size, r.bold ? " bold" : "");
        out += buf;
    }
    return out;
}

struct ParseCase {
    const char* name;
    std::string markup;
    std::vector<TextRun> expected;
};
// A case prints as its name in test listings and failure messages.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesRuns) {
    const ParseCase& c = GetParam();
    auto runs = RichText::Parse(c.markup, RichText::Style{kWhite, 40, false, false});
    EXPECT_EQ(runs, c.expected) << "markup: " << c.markup << "\n got: " << Describe(runs)
                                << "\n want: " << Describe(c.expected);
}

// Sizes are worked out from the base of 40: +10 gives 50 and 50% gives 20. #f00 doubles each digit
// to ff0000. grey and gray are the same colour, so their runs join into "gh". An alpha tag
// replaces only the alpha and leaves the red as it was. When bold is closed before the colour
// opened inside it, only the bold ends and y stays red.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    ::testing::Values(
        ParseCase{"Plain", "plain text", {Span("plain text")}}, ParseCase{"Empty", "", {}},
        ParseCase{"Bold", "<b>Bold</b> text", {Span("Bold", kWhite, 40, true), Span(" text")}},
        ParseCase{"HexRgb", "<color=#FF0000>red</color>!", {Span("red", Hex(0xff0000ff)), Span("!")}},
        ParseCase{"HexRgba", "<color=#00FF0080>x</color>", {Span("x", Hex(0x00ff0080))}},
        ParseCase{"ShortHex", "<color=#f00>x</color>", {Span("x", Hex(0xff0000ff))}},
        ParseCase{"Named",
                  "<color=red>r</color><color=grey>g</color><color=gray>h</color>",
                  {Span("r", Hex(0xff0000ff)), Span("gh", Hex(0x808080ff))}},
        ParseCase{"NamedOrangeYellow",
                  "<color=orange>o</color><color=yellow>y</color>",
                  {Span("o", Hex(0xffa500ff)), Span("y", Hex(0xffff00ff))}},
        ParseCase{"QuotedValue", "<color=\"#0000FF\">b</color>", {Span("b", Hex(0x0000ffff))}},
        ParseCase{"UpperCaseTags", "<B><COLOR=RED>x</COLOR></B>", {Span("x", Hex(0xff0000ff), 40, true)}},
        ParseCase{"Size", "<size=60>big</size> small", {Span("big", kWhite, 60), Span(" small")}},
        ParseCase{"RelativeSize",
                  "<size=+10>a</size><size=50%>b</size>",
                  {Span("a", kWhite, 50), Span("b", kWhite, 20)}},
        ParseCase{"Alpha",
                  "<alpha=#80>half</alpha>full",
                  {Span("half", Color{1, 1, 1, 128 / 255.0f}), Span("full")}},
        ParseCase{"AlphaOverridesColour", "<color=#FF0000><alpha=#00>x", {Span("x", Color{1, 0, 0, 0})}},
        ParseCase{"Nested",
                  "<color=#FF0000>a<b>b<size=20>c</size></b>d</color>e",
                  {Span("a", Hex(0xff0000ff)), Span("b", Hex(0xff0000ff), 40, true),
                   Span("c", Hex(0xff0000ff), 20, true), Span("d", Hex(0xff0000ff)), Span("e")}},
        ParseCase{"NestedColoursRestoreOuter",
                  "<color=red>a<color=blue>b</color>c</color>",
                  {Span("a", Hex(0xff0000ff)), Span("b", Hex(0x0000ffff)), Span("c", Hex(0xff0000ff))}},
        ParseCase{"ClosedOutOfOrder",
                  "<b><color=red>x</b>y</color>z",
                  {Span("x", Hex(0xff0000ff), 40, true), Span("y", Hex(0xff0000ff)), Span("z")}},
        ParseCase{"UnclosedAppliesToEnd", "<b>bold to the end", {Span("bold to the end", kWhite, 40, true)}},
        ParseCase{"Cyrillic", "<color=#FFD700>Нож</color> ★", {Span("Нож", Hex(0xffd700ff)), Span(" ★")}},
        ParseCase{"Newlines", "a\n<b>b</b>", {Span("a\n"), Span("b", kWhite, 40, true)}}),
    [](const auto& test) { return std::string(test.param.name); });

// Anything that is not a well-formed tag we know stays visible exactly as written.
struct LiteralCase {
    const char* name;
    std::string markup;
};
// A case prints as its name in test listings and failure messages.
void PrintTo(const LiteralCase& c, std::ostream* os) {
    *os << c.name;
}

class RichTextLiteral : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(RichTextLiteral, StaysAsWritten) {
    const LiteralCase& c = GetParam();
    auto runs = RichText::Parse(c.markup, RichText::Style{});
    // Stops here on any other count, as runs[0] does not exist in an empty list. One run also
    // means that a rejected tag does not split the text around it.
    ASSERT_EQ(runs.size(), 1u) << Describe(runs);
    EXPECT_EQ(runs[0], Span(c.markup));
}

// The table above accepts colours of 3, 6 or 8 hex digits; 5 are refused, and so is an unknown
// name. Alpha needs the # and two digits. A closing tag whose opening was refused or never came
// stays in the text as well.
INSTANTIATE_TEST_SUITE_P(
    Malformed, RichTextLiteral,
    ::testing::Values(LiteralCase{"BadHex", "<color=#GG0000>x</color>"},
                      LiteralCase{"HexWrongLength", "<color=#12345>x"},
                      LiteralCase{"UnknownName", "<color=chartreuse-ish>x"},
                      LiteralCase{"UnknownTag", "<foo>bar</foo>"}, LiteralCase{"LessThanSigns", "a < b > c"},
                      LiteralCase{"NoClosingBracket", "<b"}, LiteralCase{"LoneBracket", "<"},
                      LiteralCase{"EmptyTag", "<>"}, LiteralCase{"CloseWithoutOpen", "x</b></color></size>"},
                      LiteralCase{"SizeNotNumber", "<size=abc>x"}, LiteralCase{"SizeEmpty", "<size=>x"},
                      LiteralCase{"AlphaBad", "<alpha=80>x<alpha=#8>"},
                      LiteralCase{"ColorWithoutValue", "<color>x"}, LiteralCase{"BoldWithValue", "<b=1>x"},
                      LiteralCase{"TagTooLong", "<color=#" + std::string(200, 'F') + ">x"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(RichText, LiteralTextAroundValidTagsKeepsBoth) {
    // The first bracket must not swallow the text up to the end of the bold tag: it stays as
    // written, and the bold tag after it still counts.
    auto runs = RichText::Parse("1 < 2 <b>yes</b> <nope>", RichText::Style{});
    ASSERT_EQ(runs.size(), 3u) << Describe(runs);
    EXPECT_EQ(runs[0].text, "1 < 2 ");
    EXPECT_EQ(runs[1], Span("yes", kWhite, 40, true));
    EXPECT_EQ(runs[2].text, " <nope>");
}

TEST(RichText, SurvivesHostileInput) {
    // No bracket is ever closed, so all 100000 characters have to come out as one run.
    std::string many(100000, '<');
    auto runs = RichText::Parse(many, RichText::Style{});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text.size(), many.size());

    std::string deep;
    // Opens 10000 tags without closing one; the repeats change nothing in the style, so a single
    // red bold run is left.
    for (int i = 0; i < 5000; ++i)
        deep += "<b><color=red>";
    deep += "x";
    auto nested = RichText::Parse(deep, RichText::Style{});
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested[0], Span("x", Hex(0xff0000ff), 40, true));

    // The length is given because the string holds a zero byte, at which a plain C string would
    // end. The test asks only that nothing is thrown, not for a particular result.
    std::string binary("\xff<\x00>\xc3<b>", 7);
    EXPECT_NO_THROW(RichText::Parse(binary, RichText::Style{}));
}

TEST(RichText, SizesAreKeptInARange) {
    // Sizes are held between 1 and 1000: 0 and -100 both end at 1, and 99999 ends at 1000.
    auto runs = RichText::Parse("<size=0>a</size><size=99999>b</size><size=-100>c", RichText::Style{});
    ASSERT_EQ(runs.size(), 3u) << Describe(runs);
    EXPECT_EQ(runs[0].size, 1);
    EXPECT_EQ(runs[1].size, 1000);
    EXPECT_EQ(runs[2].size, 1);
}

} // namespace
