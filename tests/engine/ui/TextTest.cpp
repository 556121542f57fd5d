/*
 * Checks how a label turns tagged text into styled runs, measures them and picks a font size that
 * fits its rectangle. The plain tests set fields on a free-standing label, while the BestFit ones
 * place labels on a canvas in a world, because fitting needs a rectangle. Results are read back
 * right after a field changes, so one kept from before the change shows as a failure. The measurer
 * is shared by all labels, so a test that installs one puts the built-in estimate back before it
 * ends.
 */
#include "engine/ui/Text.h"
#include "engine/core/World.h"
#include "engine/ui/Build.h"
#include "engine/ui/Canvas.h"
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
    // ASSERT rather than EXPECT, since indexing a run that does not exist would be undefined
    // behaviour. The tag splits the text into the bold word and the rest.
    ASSERT_EQ(label.Runs().size(), 2u);
    EXPECT_EQ(label.Runs()[0], Span("Knife", Hex(0x336699ff), 52, true));
    EXPECT_EQ(label.PlainText(), "Knife x");

    // Changing a field after reading the runs must not leave a stale parse behind.
    label.text = "<color=red>R</color>";
    // The tag's colour wins over the label's, while the size still comes from the label, here 52.
    EXPECT_EQ(label.Runs(), std::vector<TextRun>{Span("R", Hex(0xff0000ff), 52)});
    label.fontSize = 30;
    EXPECT_EQ(label.Runs()[0].size, 30);

    // With rich text off the tags are ordinary characters and stay in the plain text.
    label.richText = false;
    EXPECT_EQ(label.PlainText(), "<color=red>R</color>");
}

TEST(Text, EstimatedSizeGrowsWithTextAndWraps) {
    engine::Text label;
    label.text = "one two three four five six";
    float oneLine = label.preferredWidth();
    EXPECT_GT(oneLine, 0);
    auto runs = label.Runs();
    // Half the width of the whole line forces at least one break, so the height must reach two
    // lines. A width of 0 means no limit and leaves the text on one line. The 1 and the 0.01 allow
    // for rounding.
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
    // Gives 7 for each run, so the bold "a" and the plain "b" make a width of 14.
    engine::Text::SetMeasurer([](const std::vector<TextRun>& runs, float, float) {
        return glm::vec2(static_cast<float>(runs.size()) * 7, 3);
    });
    engine::Text label;
    label.text = "<b>a</b>b";
    EXPECT_FLOAT_EQ(label.preferredWidth(), 14);
    // A null measurer brings the built-in estimate back; without this, later tests in the same
    // process would measure with the lambda above.
    engine::Text::SetMeasurer(nullptr);
    EXPECT_NE(label.preferredWidth(), 14);
}

// Labels measured with the built-in estimate: 0.55 of the size a letter, lines 1.15 of the size high.
struct BestFit : ::testing::Test {
    // Must stay above the canvas, whose initializer already uses it. googletest builds a new
    // fixture for each test, so no label carries over to the next.
    engine::World world;
    engine::GameObject* canvas = world.Add(engine::Canvas::Create("Canvas"));

    engine::Text* Label(const std::string& text, int size, glm::vec2 room, bool wrap = true) {
        engine::Text* label = engine::ui::MakeText(canvas, "Label", text, size);
        label->wrap = wrap;
        label->rectTransform()->Place({0.5f, 0.5f}, room);
        return label;
    }
    // Whether the label would overflow at one size more than best fit chose.
    static bool OneSizeMoreOverflows(engine::Text* label) {
        int chosen = label->resolvedFontSize();
        int min = label->minFontSize;
        // Best fit may not go under the minimum, so raising it to one above the chosen size, say
        // from 32 to 33, makes the label resolve to a larger size, and CheckOverflow tells whether
        // that one stands out. Ask only when the chosen size is below the designed one; otherwise
        // there is no larger size to try.
        label->minFontSize = chosen + 1;
        bool overflows = label->CheckOverflow().has_value();
        label->minFontSize = min;
        return overflows;
    }
};

TEST_F(BestFit, ShrinksToTheLargestSizeThatFitsAndNoFurther) {
    // The nine-letter word shows the sums: at 28 it is 9 * 0.55 * 28 = 138.6 wide against a room
    // of 100, and at 20 it is 99.
    struct Case {
        const char* what;
        std::string text;
        int size;
        glm::vec2 room;
        bool wrap;
    } cases[] = {
        {"a short caption keeps its size", "Inventory", 40, {300, 60}, false},
        {"a long balance on one line", "123456789.5", 40, {196, 60}, false},
        {"one long word in a wrapping label",
         "\u041f\u043e\u0434\u0430\u0440\u0443\u043d\u043e\u043a",
         28,
         {100, 80},
         true},
        {"a paragraph too tall for its box",
         "one two three four five six seven eight nine ten eleven twelve",
         40,
         {400, 120},
         true},
        {"a caption and a price", "SELL FOR <color=#FFE5BD>4.81 G</color>", 44, {300, 120}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Text* label = Label(c.text, c.size, c.room, c.wrap);
        EXPECT_FALSE(label->CheckOverflow().has_value()) << "fitted at " << label->resolvedFontSize();
        EXPECT_LE(label->resolvedFontSize(), c.size);
        // None of these cases sets a minimum of its own, and each has room enough to fit at half
        // its designed size or more.
        EXPECT_GE(label->resolvedFontSize(), c.size / 2);
        if (label->resolvedFontSize() < c.size) {
            EXPECT_TRUE(OneSizeMoreOverflows(label)) << "shrank further than it had to";
        }
        for (const auto& run : label->Runs())
            EXPECT_LE(run.size, c.size);
    }
    EXPECT_EQ(Label("Inventory", 40, {300, 60}, false)->resolvedFontSize(), 40);
    // Eleven characters at 32 take 11 * 0.55 * 32 = 193.6 of the 196, and at 33 they would take
    // 199.65, so 32 is the one right answer.
    EXPECT_EQ(Label("123456789.5", 40, {196, 60}, false)->resolvedFontSize(), 32);
}

TEST_F(BestFit, AWordTooLongForTheLineShrinksTheTextInsteadOfBreaking) {
    // Two words that fit one a line at a smaller size: wrapped at the space, each word whole.
    engine::Text* label = Label("Rarity \u0420\u0435\u0434\u043a\u043e\u0441\u0442\u044c", 40, {150, 120});
    // The longer word has eight letters: 176 wide at 40, too much for 150, but 149.6 at 34, where
    // two lines of 39.1 also fit the height of 120.
    int size = label->resolvedFontSize();
    EXPECT_LT(size, 40);
    // Measured alone and with no width limit, so a break inside the word cannot hide that it is
    // too wide.
    float word =
        engine::Text::Measure({TextRun{"\u0420\u0435\u0434\u043a\u043e\u0441\u0442\u044c", {}, size}}, 0).x;
    EXPECT_LE(word, 150.5f) << "the longer word fits its line whole";
}

TEST_F(BestFit, ARectangleOfOneLineKeepsTheTextOnOneLine) {
    // A badge one line high: the caption shrinks on its line instead of breaking into two.
    engine::Text* badge = Label("FREE GIFT NOW", 30, {150, 45});
    // Two lines at 30 need 2 * 1.15 * 30 = 69, more than the 45 there is, so wrapping is dropped
    // although the label asks for it. On one line the 13 characters would take 214.5 of 150, hence
    // the smaller size.
    EXPECT_FALSE(badge->wrapsAsDrawn());
    EXPECT_LT(badge->resolvedFontSize(), 30);
    EXPECT_FALSE(badge->CheckOverflow().has_value());
    EXPECT_LE(engine::Text::Measure(badge->Runs(), 0).x, 150.5f) << "one line, within the badge";
    // With room for two lines the same caption wraps at its designed size.
    badge->rectTransform()->sizeDelta = {150, 90};
    // The 69 now fits into 90, and "FREE GIFT" takes 148.5 of the 150, so nothing has to shrink.
    EXPECT_TRUE(badge->wrapsAsDrawn());
    EXPECT_EQ(badge->resolvedFontSize(), 30);
    // Without wrapping asked for, a tall rectangle keeps one line too.
    badge->wrap = false;
    EXPECT_FALSE(badge->wrapsAsDrawn());
    EXPECT_LT(badge->resolvedFontSize(), 30);
}

TEST_F(BestFit, StopsAtTheMinimumAndSaysWhatStandsOut) {
    engine::Text* word = Label("Supercalifragilistic", 40, {120, 120});
    // The minimum stops the shrinking early: twenty letters at 30 still take 330 of the 120, so
    // the word has to be reported as too long.
    word->minFontSize = 30;
    EXPECT_EQ(word->resolvedFontSize(), 30);
    auto o = word->CheckOverflow();
    ASSERT_TRUE(o.has_value());
    EXPECT_TRUE(o->wordTooLong);
    EXPECT_GT(o->needed.x, 120);
    EXPECT_EQ(o->room, glm::vec2(120, 120));

    engine::Text* tall = Label("a\nb\nc\nd", 40, {400, 100});
    // With best fit off the size stays 40, and four lines of 46 need 184 of the 100. Only the
    // height is exceeded, as each line is a single letter. Switched on again, a size of 20 gives
    // four lines of 23, 92 in all.
    tall->bestFit = false;
    EXPECT_EQ(tall->resolvedFontSize(), 40);
    o = tall->CheckOverflow();
    ASSERT_TRUE(o.has_value());
    EXPECT_TRUE(o->taller);
    EXPECT_FALSE(o->wider);
    tall->bestFit = true;
    EXPECT_FALSE(tall->CheckOverflow().has_value()) << "four lines fit at half the size";
}

TEST_F(BestFit, FollowsTheRectangleTheTextAndTheMeasurer) {
    engine::Text* label = Label("123456789.5", 40, {196, 60}, false);
    EXPECT_EQ(label->resolvedFontSize(), 32);
    label->rectTransform()->sizeDelta = {400, 60};
    EXPECT_EQ(label->resolvedFontSize(), 40) << "a wider rectangle gives the size back";
    label->text = "123456789.5 123456789.5";
    // Twenty-three characters at 40 would take 506 of the 400.
    EXPECT_LT(label->resolvedFontSize(), 40);
    label->text = "12";
    EXPECT_EQ(label->resolvedFontSize(), 40);
    // Tagged sizes shrink in proportion.
    label->text = "<size=60>Big</size> and small words";
    label->rectTransform()->sizeDelta = {300, 80};
    ASSERT_EQ(label->Runs().size(), 2u);
    int small = label->Runs()[1].size, big = label->Runs()[0].size;
    EXPECT_LT(small, 40);
    // The ratio of 60 to 40 is kept, so a small size of 20 would go with a big one of 30. Sizes
    // are whole numbers, hence the tolerance of 1.
    EXPECT_NEAR(big, 60.0f * small / 40.0f, 1.0f);
    // Layout asks for the designed size, so a fitter gives the text its full room.
    EXPECT_FLOAT_EQ(label->preferredWidth(),
                    engine::Text::EstimateSize(RichText::Parse(label->text, {Color::white(), 40}), 0).x);

    // Makes the width a hundred times the first run's size, which overflows 300 at any size within
    // reach, so the fit runs down to its floor, half of 40. A size kept from the old measurer
    // would fail here.
    engine::Text::SetMeasurer([](const std::vector<TextRun>& runs, float, float) {
        return glm::vec2(static_cast<float>(runs.front().size) * 100, 1);
    });
    EXPECT_EQ(label->resolvedFontSize(), 20) << "another measurer fits the text again";
    engine::Text::SetMeasurer(nullptr);
}

} // namespace
