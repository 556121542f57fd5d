#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace engine {
class Button;
class HorizontalLayoutGroup;
class Image;
class SpriteRenderer;
class Text;
class Transform;
} // namespace engine
struct Weapon;

namespace WeaponCustomization {

class ICustomElementPlacement;
class LoadWeaponCustomization;

// The inspect overlay: one catalogue item as a 3D model in front of its collection's background, with its
// name, rarity and collection. Inspection shows an inventory weapon with its saved stickers and charm;
// placement (opened by the customisation screen) holds the model still and offers the apply button.
class InspectWeapon : public engine::Behaviour {
  public:
    // Raised with true when the screen opens and false when it closes.
    static inline engine::Event<bool> OnPanelOpen;

    // Scene references, in declaration order.
    engine::Ref<engine::GameObject> mainCamera; // the camera of the rest of the game, off while open
    engine::Ref<engine::GameObject> InspectCamera;
    engine::SpriteRenderer* _bgImage = nullptr;
    engine::Image* _collectionImage = nullptr;
    engine::SpriteRenderer* _gradBg = nullptr;
    engine::Text* _weaponText = nullptr;
    engine::Text* _rarityText = nullptr;
    engine::Text* _collectionText = nullptr;
    engine::HorizontalLayoutGroup* _horiz = nullptr;
    engine::MaterialPtr _mainWeaponMaterial;
    engine::Transform* _mainContainer = nullptr;
    engine::Button* _backButton = nullptr;
    engine::Button* _applyButton = nullptr;
    ICustomElementPlacement* setCustomElement = nullptr;
    LoadWeaponCustomization* loadWeaponCustomization = nullptr;
    // The item's picture, shown instead of a model for a record that has none (or whose model cannot be
    // made).
    engine::Image* _weaponImage = nullptr;

    static constexpr float kHorizWait = 0.05f;
    // The share of the view's width a weapon's model spans, whatever its kind or length.
    float _modelSpan = 2.0f / 3.0f;
    // Canvas pixels at the right edge that a landscape canvas gives to the labels; the model spans its share
    // of what is left.
    float _wideColumn = 0.0f;
    static constexpr const char* kStatTrakColour = "#FFAD41";

    // Fills the screen and makes the model. The hub's convention holds: storage id 0 is an item that is not
    // an inventory entry (a drop, a reward, a market item), so it is shown bare; customItemStorageId -1 is
    // inspection, any other value the sticker or charm being placed.
    void OpenPanel(const Weapon& weapon, int weaponStorageId, int customItemStorageId);
    // As above, saying outright whether weaponStorageId is the inventory entry being shown, so that an
    // owned weapon whose storage id happens to be 0 still shows its stickers and charm.
    void OpenPanel(const Weapon& weapon, int weaponStorageId, int customItemStorageId, bool inventoryEntry);
    void SetTexture(const Weapon& weapon);
    void Apply();
    void Close();
    static std::optional<int> ParseId(std::string_view id);

    engine::GameObject* tempModel() const { return _tempModel.Get(); }
    int weaponStorageId() const { return _weaponStorageId; }
    int customItemStorageId() const { return _customItemStorageId; }
    // Whether the model on show carries the saved customisation of _weaponStorageId.
    bool showsCustomisation() const { return showsCustomisation_; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    engine::Coroutine WaitAndShowRow();
    bool ShowModel(const Weapon& weapon);
    void ShowPicture(const Weapon& weapon);
    bool OwnsEntry(const Weapon& weapon, int storageId) const;
    void DestroyModel();
    // Sizes a weapon's model for the view as it is now; the window may be resized while it shows.
    void FitModel();

    engine::Ref<engine::GameObject> _tempModel;
    bool fitsModel_ = false;
    glm::vec2 fittedFor_{0.0f};
    int _weaponStorageId = -1;
    int _customItemStorageId = -1;
    bool showsCustomisation_ = false;
    bool rowPending_ = false;
};

} // namespace WeaponCustomization
