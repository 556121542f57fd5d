/*
 * Defines the coroutine type of the engine and the things a routine can await. Each awaitable only
 * writes into the promise what the routine waits for and in which frame it suspended; a scheduler
 * reads that and resumes it. A Coroutine owns its frame until Release or until a nested await
 * passes the frame on.
 */
#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// None is also what a caller holds while it waits for a nested routine: its child field, not a
// time, says what it waits for.
enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until };

// A routine run by the world on behalf of a behaviour: `co_await WaitForSeconds{1};` and so on.
class Coroutine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0; // game time or unscaled time, by wait kind
        long frame = 0;      // the frame in which it suspended
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child; // a nested routine being awaited
        std::coroutine_handle<promise_type> parent;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // The body does not run before the first resume, so a routine can be created and handed
        // over first.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // The finished frame stays allocated, so done() can still be asked; whoever owns the
        // handle must destroy it.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }
    // Gives up ownership: the destructor no longer frees the frame, so the receiver has to.
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inside the caller until it finishes.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(Handle caller) noexcept;
    void await_resume() noexcept {}

  private:
    Handle handle_;
};

struct CoroutineHandle {
    long id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
long CurrentFrame();
double CurrentTime();
double CurrentUnscaledTime();
} // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().wait = WaitKind::NextFrame;
        h.promise().frame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().wait = WaitKind::EndOfFrame;
        h.promise().frame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// Waits in game time, so it stretches with Time::timeScale.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    // The deadline is fixed at suspension: at game time 10.5 with seconds = 2, resumeAt is 12.5.
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Seconds;
        h.promise().resumeAt = detail::CurrentTime() + seconds;
        h.promise().frame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().wait = WaitKind::SecondsRealtime;
        h.promise().resumeAt = detail::CurrentUnscaledTime() + seconds;
        h.promise().frame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    // A condition that already holds does not suspend at all, so the routine goes on in the same
    // frame.
    bool await_ready() const { return predicate(); }
    void await_suspend(Coroutine::Handle h) const {
        h.promise().wait = WaitKind::Until;
        // The promise gets its own copy to test again later.
        h.promise().until = predicate;
        h.promise().frame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// Runs the child up to its first wait. If it finished, this object keeps the frame and frees it in
// its destructor; otherwise the two promises are linked, and clearing handle_ stops that
// destructor from freeing a child still in use.
inline bool Coroutine::await_suspend(Handle caller) noexcept {
    handle_.resume();
    if (handle_.done()) return false; // finished at once: the caller goes on
    caller.promise().wait = WaitKind::None;
    caller.promise().child = handle_;
    handle_.promise().parent = caller;
    handle_ = {}; // the scheduler now owns the child through its caller
    return true;
}

} // namespace engine
