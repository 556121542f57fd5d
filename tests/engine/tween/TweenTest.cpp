/*
 * Drives tweens by stepping a world by hand and checks values, completions and lifetimes. A test
 * starts a tween on the fixture's target, sets options through the returned handle, and steps the
 * world by chosen amounts, so progress can be worked out exactly. Completion counters show that
 * callbacks run once or not at all. Further tests destroy targets, linked owners or the world
 * itself while handles are still held.
 */
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetQuiet(true);
        // Counts warnings alone. The listener captures the fixture, so TearDown must remove it
        // before the fixture is destroyed.
        logId = Debug::AddListener(
            [this](LogLevel level, const std::string&) { warnings += level == LogLevel::Warning; });
        go = world.Add(GameObject::Create("Target"));
        t = go->transform();
    }
    void TearDown() override { Debug::RemoveListener(logId); }
    void Run(float seconds, float dt = 0.1f) {
        // Rounded, not truncated: a float quotient just under a whole number would otherwise lose
        // a step.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / dt)); ++i)
            world.Step(dt);
    }

    World world;
    GameObject* go = nullptr;
    Transform* t = nullptr;
    int warnings = 0;
    int logId = 0;
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheLastFrameLandsExactly) {
    t->SetPosition({0.3f, 7, 3});
    int completions = 0;
    // From 0.3 to 0.1 is a change of -0.2. OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, hence
    // the value expected after the first step.
    Tween tween = Tweens::MoveX(t, 0.1f, 1.0f).OnComplete([&] { ++completions; });
    world.Step(0.5f);
    EXPECT_NEAR(t->position().x, 0.3f - 0.2f * 0.75f, 1e-6f) << "three quarters of the way at half time";
    EXPECT_EQ(t->position().y, 7.0f) << "only x moves";
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(completions, 0);
    world.Step(0.7f); // overshoots the end in time, not in value
    EXPECT_EQ(t->position().x, 0.1f) << "0.3 + (0.1 - 0.3) would miss it in floats";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsPlaying());
    // Running on shows that an ended tween neither completes again nor moves its target.
    Run(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t->position().x, 0.1f);
}

// Each kind of tween, driven to its end: the target must hold the end value exactly.
struct EndCase {
    // Also used as the test's name in the suite, so it must be unique and hold just letters,
    // digits and underscores.
    const char* name;
    // Takes both the transform and a float slot, so that one table serves tweens of either kind;
    // each case uses what it needs.
    std::function<Tween(Transform*, float*)> start;
    std::function<bool(Transform*, float)> atEnd;
};
// A case prints as its name in test listings and failure messages.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

const EndCase kEndCases[] = {
    {"Move",
     [](Transform* t, float*) {
         return Tweens::Move(t, {0.1f, -1.3f, 2.9f}, 0.35f);
     },
     [](Transform* t, float) { return t->localPosition() == glm::vec3(0.1f, -1.3f, 2.9f); }},
    {"MoveY", [](Transform* t, float*) { return Tweens::MoveY(t, -1.3f, 0.35f); },
     [](Transform* t, float) { return t->localPosition().y == -1.3f; }},
    {"MoveLocal",
     [](Transform* t, float*) {
         return Tweens::MoveLocal(t, {0.2f, 0.1f, 0.2f}, 0.35f);
     },
     [](Transform* t, float) { return t->localPosition() == glm::vec3(0.2f, 0.1f, 0.2f); }},
    {"MoveLocalX", [](Transform* t, float*) { return Tweens::MoveLocalX(t, 0.1f, 0.35f); },
     [](Transform* t, float) { return t->localPosition().x == 0.1f; }},
    {"Scale",
     [](Transform* t, float*) {
         return Tweens::Scale(t, {0.3f, 1.7f, 0.1f}, 0.35f);
     },
     [](Transform* t, float) { return t->localScale() == glm::vec3(0.3f, 1.7f, 0.1f); }},
    {"Float", [](Transform*, float* v) { return Tweens::Float(0.7f, 0.2f, 0.35f, [v](float x) { *v = x; }); },
     [](Transform*, float v) { return v == 0.2f; }},
    {"Fade",
     [](Transform* t, float* v) {
         *v = 0.9f;
         // Fade reads its start through the getter, so the slot is set to 0.9 beforehand to give
         // it some way to go.
         return Tweens::Fade(
             t, [v] { return *v; }, [v](float a) { *v = a; }, 0.1f, 0.35f);
     },
     [](Transform*, float v) { return v == 0.1f; }},
};

class TweenEndTest : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenEndTest, EndsExactlyOnTheEndValueAndCompletesOnce) {
    t->SetLocalPosition({0.7f, 0.9f, 0.3f}); // starts from which "a + (b - a)" misses the end in floats
    t->SetLocalScale({1.1f, 1.1f, 1.1f});
    float value = 0.0f;
    int completions = 0;
    // OutBack goes past the end value and returns, so landing on it exactly cannot come from
    // merely stopping at a limit.
    Tween tween = GetParam().start(t, &value).SetEase(Ease::OutBack).OnComplete([&] { ++completions; });
    // 0.1 of 0.35 seconds. The run below adds 0.5 more, enough to finish and to show a second
    // completion if there were one.
    world.Step(0.1f);
    EXPECT_FALSE(GetParam().atEnd(t, value)) << "not there after one frame";
    Run(0.5f, 1 / 60.f);
    EXPECT_TRUE(GetParam().atEnd(t, value));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenEndTest, ::testing::ValuesIn(kEndCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TweenTest, MoveXIsWorldSpaceAndMoveLocalXIsParentSpace) {
    GameObject* parent = world.Add(GameObject::Create("Parent"));
    parent->transform()->SetLocalPosition({100, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    Transform* a = parent->CreateChild("A")->transform();
    Transform* b = parent->CreateChild("B")->transform();
    // A starts at world x 100, so halfway to 300 is 200, and it ends at local (300 - 100) / 2 =
    // 100. B goes from 0 to 300 in local units, whatever the parent's offset and scale.
    Tweens::MoveX(a, 300, 1).SetEase(Ease::Linear);
    Tweens::MoveLocalX(b, 300, 1).SetEase(Ease::Linear);
    world.Step(0.5f);
    EXPECT_NEAR(a->position().x, 200, 1e-3f);
    EXPECT_NEAR(b->localPosition().x, 150, 1e-3f);
    world.Step(0.5f);
    EXPECT_NEAR(a->position().x, 300, 1e-3f);
    EXPECT_NEAR(a->localPosition().x, 100, 1e-3f);
    EXPECT_EQ(b->localPosition().x, 300);
}

struct TurnCase {
    float fromY, toY, halfwayY; // about the vertical axis, halfway with linear easing
};

TEST_F(TweenTest, RotationsTakeTheShortWayRound) {
    // From 350 to 10 the short way is 20 degrees through 0, not 340 back. From 0 to 270 it is 90
    // degrees backwards, through 315. At exactly 180 both ways are equal, and the rising one is
    // expected.
    for (const TurnCase& c : {TurnCase{350, 10, 0}, TurnCase{75, 0, 37.5f}, TurnCase{0, 270, 315},
                              TurnCase{10, 350, 0}, TurnCase{0, 180, 90}, TurnCase{0, -90, 315}}) {
        SCOPED_TRACE(std::to_string(c.fromY) + " -> " + std::to_string(c.toY));
        for (bool local : {false, true}) {
            t->SetLocalEulerAngles({0, c.fromY, 0});
            Tween tween =
                local ? Tweens::LocalRotate(t, {0, c.toY, 0}, 1) : Tweens::Rotate(t, {0, c.toY, 0}, 1);
            tween.SetEase(Ease::Linear);
            world.Step(0.5f);
            float y = t->localEulerAngles().y;
            // Angles wrap, so 359.99 against 0 must count as 0.01 off: the smaller of the two
            // distances round the circle is taken.
            float off = std::fmod(std::abs(y - c.halfwayY), 360.0f);
            EXPECT_NEAR(std::min(off, 360.0f - off), 0.0f, 1e-2f) << (local ? "local " : "world ") << y;
            world.Step(0.5f);
            Transform* reference = world.Add(GameObject::Create("Reference"))->transform();
            reference->SetLocalEulerAngles({0, c.toY, 0});
            // A quaternion and its negative are the same rotation, so the dot product may be 1 or
            // -1.
            EXPECT_NEAR(std::abs(glm::dot(t->localRotation(), reference->localRotation())), 1.0f, 1e-6f);
            Destroy(reference->gameObject());
        }
    }
}

TEST_F(TweenTest, WorldRotationIgnoresTheParentsTurn) {
    GameObject* parent = world.Add(GameObject::Create("Parent"));
    parent->transform()->SetLocalEulerAngles({0, 40, 0});
    Transform* child = parent->CreateChild("Child")->transform();
    // The child starts at world angle 40 through its parent. To face 75 in the world it needs a
    // local angle of 75 - 40 = 35.
    Tweens::Rotate(child, {0, 75, 0}, 0.5f);
    Run(0.5f);
    EXPECT_NEAR(child->eulerAngles().y, 75.0f, 1e-3f);
    EXPECT_NEAR(child->localEulerAngles().y, 35.0f, 1e-3f);
}

TEST_F(TweenTest, TimeScaleStretchesTweensUnlessUnscaled) {
    struct Case {
        float timeScale;
        bool unscaled;
        float progressAfterHalfSecond;
    };
    for (const Case& c :
         {Case{1, false, 0.5f}, Case{0.5f, false, 0.25f}, Case{0, false, 0}, Case{2, false, 1},
          Case{0, true, 0.5f}, Case{0.5f, true, 0.5f}, Case{-1, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.timeScale) + (c.unscaled ? " unscaled" : ""));
        Time::timeScale = 1;
        t->SetLocalPosition({0, 0, 0});
        Tween tween = Tweens::MoveX(t, 1, 1).SetEase(Ease::Linear).SetUnscaled(c.unscaled);
        // Changed after the tween is made, which shows that the scale is applied as time passes
        // and not fixed at the start.
        Time::timeScale = c.timeScale;
        Run(0.5f);
        EXPECT_NEAR(t->position().x, c.progressAfterHalfSecond, 1e-4f);
        // Some cases leave the tween unfinished, and it would go on moving the target in the next
        // one.
        tween.Kill();
    }
    // The scale is static and outlives this test, so it is put back for later ones.
    Time::timeScale = 1;
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    int completions = 0;
    Tween stopped = Tweens::MoveX(t, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // Adds 10 where the other adds 1, so the total of 10 tells which of the two completed.
    Tween finished = Tweens::Scale(t, 3, 1).SetEase(Ease::Linear).OnComplete([&] { completions += 10; });
    world.Step(0.5f);
    stopped.Kill();
    finished.Kill(true);
    EXPECT_NEAR(t->position().x, 5, 1e-4f);
    EXPECT_EQ(t->localScale(), glm::vec3(3));
    EXPECT_EQ(completions, 10);
    EXPECT_FALSE(stopped.IsPlaying());
    EXPECT_FALSE(finished.IsPlaying());
    Run(1);
    EXPECT_NEAR(t->position().x, 5, 1e-4f);
    finished.Kill(true); // an ended handle does nothing
    // A default handle belongs to no tween, and killing it must be harmless.
    Tween().Kill(true);
    EXPECT_EQ(completions, 10);
}

TEST_F(TweenTest, KillingATargetStopsOnlyItsTweens) {
    Transform* other = world.Add(GameObject::Create("Other"))->transform();
    Tween a = Tweens::MoveX(t, 10, 1);
    Tween b = Tweens::Rotate(t, {0, 90, 0}, 1);
    Tween c = Tweens::MoveX(other, 10, 1);
    int completions = 0;
    // Callbacks can be added through the handle after the tween was started.
    a.OnComplete([&] { ++completions; });
    b.OnComplete([&] { ++completions; });
    world.Step(0.25f);
    // Returns how many tweens it stopped. With `true` each jumps to its end and completes, with no
    // further step of the world.
    EXPECT_EQ(Tweens::Kill(t, true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(t->position().x, 10);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_TRUE(c.IsPlaying());
    EXPECT_EQ(Tweens::PlayingCount(world), 1);
    EXPECT_EQ(Tweens::Kill(t), 0);
}

TEST_F(TweenTest, ADestroyedTargetStopsItsTweensSilently) {
    int completions = 0, sets = 0;
    Tween move = Tweens::MoveX(t, 10, 1).OnComplete([&] { ++completions; });
    // This tween has no transform to follow; the last argument ties it to `go`, so it must stop
    // with that object.
    Tweens::Float(
        0, 1, 1, [&](float) { ++sets; }, go)
        .OnComplete([&] { ++completions; });
    world.Step(0.25f);
    Destroy(go);
    world.Step(0.25f); // the object goes at the end of this frame
    // Read after the step, since the object lives until that frame ends and the setter may still
    // run in it.
    int setsBefore = sets;
    Run(2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_FALSE(move.IsPlaying());
    // The handle's tween is gone, so even a completing kill must not call back.
    move.Kill(true);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::PlayingCount(world), 0);
}

TEST_F(TweenTest, ALinkedOwnerThatIsDestroyedStopsTheTweenToo) {
    GameObject* owner = world.Add(GameObject::Create("Owner"));
    int completions = 0;
    // The target stays alive here; the owner's destruction alone has to stop the move, and without
    // completing it.
    Tween tween = Tweens::MoveX(t, 10, 1).SetLink(owner).OnComplete([&] { ++completions; });
    Tween unlinked = Tweens::Scale(t, 2, 1).SetLink(nullptr);
    world.Step(0.25f);
    Destroy(owner);
    Run(2);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_LT(t->position().x, 10);
    EXPECT_EQ(t->localScale(), glm::vec3(2)) << "no link means only the target matters";
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdate) {
    int completions = 0;
    Tweens::MoveX(t, 4, 0).OnComplete([&] { ++completions; });
    EXPECT_EQ(completions, 0) << "nothing happens before the world runs";
    // Even a step of no time counts as an update, and that is enough to finish a tween of zero
    // length.
    world.Step(0.0f);
    EXPECT_EQ(t->position().x, 4);
    EXPECT_EQ(completions, 1);
    Tweens::MoveX(t, 5, -3).OnComplete(
        [&] { ++completions; }); // a broken duration counts as 0, with a log line
    world.Step(0.1f);
    EXPECT_EQ(t->position().x, 5);
    EXPECT_EQ(completions, 2);
    // One warning in all, from the negative duration; a duration of 0 is valid and logs nothing.
    EXPECT_EQ(warnings, 1);
}

TEST_F(TweenTest, TweensStartedInOnCompleteRun) {
    std::vector<float> ends;
    Tweens::MoveX(t, 1, 0.5f).OnComplete([&] {
        // The end value is already in place when the callback runs, so the position read here is
        // exactly 1.
        ends.push_back(t->position().x);
        Tweens::MoveX(t, -2, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ends.push_back(t->position().x); });
    });
    Run(0.5f);
    EXPECT_EQ(ends, std::vector<float>{1});
    // The second tween covers 1 to -2, so half of its time gives 1 - 1.5 = -0.5.
    world.Step(0.25f);
    EXPECT_NEAR(t->position().x, -0.5f, 1e-4f) << "the second tween starts from where the first ended";
    world.Step(0.25f);
    EXPECT_EQ(ends, (std::vector<float>{1, -2}));
}

TEST_F(TweenTest, ADelayWaitsAndTheStartIsReadWhenTheTweenBegins) {
    Tween tween = Tweens::MoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    world.Step(0.25f);
    t->SetPosition({6, 0, 0}); // moved by something else during the delay
    world.Step(0.25f);
    // The delay has just run out and no movement has taken place yet.
    EXPECT_EQ(t->position().x, 6);
    EXPECT_TRUE(tween.IsPlaying());
    world.Step(0.5f);
    // Half of the way from 6 to 10. Had the start been read at creation, when x was 0, this would
    // be 5.
    EXPECT_NEAR(t->position().x, 8, 1e-4f);
    world.Step(0.5f);
    EXPECT_EQ(t->position().x, 10);
}

// Starts a one-second tween from inside Update on a chosen frame.
class Starter : public Behaviour {
  public:
    int startFrame = 3;
    std::function<void()> start;

  protected:
    void Update() override {
        // Equality and not "at least", so that the tween is not started again on each later frame.
        if (Time::frameCount == startFrame) start();
    }
};

TEST_F(TweenTest, ATweenMadeDuringUpdateTakesItsFullDurationFromThatFrame) {
    auto* starter = go->AddComponent<Starter>();
    // Stays -1 if the tween never completes, which cannot match the expected frame.
    int completedOnFrame = -1;
    starter->start = [&] {
        Tweens::MoveX(t, 1, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            completedOnFrame = Time::frameCount;
        });
    };
    for (int i = 0; i < 20; ++i)
        world.Step(0.125f);
    EXPECT_EQ(completedOnFrame, starter->startFrame + 8);
}

TEST_F(TweenTest, TweensThatCannotMoveAnythingAreLoggedAndStillComplete) {
    // A flow waiting on the completion (the roulette hands out the drop there) must not hang.
    t->SetPosition({2, 0, 0});
    int completions = 0;
    auto count = [&] { ++completions; };
    // Each call has one thing wrong: no target, an end that is not finite, no setter or no getter.
    Tweens::MoveX(nullptr, 1, 1).OnComplete(count);
    Tweens::Rotate(nullptr, {0, 90, 0}, 1).OnComplete(count);
    Tweens::MoveX(t, std::nanf(""), 1).OnComplete(count);
    Tweens::Move(t, {INFINITY, 0, 0}, 1).OnComplete(count);
    Tweens::Float(0, 1, 1, nullptr).OnComplete(count);
    Tweens::Fade(
        go, nullptr, [](float) {}, 0, 1)
        .OnComplete(count);
    // The warnings come when the tweens are made, before any step.
    EXPECT_EQ(warnings, 6);
    // They were given a full second but complete on this first short step, as there is nothing to
    // wait for.
    world.Step(0.01f);
    EXPECT_EQ(completions, 6);
    EXPECT_EQ(t->position(), glm::vec3(2, 0, 0));
}

// Uses no fixture, because the world has to be destroyed in the middle of the test while the
// handle lives on.
TEST(TweenHandleTest, HandlesStaySafeAfterTheirWorldIsGone) {
    Debug::SetQuiet(true);
    Tween kept;
    {
        World world;
        Transform* t = world.Add(GameObject::Create("T"))->transform();
        kept = Tweens::MoveX(t, 1, 1);
        world.Step(0.1f);
        EXPECT_TRUE(kept.IsPlaying());
    }
    EXPECT_FALSE(kept.IsPlaying());
    kept.Kill(true);
    // Setting options on a dead handle must do nothing, and the chain must still work.
    kept.SetEase(Ease::Linear).SetDelay(1).OnComplete([] {});
    // A float tween without an owner needs a current world, so this is checked just when none is
    // left.
    if (World::Current() == nullptr) {
        float v = 0;
        EXPECT_FALSE(Tweens::Float(0, 1, 1, [&](float x) { v = x; }).IsPlaying()) << "no world runs it";
    }
}

} // namespace
