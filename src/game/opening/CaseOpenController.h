#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/data/SimulatorType.h"
#include "game/opening/PendingOpening.h"
#include "game/storage/StorageItem.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
class Text;
class Image;
class Button;
} // namespace engine
class CaseItem;
class PreviewController;
class OpeningRecap;
class DropResult;

// The opening screen: shows what is opened, rolls every strip cell at the tap on Open, slides the strip
// and hands the cell that stops nearest the centre marker to the player.
class CaseOpenController : public engine::Behaviour {
  public:
    // Scene settings and references, in declaration order.
    bool _InitOnAwake = true;
    float _minTime = 5.0f;
    float _maxTime = 10.0f;
    engine::Ref<engine::Transform> _casePanel; // the strip; every cell is below it
    engine::Ref<engine::Transform> _center;    // the centre marker
    engine::Ref<engine::Text> _collectionName;
    engine::Ref<engine::Image> _collectionLogo;
    engine::Ref<PreviewController> _previewController;
    engine::Ref<engine::Button> _openCaseButton;
    engine::Ref<engine::Button> _exitButton;
    // Shown only while the strip slides: each ends the slide at once on the drop already decided.
    engine::Ref<engine::Button> _skipButton;
    engine::Ref<engine::Button> _stripSkip;
    // How many of the container one tap opens: shown when two or more are owned.
    engine::Ref<engine::GameObject> _countRow;
    engine::Ref<engine::Text> _countText;
    engine::Ref<engine::Button> _lessButton;
    engine::Ref<engine::Button> _moreButton;
    engine::Ref<OpeningRecap> _recap; // what a bulk opening gave, shown when its spin ends
    // The drop's value and ways on, on the inspect screen (weapons) and the result screen (a gift's content).
    engine::Ref<DropResult> _inspectResult;
    engine::Ref<DropResult> _giftResult;

    static constexpr int kMaxOpenCount = 10;

    static constexpr const char* kTotalEarnedKey = "TotalEarned";

    // The hub calls this just before it shows the screen.
    void SetNextCase(SimulatorType type, const std::string& caseId, const std::vector<int>& storageIds);
    // The Open button's action: opens the chosen count, one spin for all.
    void OpenCase();
    // The count one tap opens, from 1 to MaxOpenCount().
    int openCount() const { return _openCount; }
    void SetOpenCount(int count);
    // As many as owned, at most kMaxOpenCount; 1 for a skin creation, which uses ten fragments each time.
    int MaxOpenCount() const;
    void Init();

    // Where a spin that starts at world x and lasts d seconds brings the strip.
    static float SpinTarget(float x, float d) { return x - 8.0f * x / d; }

    bool IsSpinning() const { return spin_.IsPlaying(); }
    // Ends a slide at once where it was going to stop; the drop was rolled at the tap, so it is the same.
    void SkipSpin();
    SimulatorType simulatorType() const { return _simulatorType; }
    const std::string& caseId() const { return _caseId; }
    const std::vector<CaseItem*>& caseItems() const { return _caseItems; }
    glm::vec2 startPos() const { return _startPos; }
    glm::vec2 prevPos() const { return _prevPos; }
    // The duration drawn for the last spin.
    float lastDuration() const { return lastDuration_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowHeader();
    // Before the first spin the cells show possible drops, drawn apart from the game's random source.
    void PreviewStrip();
    void ShowCollection(const std::string& collectionId);
    bool FillStrip();
    void InitCase();
    void InitBox();
    void InitGift();
    void InitFragment();
    void Complete();
    void ShowSkip(bool shown);
    // The cell nearest the marker once the strip has moved by shift, and what it gives.
    CaseItem* CellAt(float shift) const;
    std::optional<PendingOpening::Drop> DropOf(const CaseItem* cell) const;
    void GiveBack();
    void SetButtons(bool interactable);
    void CountOpening();
    // Draws the spin's duration and returns how far the strip moves.
    float DrawSpin(float& target);
    // Entries of the same container beyond the ones given, in storage order, for a bulk opening.
    std::vector<int> MoreEntries(int count) const;
    void ShowCount();
    void CompleteBulk();

    std::vector<CaseItem*> _caseItems;
    std::vector<engine::Transform*> _caseItemsTransform;
    glm::vec2 _prevPos{0.0f};
    glm::vec2 _startPos{0.0f};
    std::string _caseId;
    std::vector<int> _storageIds;
    SimulatorType _simulatorType = SimulatorType::Gift;
    std::int32_t _countBox = 0;
    float _totalEarned = 0.0f;

    engine::Tween spin_;
    float lastDuration_ = 0.0f;
    // What the running spin consumed, so a spin that ends with nothing can hand it back.
    std::vector<StorageItem> consumed_;
    int _openCount = 1;
    std::vector<PendingOpening::Drop> bulkDrops_; // a bulk opening's drops, in the order they were rolled
};
