/*
 * Runs work on new threads or, when a process-wide atomic switch that starts from IV_THREADS is
 * off, on the calling thread.
 */
#include "engine/core/Threads.h"

#include <atomic>
#include <thread>
#include <vector>

#ifndef IV_THREADS
#define IV_THREADS 1
#endif

namespace engine {
namespace {
std::atomic<bool>& Available() {
    static std::atomic<bool> available{IV_THREADS != 0};
    return available;
}
} // namespace

bool Threads::available() {
    return Available().load();
}

void Threads::SetAvailable(bool available) {
    Available().store(available);
}

void Threads::Detach(std::function<void()> work) {
    if (!available()) {
        work();
        return;
    }
    std::thread(std::move(work)).detach();
}

void Threads::ForEach(std::size_t count, std::size_t workers, const std::function<void(std::size_t)>& work) {
    if (!available() || workers <= 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    // Workers claim indices from this shared counter, so each index runs once and a slow item does
    // not hold up the rest. The lambdas capture locals by reference, so the joins must come before
    // returning.
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (std::size_t w = 0; w < std::min(workers, count); ++w)
        threads.emplace_back([&] {
            for (std::size_t i; (i = next++) < count;)
                work(i);
        });
    for (auto& t : threads)
        t.join();
}

} // namespace engine
