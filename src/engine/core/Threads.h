#pragma once
#include <cstddef>
#include <functional>

namespace engine {

// Whether the game may start threads of its own. A build for a place without them (IV_THREADS=OFF, such as
// a browser page that is not cross-origin isolated) starts with none, and every user of a thread then does
// its work on the calling thread instead; a test switches them off to run those paths in a threaded build.
class Threads {
  public:
    static bool available();
    static void SetAvailable(bool available);
    // Runs work on a detached thread of its own, or here and now, before returning, without threads.
    static void Detach(std::function<void()> work);
    // Runs work(i) for every i in [0, count) on up to `workers` threads, or all here in order without
    // threads; returns once every one is done.
    static void ForEach(std::size_t count, std::size_t workers, const std::function<void(std::size_t)>& work);
};

} // namespace engine
