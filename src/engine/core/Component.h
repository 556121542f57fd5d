#pragma once
#include "engine/core/Object.h"

#include <string>

namespace engine {

class GameObject;
class Transform;
class RectTransform;
class World;

// A part of a game object. Plain components hold state; behaviours (Behaviour.h) also get lifecycle hooks.
class Component : public Object {
  public:
    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    RectTransform* rectTransform() const; // null when the object is not a UI object
    const std::string& name() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

  protected:
    friend class GameObject;
    friend class World;
    // Called by the tree when the owner enters or leaves the hierarchy's active state (after Awake/OnEnable).
    virtual void OnAttached() {}
    virtual bool IsBehaviour() const { return false; }

  private:
    GameObject* owner_ = nullptr;
};

} // namespace engine
