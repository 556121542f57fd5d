#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Plane.h"
#include "engine/render/Material.h"
#include "game/customization/ICustomElementPlacement.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Camera;
class Transform;
} // namespace engine
class CharmPosition;
struct Weapon;

namespace WeaponCustomization {

// Places one new sticker or charm on the inspect screen's model: a sticker follows the pointer in the plane
// of constant world z, keeping the spot where it was grabbed under the finger; a charm hangs at one of the
// model's anchors and moves to the anchor the player presses.
class SetCustomElement : public engine::Behaviour, public ICustomElementPlacement {
  public:
    static constexpr float kCharmDrop = 0.0002f; // a hung charm sits this much below its anchor

    // Scene references, in declaration order.
    engine::Camera* camera = nullptr;
    engine::Prefab prefab;             // the BaseDecals template of a new sticker
    engine::MaterialPtr decalMaterial; // what that template's decal projects
    engine::Ref<engine::GameObject> _element;
    bool _init = false;
    glm::vec3 offset{0.0f};
    engine::Ref<engine::Transform> selectedObject;
    engine::Plane dragPlane;
    engine::Ref<engine::GameObject> _charm;
    engine::Ref<CharmPosition> _charmPosition;
    engine::Ref<engine::Transform> Element;
    // What to do, shown over the view during a sticker or a charm placement.
    engine::GameObject* _stickerHint = nullptr;
    engine::GameObject* _charmHint = nullptr;
    // Shown instead of the sticker hint while the sticker lies off the model.
    engine::GameObject* _offModelHint = nullptr;

    void Init(engine::GameObject* weapon, int storageID) override;
    bool ElementLocalPosition(glm::vec3& position) const override;
    bool ElementOnModel() const override;
    void SetCharmPos(CharmPosition* charmPosition, glm::vec3 pos);

  protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void StartSticker(engine::GameObject* model, const Weapon& record);
    void StartCharm(engine::GameObject* model, const Weapon& record);
    void Drag();
    void PressAnchor();
    void ForgetAnchors();
    void ShowHints(bool sticker, bool charm);
    // Whether the sticker's centre lands on a surface of the model, worked out again when it has moved.
    void FollowStickerLanding();

    std::vector<engine::Ref<CharmPosition>> anchors_;
    engine::Ref<engine::GameObject> model_;
    bool stickerOnModel_ = true;
    glm::mat4 stickerCheckedAt_{0.0f};
};

} // namespace WeaponCustomization
