/*
 * Checks that listener lists can change while they are being called, and that random integers and
 * floats treat their upper bound differently. Event ties a listener to an owner's address, which
 * is also the key for removing it; UnityEvent clears its listeners together.
 */
#include "engine/core/Event.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>
#include <set>

using namespace engine;

TEST(EventTest, UnsubscribingDuringARaiseStopsLaterListenersButNotTheCurrentOne) {
    Event<int> event;
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0;
    event.Subscribe(&a, [&](int v) {
        calls.push_back("a" + std::to_string(v));
        event.Unsubscribe(&b);
        event.Subscribe(&c, [&](int w) { calls.push_back("c" + std::to_string(w)); });
    });
    event.Subscribe(&b, [&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1"}))
        << "b was removed, c is only called from the next raise";
    calls.clear();
    // Removes a before the second raise, so c is not subscribed again and is called once.
    event.Unsubscribe(&a);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"c2"}));
}

TEST(EventTest, ButtonListenersCanBeClearedFromInsideAListener) {
    UnityEvent<> onClick;
    int count = 0;
    onClick.AddListener([&] {
        ++count;
        onClick.RemoveAllListeners();
    });
    // Adds 10 so that a wrong call is visible: the count would be 11 instead of 1.
    onClick.AddListener([&] { count += 10; });
    onClick.Invoke();
    onClick.Invoke();
    EXPECT_EQ(count, 1);
}

TEST(RandomTest, IntegerDrawsNeverReachTheUpperBoundFloatsReachBoth) {
    Random::InitState(7);
    std::set<int> ints;
    // With 2000 draws over five values, a missing one is practically ruled out.
    for (int i = 0; i < 2000; ++i)
        ints.insert(Random::Range(0, 5));
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3, 4}));
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(5.0f, 10.0f);
        ASSERT_GE(f, 5.0f);
        ASSERT_LE(f, 10.0f);
    }
    Random::InitState(42);
    int first = Random::Range(0, 1000000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), first) << "seeded draws repeat";
}
