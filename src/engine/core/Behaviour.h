#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {

// A component with lifecycle hooks. Only the object tree calls them, in a fixed order:
// Awake (once) -> OnEnable -> Start (once, before the first Update) -> Update/LateUpdate each frame
// -> OnDisable -> OnDestroy.
class Behaviour : public Component {
  public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class World;
    bool IsBehaviour() const override { return true; }
    void RunEnable();
    void RunDisable();

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false; // OnEnable ran and OnDisable has not
    long updateSlot_ = -1;
};

} // namespace engine
