#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/data/SimulatorType.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}
class PreviewItem;
struct Weapon;
struct Rarity;

// The list of everything a container can drop, grouped by tier from the most common to the rarest. It is
// built when the opening screen prepares itself and destroyed when the screen is hidden.
class PreviewController : public engine::Behaviour {
  public:
    static constexpr const char* kTemplate = "GameItems/previewItem";
    static constexpr const char* kBattlePassTemplate = "GameItems/previewItemBattePass";

    engine::Ref<engine::Transform> _content;            // parent of the tiles
    std::vector<engine::Ref<PreviewItem>> previewItems; // in creation order
    bool _isBattlePass = false;                         // selects the tile template

    void InitCase(const std::string& id, SimulatorType simulatorType);

  protected:
    void OnDisable() override;

  private:
    void ShowGifts();
    void ShowWeapons(const std::string& id, SimulatorType simulatorType);
    PreviewItem* CreateTile();
};
