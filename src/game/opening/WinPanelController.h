#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "game/common/TypeBack.h"

namespace engine {
class Button;
class HorizontalLayoutGroup;
class Image;
class Text;
class Transform;
} // namespace engine
struct Gift;
struct Weapon;
class Interstitial;

// The drop result screen: one item's picture or 3D model, its name, rarity and collection, and a back
// button. Shows a weapon (the market item's inspect entry) or the content of a gift.
class WinPanelController : public engine::Behaviour {
  public:
    // Scene references, in declaration order.
    engine::Image* _bgImage = nullptr;
    engine::Image* _weaponImage = nullptr;
    engine::Image* _collectionImage = nullptr;
    engine::Image* _gradBg = nullptr;
    engine::Text* _weaponText = nullptr;
    engine::Text* _rarityText = nullptr;
    engine::Text* _collectionText = nullptr;
    engine::HorizontalLayoutGroup* _horiz = nullptr;
    engine::MaterialPtr _mainWeaponMaterial;
    engine::Transform* _mainContainer = nullptr;
    engine::Button* _backButton = nullptr;
    engine::Ref<Interstitial> _inter;
    engine::GameObject* _rotIcon = nullptr;

    static constexpr const char* kWeaponStatTrakColour = "#FFAD41";
    static constexpr const char* kGiftStatTrakColour = "#FFD700";
    static constexpr float kCharmHeight = 0.35f;
    static constexpr float kHorizWait = 0.05f;
    // The share of the main camera's view width a weapon's model spans, whatever its kind or length.
    float _modelSpan = 2.0f / 3.0f;

    void Win(const Weapon& weapon, TypeBack typeBack);
    void Win(const Gift& gift);
    void Close();
    void SetTexture(const Weapon& weapon);
    void SetBackButton(TypeBack typeBack);

    engine::GameObject* tempModel() const { return _tempModel.Get(); }

  protected:
    void OnDisable() override;

  private:
    engine::Coroutine UpdateHoriz();
    engine::Coroutine WaitAndShowRow();
    void ShowCollection(const std::string& collectionId);
    // The model's size on the stage: a charm's by its size factor, a weapon's by the span above.
    void SizeModel(engine::GameObject* model, const Weapon& weapon);
    // Makes the record's model under the container, or shows its picture when it has none (or it cannot
    // be made); returns the model.
    engine::GameObject* ShowModelOrPicture(const Weapon& weapon);
    void DestroyModel();
    void StartRow(bool withWait);

    engine::Ref<engine::GameObject> _tempModel;
};
