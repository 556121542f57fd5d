#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/opening/PendingOpening.h"

#include <vector>

namespace engine {
class Button;
class Text;
class Transform;
} // namespace engine
class CaseOpenController;
class RecapItem;

// What a bulk opening gave, over the opening screen once its spin ends: a tile per drop, the most valuable
// first, and their total value. Its close button leads to the inventory.
class OpeningRecap : public engine::Behaviour {
  public:
    static constexpr const char* kTemplate = "GameItems/recapItem";

    engine::Ref<engine::Transform> _content;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _total;
    engine::Ref<CaseOpenController> _opening;
    // Another round of the same container: one, or as many as this round opened (as far as owned).
    engine::Ref<engine::Button> _openOneButton;
    engine::Ref<engine::Button> _openAgainButton;

    void Show(const std::vector<PendingOpening::Drop>& drops);
    void Close();
    // Opens `count` more of the container just opened, at the current pace, on the opening screen.
    void OpenAgain(int count);
    // How many the Open again button opens: this round's count, no more than owned or one tap allows.
    int AgainCount() const;
    // The drops as shown: by value, the most valuable first (ties in the order they came out).
    const std::vector<PendingOpening::Drop>& shown() const { return shown_; }
    static std::vector<PendingOpening::Drop> BestFirst(std::vector<PendingOpening::Drop> drops);

  protected:
    void OnDisable() override;

  private:
    void Clear();
    int Owned() const;
    std::vector<PendingOpening::Drop> shown_;
    std::vector<engine::Ref<RecapItem>> tiles_;
};
