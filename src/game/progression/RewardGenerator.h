#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "game/progression/Reward.h"

#include <string>
#include <vector>

namespace engine {
class HorizontalLayoutGroup;
class Image;
class Text;
class Transform;
} // namespace engine
struct Box;
struct Case;
struct Weapon;
class InspectTest;
class PreviewItemBattlePass;
class RewardItem;

// The reward track screen: one row per level with both rewards, and a preview area that shows what a reward
// can hold (the cases or boxes it is drawn from, a battle-pass container's skins as pictures or turning
// models, or a coin amount).
class RewardGenerator : public engine::Behaviour {
  public:
    static constexpr const char* kRowTemplate = "GameItems/rewardItem";
    static constexpr const char* kPreviewTemplate = "GameItems/previewItemBattlePass";

    engine::Transform* _content = nullptr;
    engine::GameObject* _lockGoldObject = nullptr;
    engine::Image* _collectionLogo = nullptr;
    engine::Text* _inspectName = nullptr;
    engine::Text* _rarityName = nullptr;
    engine::Text* _collectionName = nullptr;
    engine::Image* _inspectImage = nullptr;
    engine::GameObject* _previewSet = nullptr;
    engine::HorizontalLayoutGroup* _horiz = nullptr;
    engine::Transform* _previewContent = nullptr;
    engine::Sprite _coins;
    engine::Sprite _spriteCollection; // not read
    engine::MaterialPtr _mainMaterial;
    engine::Transform* _container = nullptr;

    void SetPreview(RewardBattleType type, const std::string& rewardId, const engine::Sprite& sprite);
    void SetPreviewCase(const Case& caseItem);
    void SetPreviewBox(const Box& boxItem);
    void SetPreviewWeapon(const Weapon& weapon);
    void EnablePreview();
    void DisablePreview();

    const std::vector<engine::Ref<RewardItem>>& rewardItems() const { return _rewardItems; }
    const std::vector<engine::Ref<PreviewItemBattlePass>>& previewItems() const { return _previewItems; }
    engine::GameObject* prevModel() const { return _prevModel.Get(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Coroutine UpdateHoriz();
    void StartUpdateHoriz();
    void TryRemoveModel();
    void ClearPreviewTiles();
    PreviewItemBattlePass* AddPreviewTile();
    void ShowCollection(const std::string& collectionId);

    std::vector<engine::Ref<RewardItem>> _rewardItems;
    std::vector<engine::Ref<PreviewItemBattlePass>> _previewItems;
    engine::Ref<InspectTest> _currentWeapon;
    engine::Ref<engine::GameObject> _prevModel;
};
