#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/ItemType.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

// The panel that says what a reward gave: one row per kind of item (its picture, its name and "x3") and one
// for the coins ("500 coins"), with one Take button. Rewards that arrive while it is up join its list.
class RewardReveal : public engine::Behaviour {
  public:
    static inline RewardReveal* instance = nullptr;
    static constexpr const char* kRowTemplate = "GameItems/rewardRow";

    // Scene references.
    engine::Ref<engine::GameObject> _panel;   // the overlay; this component sits on the always-present canvas
    engine::Ref<engine::GameObject> _content; // parent of the rows
    engine::Ref<engine::Button> _takeButton;
    engine::Sprite _giftSprite;
    engine::Sprite _coinsSprite;

    struct Row {
        engine::Sprite picture;
        std::string name;
        std::string amount;
    };

    // What the inventory and the balance hold before a reward is given.
    struct Snapshot {
        std::size_t entries = 0;
        float coins = 0;
    };
    static Snapshot Take();
    // The rows for what arrived since the snapshot: the entries appended after it, one row per item in the
    // order they came, and the coins gained.
    static std::vector<Row> RowsSince(const Snapshot& before);
    // Shows what arrived since the snapshot, if anything did; false when nothing did or no panel exists.
    static bool ShowSince(const Snapshot& before);

    void Show(const std::vector<Row>& rows);
    void Close();
    const std::vector<Row>& rows() const { return rows_; }
    bool shown() const { return _panel && _panel->activeInHierarchy(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Build();
    void Clear();

    std::vector<Row> rows_;
    std::vector<engine::Ref<engine::GameObject>> made_;
};
