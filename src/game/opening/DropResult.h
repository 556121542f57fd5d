#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/ItemType.h"
#include "game/data/SimulatorType.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
struct Weapon;
struct Rarity;
class LocalizedText;
class CaseOpenController;

// The part of a result screen that follows a drop: what the drop sells for, a sweep of its tier's colour,
// and the ways on: sell it, open another of the same container, or keep it (the screen's own back). The
// screen shows it only when a drop, a gift's content or a craft ends on it; every other showing of the
// screen hides it.
class DropResult : public engine::Behaviour {
  public:
    // Where a drop came from: the container another opening would use.
    struct Source {
        SimulatorType type = SimulatorType::Case;
        std::string containerId;
    };

    // Scene references.
    engine::Ref<engine::GameObject> _bar;      // everything below, hidden unless a drop is shown
    engine::Ref<engine::GameObject> _valueRow; // the coin icon and the value, for sellable weapons only
    engine::Ref<engine::Text> _valueText;      // the single-sale value, two decimals
    engine::Ref<engine::Image> _reveal;        // filled across in the tier's colour as the screen opens
    engine::Ref<engine::Button> _sellButton;   // the single sale, through the inventory's confirmation
    engine::Ref<engine::Button> _openAnotherButton;
    engine::Ref<engine::Button> _keepButton; // presses the screen's back button; none where back is Keep
    engine::Ref<engine::Button> _backButton; // the screen's own back, which every way on leaves through
    // A back button that reads as Keep while a drop is shown (on a screen without a Keep button of its own).
    engine::Ref<LocalizedText> _backCaption;
    std::string _backKey;
    engine::Ref<CaseOpenController> _opening; // opens another at the current pace

    // The colour crosses the band, then fades to leave the band as the screen shows it.
    static constexpr float kRevealSeconds = 0.6f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kRevealAlpha = 0.85f;

    // Shows the bar for a drop. weapon is null for a drop that is not a weapon (a gift's case); storageId is
    // the drop's inventory entry; from is empty for a craft, which no container made.
    void Show(const Weapon* weapon, const Rarity* tier, int storageId, std::optional<Source> from);
    void Hide();

    bool shown() const { return shown_; }
    // The entries another opening of the source would use, oldest first; empty when none is owned.
    static std::vector<int> NextEntries(const Source& from);
    // The value shown for a sale: two decimals, the currency shown by the coin icon beside it.
    static std::string ValueText(float value);
    // The storage id of the entry added last with that item, -1 when none is owned.
    static int NewestEntry(ItemType type, const std::string& itemId);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Coroutine Sweep();
    void Keep();
    void Sell();
    void OpenAnother();
    bool Sellable() const;
    void SetCaption(const std::string& key);

    bool shown_ = false;
    const Weapon* weapon_ = nullptr;
    int storageId_ = -1;
    std::optional<Source> from_;
    const Rarity* tier_ = nullptr;
};
