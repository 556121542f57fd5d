#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine
class HistoryRowItem;
class InventoryGrid;

// Profile → History: every row of the drop history, newest first, filtered by container and by tier. Only
// the rows in view exist as objects and only their records are read, so a history of 100,000 rows opens as
// fast as one of ten: the screen holds the matching ids and nothing more.
class HistoryPanelController : public engine::Behaviour {
  public:
    static constexpr const char* kRowTemplate = "GameItems/historyRow";

    engine::Ref<engine::GameObject> _content;
    engine::Ref<InventoryGrid> _grid;
    engine::Ref<engine::Text> _containerText; // the container filter's button label
    engine::Ref<engine::Text> _rarityText;    // the tier filter's button label
    engine::Ref<engine::Text> _countText;     // "12 rows"
    engine::Ref<engine::Text> _emptyText;     // what to do when nothing is listed

    // The filter buttons: each tap moves to the next choice, and after the last back to all.
    void NextContainer();
    void NextRarity();

    const std::vector<long long>& ids() const { return ids_; }
    const std::vector<engine::Ref<HistoryRowItem>>& shownRows() const { return pool_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Reload();
    void ShowCells(int first, int last);

    std::vector<std::string> containers_;
    int container_ = -1; // -1: all
    int tier_ = -1;      // -1: all
    std::vector<long long> ids_;
    std::vector<engine::Ref<HistoryRowItem>> pool_;
    int shownFirst_ = 0, shownLast_ = -1;
};
