#pragma once
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct ObjectControl {
    Object* target = nullptr;
};

// Base of everything that lives in the object tree and can be destroyed.
class Object {
  public:
    Object() : control_(std::make_shared<ObjectControl>(ObjectControl{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { control_->target = nullptr; }

    const std::shared_ptr<ObjectControl>& Control() const { return control_; }

  private:
    std::shared_ptr<ObjectControl> control_;
};

// A weak handle: reads as null once its target is destroyed.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : raw_(target) {
        if (target) control_ = static_cast<const Object*>(target)->Control();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return control_ && control_->target ? raw_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        control_.reset();
        raw_ = nullptr;
    }

  private:
    std::shared_ptr<ObjectControl> control_;
    T* raw_ = nullptr;
};

} // namespace engine
