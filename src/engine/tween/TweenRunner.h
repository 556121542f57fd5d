#pragma once
#include "engine/core/Component.h"
#include "engine/tween/TweenState.h"

#include <memory>
#include <vector>

namespace engine {

class World;

// The tweens of one world and the frame step that advances them. It sits on the world's root, so it
// lives and dies with the world (and every handle goes inert with it).
class TweenRunner : public Component {
  public:
    explicit TweenRunner(World& world);
    ~TweenRunner() override;

    static TweenRunner& For(World& world);
    static TweenRunner* Find(const World& world);
    static const std::vector<TweenRunner*>& All();

    std::shared_ptr<detail::TweenState> Add();
    const std::vector<std::shared_ptr<detail::TweenState>>& tweens() const { return tweens_; }
    int playingCount() const;

  private:
    void Run();

    World& world_;
    int system_ = 0;
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

} // namespace engine
