// Every kind of weapon model spans about two thirds of the screen's width on the result screen, on a gift's
// result and on the inspect screen, whatever its length.
#include "support/GameSceneFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/customization/InspectTest.h"
#include "game/customization/InspectWeapon.h"
#include "game/data/DataBaseHandler.h"
#include "game/opening/WinPanelController.h"

#include <set>

namespace {

class ModelSizeTest : public GameSceneFixture {
  protected:
    void BeforeLaunch() override {
        engine::PlayerPrefs::SetInt("Count", 1); // no rating prompt over the screens
    }
    // One weapon of each model the catalogue has, charms left out.
    static std::vector<const Weapon*> OnePerModel() {
        std::vector<const Weapon*> out;
        std::set<std::string> seen;
        for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
            if (w.prefab && !w.isCharm && seen.insert(w.prefab.path).second) out.push_back(&w);
        return out;
    }
    // The share of the screen's width between the two ends of the model, level and facing the camera.
    static float Span(engine::GameObject* model, const engine::Camera* camera) {
        auto* inspect = model->GetComponent<InspectTest>();
        engine::Transform* t = model->transform();
        glm::vec3 a = camera->WorldToScreenPoint(t->TransformPoint({-inspect->_length / 2, 0, 0}));
        glm::vec3 b = camera->WorldToScreenPoint(t->TransformPoint({inspect->_length / 2, 0, 0}));
        return std::abs(b.x - a.x) / static_cast<float>(engine::Screen::width);
    }
    engine::GameObject* WinModel() {
        return Find("Canvas/WinPanel")->GetComponent<WinPanelController>()->tempModel();
    }
    engine::GameObject* InspectModel() {
        auto* inspect = Find("Canvas/InspectWeapon")->GetComponent<WeaponCustomization::InspectWeapon>();
        return inspect->tempModel();
    }
};

TEST_F(ModelSizeTest, AWeaponSpansTwoThirdsOfTheWidthOnTheResultAndTheInspectScreens) {
    std::vector<const Weapon*> weapons = OnePerModel();
    ASSERT_GE(weapons.size(), 4u) << "too few kinds of model to compare";
    std::set<float> lengths;
    for (const Weapon* w : weapons) {
        SCOPED_TRACE(w->weaponName);
        Hub()->OpenInspectPanel(*w);
        Wait(0.6f); // the opening turn is over
        ASSERT_NE(WinModel(), nullptr);
        lengths.insert(WinModel()->GetComponent<InspectTest>()->_length);
        EXPECT_NEAR(Span(WinModel(), engine::Camera::main()), 2.0f / 3.0f, 0.03f) << "result screen";

        Hub()->OpenInspectWeapon(*w, 0, TypeBack::Inventory);
        Wait(0.2f);
        ASSERT_NE(InspectModel(), nullptr);
        auto* camera = Find("Canvas/InspectWeapon/Stage/InspectCamera")->GetComponent<engine::Camera>();
        EXPECT_NEAR(Span(InspectModel(), camera), 2.0f / 3.0f, 0.03f) << "inspect screen";
        Hub()->CloseInspectWeapon();
        Step();
    }
    EXPECT_GT(lengths.size(), 2u) << "the models compared are all of one length";
}

TEST_F(ModelSizeTest, AGiftsWeaponSpansTwoThirdsOfTheWidthToo) {
    const Gift* weaponGift = nullptr;
    for (const Gift& g : DataBaseHandler::GiftDatabase().gifts)
        if (g.itemType == ItemType::Weapon && !weaponGift) weaponGift = &g;
    ASSERT_NE(weaponGift, nullptr);
    Hub()->OpenWinGiftPanel(*weaponGift);
    Step();
    ASSERT_NE(WinModel(), nullptr);
    EXPECT_NEAR(Span(WinModel(), engine::Camera::main()), 2.0f / 3.0f, 0.03f);
}

} // namespace
