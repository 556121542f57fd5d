/*
 * Runs script command lines through the driver inside the test process and checks both the answer
 * text and the engine state left behind. The fixture builds a world with a canvas and one input
 * field, and its Run turns an answer into a single string that the tests compare. Commands that
 * advance frames do so in that same world, so a test can read the field, the clock, or a
 * component's log straight afterwards. Time scale, clock and mouse input are static state shared
 * across tests, so whatever a test changes there has to be put back.
 */
#include "app/Driver.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {
// The driver run in-process on a small scene: a canvas with a nickname field.
struct DriverCommandsTest : ::testing::Test {
    // Declared before driver, so it is destroyed after it: members go in reverse order, and the
    // driver is built on this world.
    World world;
    InputField* field = nullptr;
    std::vector<std::string> changes, ends;
    std::unique_ptr<app::Driver> driver;

    void SetUp() override {
        EventSystem::Ensure(world);
        GameObject* canvas = world.Add(Canvas::Create("Canvas"));
        field = ui::MakeInputField(canvas, "NicknameField", "Nickname");
        // Both "Player_1" and the "Ironvale" typed later are exactly 8 characters, so they fit the
        // limit with nothing to spare.
        field->characterLimit = 8;
        field->SetTextWithoutNotify("Player_1");
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        driver = std::make_unique<app::Driver>(world);
        // A pinned time is saved before any command can move the clock; an empty value tells
        // TearDown that the system clock was in use.
        if (Clock::IsPinned()) pinned = Clock::Now();
    }
    // Undoes the time scale set by the wait test and the time set by the clock test, which would
    // otherwise leak into later tests in the same process.
    void TearDown() override {
        Time::timeScale = 1.0f;
        if (pinned)
            Clock::Pin(*pinned);
        else
            Clock::UseSystem();
    }
    std::optional<Clock::TimePoint> pinned;

    // The answer lines, prefixed by "FAILED " when the command failed.
    std::string Run(const std::string& line) {
        // Answer lines are joined with newlines and none at the end, so a successful command with
        // no lines gives "". The failure mark stands once, before the first line: a failed command
        // answering "error: x" gives "FAILED error: x". The quit flag is required by Execute but
        // not looked at here.
        std::vector<std::string> answer;
        bool quit = false;
        std::string out = driver->Execute(line, answer, quit) ? "" : "FAILED ";
        for (std::size_t i = 0; i < answer.size(); ++i)
            out += (i ? "\n" : "") + answer[i];
        return out;
    }
};
} // namespace

TEST_F(DriverCommandsTest, TypingCutsAtTheLimitAndRaisesTheFieldsEvents) {
    EXPECT_EQ(Run("type Canvas/NicknameField Ironvale rules"), "ok");
    EXPECT_EQ(field->text(), "Ironvale");
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), "Ironvale");
    // Comparing the whole list pins a single end-of-edit event, while for changes just the last
    // value matters, not how many came before it.
    EXPECT_EQ(ends, (std::vector<std::string>{"Ironvale"}));
}

// The text is whatever follows the one blank or tab after the path; a path alone types an empty text.
TEST_F(DriverCommandsTest, TypingSplitsThePathFromTheTextAtABlankOrATab) {
    struct Case {
        const char* line;
        const char* typed;
    } cases[] = {
        {"type Canvas/NicknameField Ace", "Ace"},   {"type\tCanvas/NicknameField\tTab", "Tab"},
        {"type\tCanvas/NicknameField", ""},         {"type Canvas/NicknameField", ""},
        {"type Canvas/NicknameField  two", " two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Refilled before each case, because two cases in a row expect an empty text and the
        // second would otherwise pass on what the first left.
        field->SetTextWithoutNotify("Player_1");
        EXPECT_EQ(Run(c.line), "ok");
        EXPECT_EQ(field->text(), c.typed);
    }
}

// A word after the path is a mistake in the script: the command fails rather than doing half of it.
TEST_F(DriverCommandsTest, CommandsOfOnePathRefuseMoreWords) {
    for (const char* line :
         {"tap Canvas/NicknameField now", "text Canvas/NicknameField x", "active Canvas x",
          "interactable Canvas/NicknameField x", "count Canvas x", "tree Canvas x", "overflow Canvas x"}) {
        SCOPED_TRACE(line);
        std::string answer = Run(line);
        // rfind with position 0 can match only at the start, so this is a "begins with" test; the
        // word quoted after the prefix is left open.
        EXPECT_EQ(answer.rfind("FAILED error: unexpected \"", 0), 0u) << answer;
    }
    // The same path without the extra word works, so the refusals above are not due to the path.
    EXPECT_EQ(Run("active Canvas"), "true");
}

TEST_F(DriverCommandsTest, OverflowListsTheActiveLabelsWhoseTextStandsOutOfTheirRectangle) {
    EXPECT_EQ(Run("overflow"), "") << "the field's texts fit";
    GameObject* canvas = world.Find("Canvas");
    // The last argument becomes the minimum font size, the floor for a label that shrinks from
    // size 40 to fit its room.
    auto label = [&](GameObject* parent, const char* text, glm::vec2 room, int min) {
        Text* t = ui::MakeText(parent, "Label", text, 40);
        t->rectTransform()->Place({0.5f, 0.5f}, room);
        t->minFontSize = min;
        return t;
    };
    label(canvas, "Fits", {300, 60}, 0);
    // Even at its floor of 36 the single word needs 396 units of width and has 100, so shrinking
    // cannot help.
    label(canvas, "Supercalifragilistic", {100, 100}, 36);
    // With best fit off the size stays at 40, and three lines need a height of 138 where there is
    // 60.
    label(canvas, "a\nb\nc", {300, 60}, 0)->bestFit = false;
    GameObject* hidden = ui::MakeObject(canvas, "Hidden");
    label(hidden, "Supercalifragilistic", {100, 60}, 36);
    // This label has the long word in a narrow room too, so its absence from the list comes from
    // its parent being inactive.
    hidden->SetActive(false);
    EXPECT_EQ(Run("overflow"), "Canvas/Label[1] \"Supercalifragilistic\" needs 396x41 in 100x100 at size 36: "
                               "a word is wider than the "
                               "line\n"
                               "Canvas/Label[2] \"a\\nb\\nc\" needs 22x138 in 300x60 at size 40: taller");
    // Three siblings share the name Label; the path without an index does not report the two that
    // overflow.
    EXPECT_EQ(Run("overflow Canvas/Label"), "");
    EXPECT_EQ(Run("overflow Canvas/Hidden"), "") << "inactive labels are not drawn";
    EXPECT_EQ(Run("overflow Canvas/Nothing").rfind("FAILED error: no object", 0), 0u);
}

TEST_F(DriverCommandsTest, PrefSetRefusesFloatsNoFloatCanHold) {
    // The largest float is about 3.4e38, so 1e39 is too big though a double holds it, and 1e400 is
    // beyond a double as well. 3e38 below still fits.
    for (const char* value : {"1e39", "-1e39", "inf", "nan", "1e400"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Run(std::string("pref set DriverProbe float ") + value).rfind("FAILED error: ", 0), 0u);
        EXPECT_EQ(Run("pref has DriverProbe"), "false");
    }
    EXPECT_EQ(Run("pref set DriverProbe float 3e38"), "ok");
    // A key left behind would make the "false" expected in the loop fail if the test ran again on
    // the same preferences.
    EXPECT_EQ(Run("pref delete DriverProbe"), "ok");
}

TEST_F(DriverCommandsTest, TypingIntoAFieldThePlayerCannotUseFailsAndKeepsItsText) {
    struct Case {
        const char* name;
        std::function<void(InputField*)> lock;
        const char* reason;
    } cases[] = {
        {"hidden", [](InputField* f) { f->gameObject()->SetActive(false); }, "is inactive"},
        {"switched off", [](InputField* f) { f->SetInteractable(false); }, "is not interactable"},
    };
    for (const Case& c : cases) {
        // Both locks are lifted first; otherwise the second case would still be inactive from the
        // first and report the wrong reason. The event lists are cleared after that, so they hold
        // just what the refused command caused.
        field->gameObject()->SetActive(true);
        field->SetInteractable(true);
        changes.clear();
        ends.clear();
        c.lock(field);
        std::string answer = Run("type Canvas/NicknameField Hacker");
        EXPECT_EQ(answer.rfind("FAILED error: ", 0), 0u) << c.name << ": " << answer;
        EXPECT_NE(answer.find(c.reason), std::string::npos) << c.name << ": " << answer;
        EXPECT_EQ(field->text(), "Player_1") << c.name;
        EXPECT_TRUE(changes.empty() && ends.empty()) << c.name;
    }
}

TEST_F(DriverCommandsTest, WaitRunsUntilThatMuchGameTimeHasPassedUnderAnyTimeScale) {
    // Frames are 1/60 s of real time, so the count is seconds / timeScale * 60: half a second at
    // scale 2 takes 0.5 / 2 * 60 = 15 frames.
    struct Case {
        float timeScale;
        const char* seconds;
        double gameSeconds; // game time that must have passed
        long maxFrames;     // frames it may take at most
    } cases[] = {
        {1.0f, "1", 1.0, 60},   {0.5f, "1", 1.0, 120}, {0.1f, "1", 1.0, 600},
        {2.0f, "0.5", 0.5, 15}, {0.0f, "1", 0.0, 60}, // a stopped clock: the wait counts real frames instead
                                                      // of never ending
    };
    for (const Case& c : cases) {
        Time::timeScale = c.timeScale;
        double before = Time::time;
        long frame = Time::frameCount;
        EXPECT_EQ(Run(std::string("wait ") + c.seconds), "ok");
        // The small tolerance absorbs rounding from adding up many frame steps.
        EXPECT_GE(Time::time - before, c.gameSeconds - 1e-4) << "time scale " << c.timeScale;
        EXPECT_LE(Time::frameCount - frame, c.maxFrames) << "time scale " << c.timeScale;
        // Together with the line above this allows maxFrames or one less, so a wait that ends
        // early fails too.
        EXPECT_GE(Time::frameCount - frame, c.maxFrames - 1) << "time scale " << c.timeScale;
    }
}

TEST_F(DriverCommandsTest, ClockCommandsRefuseDatesAndSpansThatAreNotReal) {
    EXPECT_EQ(Run("clock set 2026-12-23T10:00:00"), "2026-12-23T10:00:00");
    // The commands build on each other: 90 seconds on gives 10:01:30, then an hour back gives
    // 09:01:30, the time each refused command must leave in place.
    EXPECT_EQ(Run("clock advance 90"), "2026-12-23T10:01:30");
    EXPECT_EQ(Run("clock advance -3600"), "2026-12-23T09:01:30");
    for (const char* bad : {"clock set 2026-02-30T10:00:00", "clock set 2026-12-23junk",
                            "clock advance 1e300", "clock advance -1e20", "clock advance 6000000000"}) {
        std::string answer = Run(bad);
        EXPECT_EQ(answer.rfind("FAILED error: ", 0), 0u) << bad << ": " << answer;
        // Advancing by 0 reads the clock without moving it.
        EXPECT_EQ(Run("clock advance 0"), "2026-12-23T09:01:30")
            << "the clock stays where it was after " << bad;
    }
}

namespace {
// Records what a behaviour that polls the mouse sees in its Update, as the model turner does.
struct MousePoller : Behaviour {
    std::vector<std::string> seen;
    // Adds one entry per frame, so the length of the list also counts the frames run.
    void Update() override {
        seen.push_back(std::string(Input::GetMouseButton(0) ? "held" : "free") +
                       (Input::GetMouseButtonDown(0) ? " down" : "") +
                       (Input::GetMouseButtonUp(0) ? " up" : "") +
                       (Input::GetAxis("Mouse X") > 0 ? " right" : ""));
    }
};
} // namespace

TEST_F(DriverCommandsTest, PointerCommandsReachCodeThatPollsTheMouseInTheNextFrame) {
    // Input state is static, so it is cleared here and again at the end to keep a held button from
    // reaching another test.
    Input::Reset();
    auto* poller = world.Add(GameObject::Create("Poller"))->AddComponent<MousePoller>();
    EXPECT_EQ(Run("pointer down 100 100"), "ok");
    EXPECT_EQ(Run("frames 1"), "ok");
    EXPECT_EQ(Run("pointer move 300 100"), "ok");
    EXPECT_EQ(Run("frames 2"), "ok");
    EXPECT_EQ(Run("pointer up"), "ok");
    EXPECT_EQ(Run("frames 1"), "ok");
    // Four entries for 1 + 2 + 1 frames show that the pointer commands run no frame themselves.
    // Press, movement and release each last one frame: the second of the two frames after the move
    // says just "held".
    EXPECT_EQ(poller->seen, (std::vector<std::string>{"held down", "held right", "held", "free up"}));
    Input::Reset();
}

TEST_F(DriverCommandsTest, KeyMovesAndPressesTheFocusAndFocusNamesIt) {
    // The field sits 200 above the centre and the button 200 below, which gives "key down" an
    // unambiguous target.
    field->rectTransform()->Place({0.5f, 0.5f}, {600, 100}, {0, 200});
    Button* ok = ui::MakeButton(world.Find("Canvas"), "OkButton", "OK");
    ok->rectTransform()->Place({0.5f, 0.5f}, {400, 120}, {0, -200});
    int clicks = 0;
    ok->onClick.AddListener([&] { ++clicks; });
    EXPECT_EQ(Run("focus"), "none");
    EXPECT_EQ(Run("key tab"), "ok");
    EXPECT_EQ(Run("focus"), "Canvas/NicknameField");
    EXPECT_EQ(Run("key down"), "ok");
    EXPECT_EQ(Run("focus"), "Canvas/OkButton");
    EXPECT_EQ(Run("key enter"), "ok");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Run("key pad-a"), "ok"); // the controller's A presses too
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Run("key Return"), "ok"); // any case, and Enter's other name
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(Run("key shift+tab"), "ok");
    // Enter clicked the button, but on the field it starts typing, which is what isFocused
    // reports.
    EXPECT_EQ(Run("key enter"), "ok");
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(Run("key escape"), "ok"); // ends the typing first
    EXPECT_FALSE(field->isFocused());
    // The full list of names is compared, so a key added to the command has to be added here as
    // well.
    EXPECT_EQ(Run("key sideways"),
              std::string("FAILED error: usage: key NAME, NAME one of: up down left right enter escape "
                          "tab shift+tab space backspace delete home end pageup pagedown f11 "
                          "pad-a pad-b pad-x pad-y pad-up pad-down pad-left pad-right pad-lb "
                          "pad-rb pad-start pad-back"));
    EXPECT_EQ(Run("focus now"), "FAILED error: usage: focus");
}
