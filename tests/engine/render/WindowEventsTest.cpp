/*
 * Drives a real window with synthetic SDL events and checks what comes out at the far end: input
 * state, button clicks, field text and the window's callbacks. A test queues events with Push,
 * Mouse or Key, and nothing is handled until Frame polls the window and steps the world. Input is
 * shared by the whole process, so it is reset before and after each test. Where no OpenGL window
 * can be opened, the tests are skipped.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace engine::render {
namespace {

// Events go through SDL's own queue into a real (offscreen) window, as a desktop would deliver them.
class WindowEventsTest : public ::testing::Test {
  protected:
    // GTEST_SKIP returns from here, so on a machine without OpenGL the canvas stays null and the
    // test body does not run; TearDown still does.
    void SetUp() override {
        std::string error = window.Open({540, 960, "events", true, false});
        if (!error.empty()) GTEST_SKIP() << "no OpenGL here: " << error;
        EventSystem::Ensure(world);
        canvas = world.Add(Canvas::Create("Canvas"));
        Input::Reset();
        world.Step(1.0f / 60.0f);
    }
    void TearDown() override { Input::Reset(); }
    // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it. The
    // ASSERT leaves this helper alone, not the test that called it.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
        e.type = SDL_KEYUP;
        Push(e);
    }
    // BeginFrame comes before polling, so the presses this poll delivers are still visible to the
    // world's step and to checks made after Frame returns.
    bool Frame(const WindowEvents& events = {}) {
        Input::BeginFrame();
        bool open = window.PollEvents(events);
        world.Step(1.0f / 60.0f);
        return open;
    }

    Window window;
    World world;
    GameObject* canvas = nullptr;
};

TEST_F(WindowEventsTest, AClickInTheWindowPressesTheButtonUnderIt) {
    Button* button = ui::MakeButton(canvas, "Button", "Go");
    button->rectTransform()->Place({0.5f, 0.5f}, {300, 200}, {0, 300}); // canvas centre (540, 1260)
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Canvas (540, 1260) is window (270, 960 - 630) in a 540x960 window.
    Mouse(SDL_MOUSEMOTION, 270, 330);
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 330);
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, 540, 1);
    EXPECT_NEAR(Input::mousePosition().y, 1260, 1);
    Mouse(SDL_MOUSEBUTTONUP, 270, 330);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(clicks, 1);
    // A click beside it reaches nothing.
    Mouse(SDL_MOUSEBUTTONDOWN, 20, 900);
    // Window (20, 900) is canvas (40, 120). Press and release share one frame here, unlike the
    // click above.
    Mouse(SDL_MOUSEBUTTONUP, 20, 900);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowEventsTest, TypedTextAndEditingKeysGoToTheFocusedField) {
    InputField* field = ui::MakeInputField(canvas, "Field");
    field->ActivateInputField();
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Ёжик");
    Push(text);
    // One frame handles the whole queue in order: Backspace takes the two-byte "к" off whole, Home
    // puts the caret in front, "A" goes in there and Return ends the edit.
    Key(SDLK_BACKSPACE);
    Key(SDLK_HOME);
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "A");
    Push(text);
    Key(SDLK_RETURN);
    Frame();
    EXPECT_EQ(field->text(), "AЁжи");
    EXPECT_EQ(ended, "AЁжи");
}

TEST_F(WindowEventsTest, EscapeAsksToGoBackAndClosingTheWindowEndsTheLoop) {
    int backs = 0, quits = 0;
    WindowEvents events;
    events.back = [&] { ++backs; };
    events.quit = [&] { ++quits; };
    Key(SDLK_ESCAPE);
    EXPECT_TRUE(Frame(events));
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(Frame(events));
    EXPECT_EQ(quits, 1);
}

// A phone's back key goes back as Escape does; the system's background and end notices reach the game, and
// the end closes the loop.
TEST_F(WindowEventsTest, AndroidsBackKeyAndTheAppLifecycleReachTheGame) {
    int backs = 0, backgrounds = 0, quits = 0;
    WindowEvents events;
    events.back = [&] { ++backs; };
    events.background = [&] { ++backgrounds; };
    events.quit = [&] { ++quits; };
    Key(SDLK_AC_BACK);
    EXPECT_TRUE(Frame(events));
    EXPECT_EQ(backs, 1);
    SDL_Event notice{};
    notice.type = SDL_APP_WILLENTERBACKGROUND;
    Push(notice);
    EXPECT_TRUE(Frame(events));
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(quits, 0);
    notice.type = SDL_APP_TERMINATING;
    Push(notice);
    EXPECT_FALSE(Frame(events));
    // Termination runs the background callback as well as quit, so the count goes from 1 to 2.
    EXPECT_EQ(backgrounds, 2);
    EXPECT_EQ(quits, 1);
}

} // namespace
} // namespace engine::render
