/*
 * Feeds made-up mouse and key events into Input and reads them back as a game would. BeginFrame
 * marks the frame boundary: it ends the one-frame signals (down, up, movement, scroll), while held
 * buttons and keys carry over. Events therefore have to be sent after BeginFrame to count for that
 * frame.
 */
#include "engine/input/Input.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Input keeps its state in statics, so it is reset on both sides of a test; a held button would
// otherwise leak into the next.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, DownAndUpLastOneFrameWhileHeldLastsUntilRelease) {
    Input::BeginFrame();
    Input::SetMouseButton(0, true, {100, 200});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100, 200, 0));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::SetMouseButton(0, true, {100, 200}); // a repeated press changes nothing
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Input::BeginFrame();
    Input::SetMouseButton(0, false, {110, 200});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(7)); // no such button
}

TEST_F(InputTest, MouseAxesAreThisFramesMovement) {
    // Sent before the frame begins, so it only sets the starting point and adds no movement.
    Input::MoveMouse({500, 500});
    Input::BeginFrame();
    Input::MoveMouse({520, 480});
    Input::MoveMouse({530, 470});
    // Both moves add up: 530 - 500 = 30 units across, read as 3.0, so the axis is a tenth of the
    // distance. Downwards, 470 - 500 gives -3.0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -3.0f);
    Input::Scroll({0, 2});
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 2.0f);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputTest, AnUnknownAxisReadsZeroAndIsReportedOnce) {
    int warnings = 0;
    // Counts warnings only, as the comparison adds one or zero for each line heard.
    int id = Debug::AddListener(
        [&](LogLevel level, const std::string&) { warnings += level == LogLevel::Warning; });
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal2"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal2"), 0.0f);
    Debug::RemoveListener(id);
    EXPECT_EQ(warnings, 1);
}

TEST_F(InputTest, KeysGoDownOnceUntilReleased) {
    Input::BeginFrame();
    Input::SetKey(KeyCode::Escape, true);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Input::BeginFrame();
    Input::SetKey(KeyCode::Escape, true); // key repeat
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::SetKey(KeyCode::Escape, false);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // None stands for no key, so pressing it must not register as held.
    Input::SetKey(KeyCode::None, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

} // namespace
} // namespace engine
