#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/progression/PromocodeJson.h"
#include "game/progression/PromocodeRedemption.h"

#include <optional>

namespace engine {
class Image;
class InputField;
class Text;
} // namespace engine

// The promo-code screen: the typed code is tried against the codes from remote configuration, once per
// installation; a good one shows what it gave, a refused one clears the input and shows the refusal.
class PromocodeModule : public engine::Behaviour {
  public:
    // The current document from remote configuration; none until it first arrives.
    static inline std::optional<PromocodeJson> promocodes;

    // Scene references, in declaration order.
    engine::InputField* _inputField = nullptr;
    engine::GameObject* _errorText = nullptr;
    engine::GameObject* _winPanel = nullptr;
    engine::Sprite _giftSprite;
    engine::Sprite _coinsSprite;
    engine::Image* _winImage = nullptr;
    engine::Text* _nameText = nullptr;
    engine::Text* _itemText = nullptr; // what the amount below it counts: "Coins", the case's name, "Gift"

    // Tries the typed code (the confirm button).
    void Ok();
    // Opens the game's public channel (the channel button).
    void OpenTG();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Error();
    void Successfully(const PromocodeGrant& grant);
    void ActivatePanel();

    std::string placeholderText_; // restored when the screen is shown again
};
