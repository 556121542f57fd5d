#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/progression/Rank.h"

#include <optional>

namespace engine {
class Image;
class Text;
} // namespace engine

// One segment of the rank ladder: the rank's emblem, name, threshold and prize, its bar, and on the segment
// being climbed the player's points and percentage.
class Fragment : public engine::Behaviour {
  public:
    engine::Image* _defaultLine = nullptr;
    engine::Image* _lastLine = nullptr;
    engine::GameObject* _arrow = nullptr;
    engine::Image* _progressLine = nullptr;
    engine::Image* _progressLastLine = nullptr;
    engine::GameObject* _noRank = nullptr;
    engine::Image* _rankImage = nullptr;
    engine::Image* _gift = nullptr;
    engine::Text* _currentPoints = nullptr;
    engine::Text* _currentProgress = nullptr;
    engine::Text* _rankName = nullptr;
    engine::Text* _rankPoints = nullptr;
    engine::Sprite _randomCase, _gold, _giftSprite;
    engine::Sprite _notPassedSprite; // the bar as authored; code never assigns it
    engine::Sprite _passedSprite;

    engine::Image* RankImage() const { return _rankImage; }

    void Init(const Rank& rank, const Rank* prevRank);
    void InitFirstFragment();
    void InitCurrentFragment();
    void InitPassedFragment(bool isArrowNeed);
    void InitLastFragment();

  private:
    Rank _rank;
    std::optional<Rank> _prevRank;
};
