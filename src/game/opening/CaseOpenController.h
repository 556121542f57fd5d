#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/opening/PendingOpening.h"
#include "game/opening/SimulatorType.h"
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

    static constexpr const char* kTotalEarnedKey = "TotalEarned";

    // The hub calls this just before it shows the screen.
    void SetNextCase(SimulatorType type, const std::string& caseId, const std::vector<int>& storageIds);
    // The Open button's action.
    void OpenCase();
    void Init();

    // Where a spin that starts at world x and lasts d seconds brings the strip.
    static float SpinTarget(float x, float d) { return x - 8.0f * x / d; }

    bool IsSpinning() const { return spin_.IsPlaying(); }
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
    void ShowCollection(const std::string& collectionId);
    bool FillStrip();
    void InitCase();
    void InitBox();
    void InitGift();
    void InitFragment();
    void Complete();
    // The cell nearest the marker once the strip has moved by shift, and what it gives.
    CaseItem* CellAt(float shift) const;
    std::optional<PendingOpening::Drop> DropOf(const CaseItem* cell) const;
    void GiveBack();
    void SetButtons(bool interactable);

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
};
