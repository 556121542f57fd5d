#include "engine/ui/Text.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::RichText;
using engine::TextRun;

namespace {
Color Hex(unsigned rgba) {
    return Color::FromHex(rgba);
}
TextRun Span(std::string text, Color color, int size = 40, bool bold = false) {
    return TextRun{std::move(text), color, size, bold, false};
}

TEST(Text, RunsFollowTheLabelsOwnStyle) {
    engine::Text label;
    label.text = "<b>Knife</b> x";
    label.color = Hex(0x336699ff);
    label.fontSize = 52;
    ASSERT_EQ(label.Runs().size(), 2u);
    EXPECT_EQ(label.Runs()[0], Span("Knife", Hex(0x336699ff), 52, true));
    EXPECT_EQ(label.PlainText(), "Knife x");

    // Changing a field after reading the runs must not leave a stale parse behind.
    label.text = "<color=red>R</color>";
    EXPECT_EQ(label.Runs(), std::vector<TextRun>{Span("R", Hex(0xff0000ff), 52)});
    label.fontSize = 30;
    EXPECT_EQ(label.Runs()[0].size, 30);

    label.richText = false;
    EXPECT_EQ(label.PlainText(), "<color=red>R</color>");
}

TEST(Text, EstimatedSizeGrowsWithTextAndWraps) {
    engine::Text label;
    label.text = "one two three four five six";
    float oneLine = label.preferredWidth();
    EXPECT_GT(oneLine, 0);
    auto runs = label.Runs();
    glm::vec2 wrapped = engine::Text::EstimateSize(runs, oneLine / 2, 1.0f);
    glm::vec2 unwrapped = engine::Text::EstimateSize(runs, 0, 1.0f);
    EXPECT_LE(wrapped.x, oneLine / 2 + 1);
    EXPECT_GE(wrapped.y, 2 * unwrapped.y - 0.01f);
    glm::vec2 twoLines = engine::Text::EstimateSize(RichText::Parse("a\nb", {}), 0, 1.0f);
    EXPECT_FLOAT_EQ(twoLines.y, 2 * engine::Text::EstimateSize(RichText::Parse("a", {}), 0, 1.0f).y);
    // Cyrillic letters are two bytes each but one character wide.
    EXPECT_FLOAT_EQ(engine::Text::EstimateSize(RichText::Parse("Нож", {}), 0, 1).x,
                    engine::Text::EstimateSize(RichText::Parse("abc", {}), 0, 1).x);
}

TEST(Text, InstalledMeasurerIsUsed) {
    engine::Text::SetMeasurer([](const std::vector<TextRun>& runs, float, float) {
        return glm::vec2(static_cast<float>(runs.size()) * 7, 3);
    });
    engine::Text label;
    label.text = "<b>a</b>b";
    EXPECT_FLOAT_EQ(label.preferredWidth(), 14);
    engine::Text::SetMeasurer(nullptr);
    EXPECT_NE(label.preferredWidth(), 14);
}

} // namespace
