/*
 * Turns the enabled flag and the state of the owning object into OnEnable and OnDisable calls, and
 * ties the behaviour's updates and coroutines to the span between them. GameObject's walks use
 * RunEnable and RunDisable too. While the object is inactive or outside a world, SetEnabled only
 * stores the flag.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Behaviour::~Behaviour() {
    if (gameObject() && gameObject()->world()) {
        gameObject()->world()->UnregisterUpdate(this);
        gameObject()->world()->StopCoroutines(this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return running_;
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject* go = gameObject();
    if (!go || !go->world() || !go->activeInHierarchy()) return;
    if (value && !running_) {
        // Another component's hook can enable this one before the activation walk reaches it;
        // setting the flag first keeps Awake to one call.
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        if (enabled_ && !running_ && go->activeInHierarchy()) RunEnable();
    } else if (!value && running_) {
        RunDisable();
    }
}

void Behaviour::RunEnable() {
    // Set before OnEnable, so that hook can already start coroutines.
    running_ = true;
    gameObject()->world()->RegisterUpdate(this);
    OnEnable();
}

void Behaviour::RunDisable() {
    // Cleared first, so StartCoroutine refuses a routine begun in OnDisable.
    running_ = false;
    World* world = gameObject()->world();
    world->UnregisterUpdate(this);
    world->StopCoroutines(this);
    OnDisable();
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    GameObject* go = gameObject();
    if (!go || !go->world() || !running_) {
        Debug::LogWarning("Coroutine couldn't be started because '" + name() + "' is inactive");
        return {};
    }
    return go->world()->StartCoroutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(const CoroutineHandle& handle) {
    if (handle && gameObject() && gameObject()->world()) gameObject()->world()->StopCoroutine(handle.id);
}

void Behaviour::StopAllCoroutines() {
    if (gameObject() && gameObject()->world()) gameObject()->world()->StopCoroutines(this);
}

} // namespace engine
