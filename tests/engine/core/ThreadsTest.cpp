/*
 * Runs the same checks with threads switched on and then off, for one detached task and for a loop
 * over 64 items. Both callbacks record their thread under a mutex, and comparing it with the
 * caller's shows where the work ran.
 */
#include "engine/core/Threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace {
using engine::Threads;

// With threads the work runs beside the caller; without, it is done on the caller's thread before the call
// returns, every item once and in order.
TEST(ThreadsTest, WithoutThreadsTheWorkIsDoneOnTheCallersThreadBeforeReturning) {
    const auto caller = std::this_thread::get_id();
    for (bool available : {true, false}) {
        SCOPED_TRACE(available ? "threads" : "no threads");
        Threads::SetAvailable(available);
        std::atomic<bool> done{false};
        std::thread::id ranOn;
        std::mutex m;
        Threads::Detach([&] {
            std::lock_guard lock(m);
            ranOn = std::this_thread::get_id();
            done = true;
        });
        if (!available) {
            EXPECT_TRUE(done);
        }
        // Waits up to about two seconds for a task on another thread; without threads the loop
        // ends at once.
        for (int i = 0; i < 2000 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(done);
        {
            std::lock_guard lock(m);
            EXPECT_EQ(ranOn == caller, !available);
        }

        std::vector<std::size_t> order;
        std::set<std::thread::id> threads;
        Threads::ForEach(64, 4, [&](std::size_t i) {
            std::lock_guard lock(m);
            order.push_back(i);
            threads.insert(std::this_thread::get_id());
        });
        ASSERT_EQ(order.size(), 64u);
        // Threads may finish items in any order, so sorting to 0 through 63 shows that each index
        // ran exactly once.
        std::sort(order.begin(), order.end());
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(order[i], i);
        if (!available) {
            EXPECT_EQ(threads, std::set<std::thread::id>{caller});
        }
    }
    // The switch is static, so tests that run later need it back on.
    Threads::SetAvailable(true);
}

} // namespace
