#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/opening/PendingOpening.h"

#include <vector>

namespace engine {
class Text;
class Transform;
} // namespace engine
class RecapItem;

// What a bulk opening gave, over the opening screen once its spin ends: a tile per drop, the most valuable
// first, and their total value. Its close button leads to the inventory.
class OpeningRecap : public engine::Behaviour {
  public:
    static constexpr const char* kTemplate = "GameItems/recapItem";

    engine::Ref<engine::Transform> _content;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _total;

    void Show(const std::vector<PendingOpening::Drop>& drops);
    void Close();
    // The drops as shown: by value, the most valuable first (ties in the order they came out).
    const std::vector<PendingOpening::Drop>& shown() const { return shown_; }
    static std::vector<PendingOpening::Drop> BestFirst(std::vector<PendingOpening::Drop> drops);

  protected:
    void OnDisable() override;

  private:
    void Clear();
    std::vector<PendingOpening::Drop> shown_;
    std::vector<engine::Ref<RecapItem>> tiles_;
};
