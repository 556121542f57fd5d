#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Multicast callback keyed by owner: Subscribe(this, fn) / Unsubscribe(this).
// Listeners may subscribe or unsubscribe while the event is raised; a listener removed during a raise
// is not called afterwards, one added during a raise is first called on the next raise.
template <class... Args> class Event {
  public:
    void Subscribe(const void* owner, std::function<void(Args...)> fn) {
        slots_.push_back(std::make_shared<Slot>(Slot{owner, std::move(fn), true}));
    }
    void Unsubscribe(const void* owner) {
        for (auto& s : slots_)
            if (s->owner == owner) s->live = false;
        std::erase_if(slots_, [owner](const auto& s) { return s->owner == owner; });
    }
    void Raise(Args... args) {
        auto snapshot = slots_;
        for (auto& s : snapshot)
            if (s->live) s->fn(args...);
    }
    void operator()(Args... args) { Raise(args...); }
    std::size_t Count() const { return slots_.size(); }
    void Clear() {
        for (auto& s : slots_)
            s->live = false;
        slots_.clear();
    }

  private:
    struct Slot {
        const void* owner;
        std::function<void(Args...)> fn;
        bool live;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
};

// Button-style listener list: AddListener / RemoveAllListeners / Invoke.
template <class... Args> class UnityEvent {
  public:
    void AddListener(std::function<void(Args...)> fn) { event_.Subscribe(nullptr, std::move(fn)); }
    void RemoveAllListeners() { event_.Clear(); }
    void Invoke(Args... args) { event_.Raise(args...); }
    std::size_t ListenerCount() const { return event_.Count(); }

  private:
    Event<Args...> event_;
};

} // namespace engine
