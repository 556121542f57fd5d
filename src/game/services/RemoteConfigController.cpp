/*
 * Keeps the promo-code list in step with remote configuration. Start runs a chain of asynchronous
 * steps, each begun in the callback of the one before, while a listener held between OnEnable and
 * OnDisable reacts to pushed updates. Both paths end in Activate followed by ApplyRemoteConfig,
 * which writes the shared PromocodeModule::promocodes.
 */
#include "game/services/RemoteConfigController.h"

#include "engine/core/Debug.h"
#include "game/progression/PromocodeModule.h"
#include "platform/analytics/RemoteConfig.h"

#include <chrono>

namespace {
using platform::RemoteConfig;

std::string Join(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& key : keys) {
        if (!out.empty()) out += ", ";
        out += key;
    }
    return out;
}
} // namespace

void RemoteConfigController::Awake() {
    // A new scene is a new launch: no document has arrived yet.
    PromocodeModule::promocodes.reset();
}

void RemoteConfigController::Start() {
    // Every step goes on whatever the previous one reported, so a game with no network still applies the
    // cached or default values.
    engine::Ref<RemoteConfigController> self(this);
    // The steps are nested because each needs the previous one finished: values are fetched, then
    // activated, and only then read. The component can be destroyed between two steps, so every
    // callback tests its Ref first.
    RemoteConfig::Current().CheckAndFixDependencies([self](platform::DependencyStatus) {
        if (!self) return;
        RemoteConfig::Current().Fetch(std::chrono::seconds{0}, [self](platform::TaskStatus) {
            if (!self) return;
            RemoteConfig::Current().Activate([self](platform::TaskStatus, bool) {
                if (!self) return;
                engine::Debug::Log("Remote config values activated.");
                self->ApplyRemoteConfig();
            });
        });
    });
}

void RemoteConfigController::OnEnable() {
    engine::Ref<RemoteConfigController> self(this);
    // Registered under this component's address, the same key OnDisable uses to remove it.
    RemoteConfig::Current().AddUpdateListener(
        this, [self](platform::RemoteConfigError error, const std::vector<std::string>& keys) {
            if (self) self->OnConfigUpdate(static_cast<int>(error), keys);
        });
}

void RemoteConfigController::OnDisable() {
    RemoteConfig::Current().RemoveUpdateListener(this);
}

// An error leaves the current promo codes in place. Otherwise the pushed values must be activated
// before they are read, so the list changes only in the callback.
void RemoteConfigController::OnConfigUpdate(int error, const std::vector<std::string>& keys) {
    auto code = static_cast<platform::RemoteConfigError>(error);
    if (code != platform::RemoteConfigError::None) {
        engine::Debug::Log("Error occurred while listening: " +
                           std::string(platform::RemoteConfigErrorName(code)));
        return;
    }
    engine::Debug::Log("Updated keys: " + Join(keys));
    engine::Ref<RemoteConfigController> self(this);
    RemoteConfig::Current().Activate([self](platform::TaskStatus, bool) {
        if (self) self->ApplyRemoteConfig();
    });
}

// Replaces the whole list with what the document parses to; nothing is merged with the earlier
// codes.
void RemoteConfigController::ApplyRemoteConfig() {
    PromocodeModule::promocodes = PromocodeJson::Parse(RemoteConfig::Current().GetString(kPromocodesKey));
}
