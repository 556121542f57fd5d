/*
 * Checks when coroutines owned by a behaviour resume and when they are dropped. Runner's routines
 * write to log around their waits, and Frames steps the world at 60 frames a second, so the order
 * and frame numbers in the log show what ran when. The fixture makes a new world and one active
 * Runner per test; StartCoroutine runs a routine up to its first wait before it returns.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class Runner : public Behaviour {
  public:
    std::vector<std::string> log;
    Coroutine Waits() {
        log.push_back("start");
        co_await NextFrame{};
        log.push_back("frame " + std::to_string(Time::frameCount));
        co_await WaitForSeconds{1.0};
        log.push_back("second " + std::to_string(Time::frameCount));
        co_await EndOfFrame{};
        log.push_back("eof " + std::to_string(Time::frameCount));
    }
    Coroutine Child() {
        log.push_back("child in");
        co_await NextFrame{};
        log.push_back("child out");
    }
    Coroutine Parent() {
        // Waiting on another routine suspends this one until the child has finished.
        co_await Child();
        log.push_back("parent after child");
    }
    Coroutine StopsItself() {
        co_await NextFrame{};
        log.push_back("stopping");
        // Stops the routine that is running at this moment. It carries on to its next co_await and
        // must never come back from there.
        gameObject()->SetActive(false);
        co_await NextFrame{};
        log.push_back("never");
    }
};

struct CoroutineTest : ::testing::Test {
    World world;
    Runner* runner = nullptr;
    void SetUp() override { runner = world.Add(GameObject::Create("R"))->AddComponent<Runner>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1 / 60.0f);
    }
};
} // namespace

TEST_F(CoroutineTest, RunsToFirstWaitAtOnceThenFollowsFramesAndGameTime) {
    runner->StartCoroutine(runner->Waits());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"start"}));
    Frames(1);
    EXPECT_EQ(runner->log.back(), "frame 1");
    // The wait began in frame 1, so after frame 60 only 59/60 s have passed; frame 61 completes
    // the second.
    Frames(59);
    EXPECT_EQ(runner->log.size(), 2u) << "one second has not passed yet";
    Frames(1);
    EXPECT_EQ(runner->log.back(), "eof 61") << "end-of-frame resumes in the same frame";
    EXPECT_EQ(runner->log[2], "second 61");
    EXPECT_EQ(world.RunningCoroutines(), 0u);
}

TEST_F(CoroutineTest, WaitForSecondsStretchesWithTimeScale) {
    // The scale is global, so it is set back to 1 at the end.
    Time::timeScale = 0.5f;
    runner->StartCoroutine(runner->Waits());
    Frames(61); // 1 frame + 1 s of game time needs 120 frames at half speed
    EXPECT_EQ(runner->log.size(), 2u);
    // At half speed 1 s takes 120 frames; counted from frame 1, that ends in frame 121.
    Frames(60);
    EXPECT_EQ(runner->log.size(), 4u);
    Time::timeScale = 0.0f;
    runner->StartCoroutine(runner->Waits());
    Frames(200);
    // The second routine starts after 61 + 60 = 121 frames. NextFrame does not depend on game
    // time, so it still resumes in frame 122.
    EXPECT_EQ(runner->log.back(), "frame 122") << "a stopped clock never ends a timed wait";
    Time::timeScale = 1.0f;
}

TEST_F(CoroutineTest, NestedRoutineHandsBackToItsCaller) {
    runner->StartCoroutine(runner->Parent());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"child in"}));
    Frames(1);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"child in", "child out", "parent after child"}));
}

TEST_F(CoroutineTest, StoppedWithTheirBehaviourEvenFromInside) {
    runner->StartCoroutine(runner->StopsItself());
    // A second routine on the same behaviour, which has to end along with the first.
    runner->StartCoroutine(runner->Waits());
    Frames(120);
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "never"), 0);
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "stopping"), 1);
    EXPECT_EQ(world.RunningCoroutines(), 0u);
    EXPECT_FALSE(runner->StartCoroutine(runner->Waits())) << "an inactive behaviour starts nothing";
}

TEST_F(CoroutineTest, DestroyedOwnerEndsItsRoutines) {
    runner->StartCoroutine(runner->Waits());
    Destroy(runner->gameObject());
    Frames(3);
    EXPECT_EQ(world.RunningCoroutines(), 0u);
}
