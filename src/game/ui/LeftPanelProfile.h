#pragma once
#include "engine/core/Behaviour.h"
#include "game/ui/LeftButtonType.h"

#include <vector>

namespace engine {
class Button;
class Image;
} // namespace engine

namespace Common {

// One tab of the column: its button, its background and the page it opens.
struct LeftButtonPanel {
    engine::Button* Button = nullptr;
    engine::Image* Image = nullptr;
    Common::LeftButtonType LeftButtonType = Common::LeftButtonType::Profile;
};

// The tab column of one page: the page's own tab neither reacts nor shows its background, and the others
// open their pages through the hub. Bound once, as the page is first shown, so a tap in its first frame
// already reaches a tab.
class LeftPanelProfile : public engine::Behaviour {
  public:
    LeftButtonType leftButtonType = LeftButtonType::Profile;
    std::vector<LeftButtonPanel> leftButtonPanels;

  protected:
    void Awake() override;
};

} // namespace Common
