#pragma once
#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

// Brings the promo-code list from remote configuration: fetched and activated once when the scene starts,
// applied again after every update the service pushes while this component is enabled.
class RemoteConfigController : public engine::Behaviour {
  public:
    static constexpr const char* kPromocodesKey = "promocodes";

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ApplyRemoteConfig();
    void OnConfigUpdate(int error, const std::vector<std::string>& keys);
};
