#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/stats/OddsSheet.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Text;
class Transform;
} // namespace engine
class CaseOpenController;
class OddsRowItem;

// The opening screen's odds view: every possible drop of the container on screen with its exact chance,
// and the expected value of one opening against its price. Filled each time it is shown.
class OddsPanelController : public engine::Behaviour {
  public:
    static constexpr const char* kTemplate = "GameItems/oddsRow";

    engine::Ref<engine::Transform> _content;
    engine::Ref<engine::Text> _expected;
    engine::Ref<engine::Text> _price;
    engine::Ref<CaseOpenController> _caseController;
    // With no opening screen behind it (the shop's buy panel), the container it shows.
    std::function<std::pair<SimulatorType, std::string>()> container;

    const OddsSheet& sheet() const { return sheet_; }
    const std::vector<engine::Ref<OddsRowItem>>& rows() const { return rows_; }

    // "12.5%" for 0.125; small chances keep three significant digits ("0.0417%").
    static std::string PercentText(double probability);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Clear();
    OddsSheet sheet_;
    std::vector<engine::Ref<OddsRowItem>> rows_;
};
