/*
 * Checks a slider from its stored value to what is seen on screen. Values set by code or by the
 * pointer are limited to the range, rounded if only whole numbers are allowed, and reported to
 * listeners when they really change. The fill and the knob take their anchors from the normalized
 * value. The table covers the value rules alone; the tests after it add a listener, pointer events
 * and rectangles.
 */
#include "support/UiFixture.h"

#include "engine/ui/Build.h"
#include "engine/ui/Slider.h"

#include <limits>

#include <ostream>

using namespace engine;

namespace {

struct ValueCase {
    const char* name;
    float min, max;
    bool whole;
    float input;
    float expected;
};
// A case prints as its name in test listings and failure messages.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

class SliderValue : public uitest::UiFixture, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SliderValue, IsClampedAndRounded) {
    const ValueCase& c = GetParam();
    Slider* s = ui::MakeSlider(canvas, "Count", c.min, c.max, c.whole);
    s->SetValue(c.input);
    EXPECT_FLOAT_EQ(s->value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SliderValue,
    ::testing::Values(
        ValueCase{"InRange", 0, 1, false, 0.25f, 0.25f}, ValueCase{"BelowMin", 1, 10, false, -3, 1},
        ValueCase{"AboveMax", 1, 10, false, 99, 10}, ValueCase{"WholeRoundsDown", 1, 10, true, 3.4f, 3},
        ValueCase{"WholeRoundsUp", 1, 10, true, 3.6f, 4}, ValueCase{"WholeClamped", 1, 10, true, 10.7f, 10},
        ValueCase{"NotANumber", 2, 5, false, std::numeric_limits<float>::quiet_NaN(), 2},
        ValueCase{"SwappedRange", 10, 1, false, 20, 10}, ValueCase{"EmptyRange", 3, 3, true, 7, 3}),
    [](const auto& test) { return std::string(test.param.name); });

class SliderTest : public uitest::UiFixture {
  protected:
    SliderTest() {
        slider = ui::MakeSlider(canvas, "Count", 1, 10, true);
        // 600 wide, centred on the canvas: x from 240 to 840.
        slider->onValueChanged.AddListener([this](float v) { seen.push_back(v); });
        Step();
    }
    Slider* slider = nullptr;
    std::vector<float> seen;
};

TEST_F(SliderTest, RaisesOnValueChangedOnlyForRealChanges) {
    slider->SetValue(4);
    slider->SetValue(4.2f); // rounds to the same whole number
    slider->SetValue(100);
    slider->SetValueWithoutNotify(5);
    // One entry per reported change: 100 arrives as the stored 10, and the silent change to 5 is
    // missing.
    EXPECT_EQ(seen, (std::vector<float>{4, 10}));
    EXPECT_FLOAT_EQ(slider->value(), 5);
}

TEST_F(SliderTest, TheKnobStaysOnTheTrackAtBothEnds) {
    RectTransform* track = slider->rectTransform();
    for (float value : {1.0f, 10.0f}) {
        slider->SetValue(value);
        Step();
        Rect knob = slider->handleRect->WorldRect(), room = track->WorldRect();
        EXPECT_GE(knob.x, room.x - 0.01f) << value;
        EXPECT_LE(knob.xMax(), room.xMax() + 0.01f) << value;
    }
    // The loop ends with the value 10, so the knob is still at the top here.
    EXPECT_NEAR(slider->handleRect->WorldRect().xMax(), track->WorldRect().xMax(), 0.01f)
        << "at the top the knob reaches the track's end";
}

TEST_F(SliderTest, RangeChangesApplyToTheStoredValue) {
    slider->SetValue(8);
    // The stored 8 is pulled down to 6 without another SetValue.
    slider->maxValue = 6;
    EXPECT_FLOAT_EQ(slider->value(), 6);
    slider->maxValue = 10;
    slider->wholeNumbers = false;
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueFromThePointer) {
    // 240 is the left end of the track, half a knob before the knob's travel starts at 260, so it
    // counts as 1. That is the value already held, which is why seen begins with 6. For 540 it is
    // (540 - 260) / 560 = 0.5, and 1 + 0.5 * 9 = 5.5.
    events->HandlePointerDown({240, 960});
    EXPECT_FLOAT_EQ(slider->value(), 1);
    events->HandlePointerMove({540, 960}); // half way: 5.5 rounds to 6
    EXPECT_FLOAT_EQ(slider->value(), 6);
    events->HandlePointerMove({2000, 960}); // far past the end
    EXPECT_FLOAT_EQ(slider->value(), 10);
    events->HandlePointerUp({2000, 960});
    EXPECT_EQ(seen, (std::vector<float>{6, 10}));
    Step();
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 1.0f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider->SetValue(4); // (4 - 1) / 9
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 3.0f / 9);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMin.x, 0);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 3.0f / 9);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMax.x, 3.0f / 9);
    // A third of the travel is 186.67, so the centre is expected at 446.67.
    Rect handle = slider->handleRect->WorldRect();
    // The knob travels the track less half a knob at either end: 260 to 820.
    EXPECT_NEAR(handle.center().x, 260 + 560 * 3.0f / 9, 0.01f);
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer) {
    slider->SetValue(3);
    slider->SetInteractable(false);
    // This covers the whole track and would end at 10 on an interactable slider.
    events->Drag({240, 960}, {840, 960});
    EXPECT_FLOAT_EQ(slider->value(), 3);
}

} // namespace
