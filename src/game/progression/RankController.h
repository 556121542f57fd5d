#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/progression/Rank.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine
class Fragment;

// The rank screen: the ladder as a strip of segments scrolled to the one being climbed, a header with the
// highest reached rank, the total of opened containers, and the prize panel that hands out each reached,
// uncollected prize, one at a time.
class RankController : public engine::Behaviour {
  public:
    static constexpr const char* kFragmentTemplate = "GameItems/fragment";
    static constexpr int kSegmentWidth = 300;

    const RankDatabase* _rankDatabase = nullptr;
    engine::RectTransform* _content = nullptr;
    engine::ScrollRect* _scrollView = nullptr;
    engine::Image* _grad = nullptr;
    engine::Image* _rankBg = nullptr;
    engine::Image* _rankSprite = nullptr;
    engine::Text* _rankName = nullptr;
    engine::Sprite _gold, _gift, _randomCase;
    engine::GameObject* _prizePanel = nullptr;
    engine::GameObject* _countPanel = nullptr;
    engine::Image* _rangRewardImage = nullptr;
    engine::Text* _rangName = nullptr;
    engine::Text* _rewardText = nullptr;
    engine::Image* _prizeImage = nullptr;
    engine::Text* _count = nullptr;
    engine::Text* _casesCount = nullptr;

    // Bound to the prize panel's confirm control: offers the next waiting prize 0.1 seconds later.
    void TakeReward();

    const std::vector<engine::Ref<Fragment>>& fragments() const { return _fragments; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Init();
    void InitCountText();
    void CheckReward();
    void InitPrize(const Rank& rank);
    void ShowHeader(const Rank& rank);
    void ScrollTo(int index);
    engine::Coroutine CheckRewardLater();

    glm::vec2 _startPos{0, 0};
    std::vector<engine::Ref<Fragment>> _fragments;
};
