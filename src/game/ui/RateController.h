#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine

// The rating prompt, shown now and then in place of an interstitial ad: at most twice in the game's life and
// never after a rating. Only five lit stars lead to the store page. The fifth letter of the class name is
// the Cyrillic capital Es.
class RateСontroller : public engine::Behaviour {
  public:
    static constexpr const char* kRateKey = "Rate";
    static constexpr const char* kRateCountKey = "RateCount";
    // The live prompt; set as soon as the prompt exists, whether or not its panel has been shown.
    static inline RateСontroller* instance = nullptr;

    engine::Ref<engine::Button> _rateButton;
    std::vector<engine::Ref<engine::Image>> _stars; // from the first star
    engine::Sprite _activeSprite;
    engine::Sprite _inActiveSprite;
    engine::Ref<engine::GameObject> _ratePanel;
    std::string _gameUrl; // the store page

    RateСontroller();
    ~RateСontroller() override;

    void ShowReview();
    // Lights the stars up to id (from 0).
    void Click(int id);
    // Bound to the confirm button.
    void Rate();
};
