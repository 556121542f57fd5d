// The inspect overlay in the real game scene: opened through the hub as the screens open it, read back
// through its labels, its model, its cameras and the storage; the model is turned by driving the pointer.
#include "support/GameSceneFixture.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Decal.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/customization/BaseDecals.h"
#include "game/customization/CharmPosition.h"
#include "game/customization/ICustomElementPlacement.h"
#include "game/customization/InspectTest.h"
#include "game/customization/InspectWeapon.h"
#include "game/data/CatalogueLookup.h"
#include "game/storage/Storage.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using WeaponCustomization::InspectWeapon;

// Must stay above kContainer, which is built from it: objects at namespace scope in one source
// file are initialised in the order of their definitions.
const std::string kPanel = "Canvas/InspectWeapon";
const std::string kContainer = kPanel + "/Stage/MainContainer";
// Ids of records the tests rely on. Storage takes the same ids as text, so "17" and "301" below
// are the rifle and the sticker.
constexpr int kStatTrakRifle = 17, kKnife = 201, kCharm = 401, kSticker = 301, kNameless = 185;

// A placement that only remembers what it was asked, standing in for the customisation screen's part.
class RecordingPlacement : public WeaponCustomization::ICustomElementPlacement {
  public:
    // Keeps the bare pointer for comparison and does not own the model.
    void Init(engine::GameObject* model, int storageId) override {
        startedOn = model;
        startedFor = storageId;
    }
    // Without a placed position it returns false and leaves the argument untouched, so a caller
    // must check the result first.
    bool ElementLocalPosition(glm::vec3& position) const override {
        if (!placed) return false;
        position = *placed;
        return true;
    }
    engine::GameObject* startedOn = nullptr;
    // Stays -1 until Init is called, which lets a test prove that it was not.
    int startedFor = -1;
    std::optional<glm::vec3> placed;
};

class InspectWeaponTest : public GameSceneFixture {
  protected:
    void TearDown() override {
        // The input state is static and outlives the scene, so a button still held here would
        // reach the next test.
        engine::Input::Reset();
        GameSceneFixture::TearDown();
    }
    InspectWeapon* Screen() { return Find(kPanel)->GetComponent<InspectWeapon>(); }
    // A missing record is reported as a failure, and a blank one is returned so that the caller
    // still gets a valid reference. It is static because the reference outlives the call.
    static const Weapon& Record(int id) {
        const Weapon* w = FindWeaponById(id);
        EXPECT_NE(w, nullptr) << "the catalogue has no weapon " << id;
        static Weapon none;
        return w ? *w : none;
    }
    // Opens the record as the screens do and lets the label row come back.
    void Open(const Weapon& weapon, int storageId = 0, TypeBack back = TypeBack::Inventory) {
        Hub()->OpenInspectWeapon(weapon, storageId, back);
        // Longer than the 50 ms for which the label row is switched off, so the labels can be read
        // after Open.
        Wait(0.1f);
    }
    engine::GameObject* Model() { return Screen()->tempModel(); }
    int ModelsInContainer() {
        int n = 0;
        engine::GameObject* c = Find(kContainer);
        // A model marked for destruction can remain a child until a later step, so it is left out
        // of the count.
        for (int i = 0; i < c->childCount(); ++i)
            if (!c->GetChild(i)->isDestroying()) ++n;
        return n;
    }
    // One frame of the pointer: held or not, moved by (dx, dy) screen pixels.
    void PointerFrame(bool held, glm::vec2 move = {0, 0}) {
        // The order matters: a new input frame begins, the button and position are set, and then
        // the scene steps and sees them. The move is added to the current position, so successive
        // calls build up a drag.
        engine::Input::BeginFrame();
        glm::vec2 at = glm::vec2(engine::Input::mousePosition()) + move;
        engine::Input::SetMouseButton(0, held, at);
        engine::Input::MoveMouse(at);
        Step();
    }
    static float Tilt(const engine::Transform* t) {
        // Euler angles are read as 0 to 360, so a tilt of -20 degrees arrives as 340 and is turned
        // back into -20. This lets the tests compare sizes of tilt around level.
        float x = t->eulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
};

TEST_F(InspectWeaponTest, InspectionHidesTheApplyButtonAndPlacementShowsItAndHoldsTheModelStill) {
    RecordingPlacement placement;
    // The screen is given the address of a local object, so the pointer is set back to null at the
    // end of the test.
    Screen()->setCustomElement = &placement;
    int rifle = Storage::AddItem(ItemType::Weapon, "17");
    int sticker = Storage::AddItem(ItemType::Weapon, "301");
    struct Case {
        const char* what;
        int customItem;
        bool applyShown, turns;
    };
    // A custom item of -1 means plain inspection. That case has to come first, because startedFor
    // keeps its value between rounds and its -1 shows that inspection never called Init.
    for (const Case& c : {Case{"inspection", -1, false, true}, Case{"placement", sticker, true, false}}) {
        SCOPED_TRACE(c.what);
        // OpenPanel is called on the screen itself to pass the custom item, without the hub, so
        // the panel has to be activated by hand.
        Find(kPanel)->SetActive(true);
        Screen()->OpenPanel(Record(kStatTrakRifle), rifle, c.customItem);
        Wait(0.1f);
        EXPECT_EQ(Shown(kPanel + "/ApplyButton"), c.applyShown);
        ASSERT_NE(Model(), nullptr);
        EXPECT_EQ(Model()->GetComponent<InspectTest>()->enabled(), c.turns);
        EXPECT_EQ(placement.startedFor, c.customItem == -1 ? -1 : sticker);
        if (c.customItem != -1) {
            // Placement must work on the very model that is on display and not on a second one.
            EXPECT_EQ(placement.startedOn, Model());
        }
        ASSERT_TRUE(Tap(kPanel + "/BackButton"));
    }
    // Confirming the placement saves it on the weapon, uses the sticker up and returns to the inventory.
    Find(kPanel)->SetActive(true);
    Screen()->OpenPanel(Record(kStatTrakRifle), rifle, sticker);
    Wait(0.1f);
    // Set after the panel has opened and before Apply is tapped, since this is the position the
    // confirmation asks for.
    placement.placed = glm::vec3(0.1f, 0.02f, 0.03f);
    // The marker's key joins storage id and item id: an entry with storage id 5 would use "5/17".
    const std::string marker = std::to_string(rifle) + "/17";
    engine::PlayerPrefs::SetInt(marker, 1);
    // The new-item marker is gone by the time the screen closes, before the inventory is rebuilt.
    std::optional<bool> markerAtClose;
    // Its address identifies the subscription, so the same variable is passed to Unsubscribe. The
    // handler refers to locals and must be removed before they go out of scope.
    int owner = 0;
    InspectWeapon::OnPanelOpen.Subscribe(&owner, [&](bool open) {
        if (!open) markerAtClose = engine::PlayerPrefs::HasKey(marker);
    });
    ASSERT_TRUE(Tap(kPanel + "/ApplyButton"));
    InspectWeapon::OnPanelOpen.Unsubscribe(&owner);
    // The optional separates three outcomes: empty if the screen never reported closing, true if
    // the marker was still there, and false if it was already gone.
    EXPECT_EQ(markerAtClose, std::optional<bool>(false));
    // AddCustom hands back the data already saved for this weapon; the single element below is the
    // one Apply stored.
    const CustomData& saved = Storage::AddCustom(rifle);
    ASSERT_EQ(saved.CustomElementData.size(), 1u);
    EXPECT_EQ(saved.CustomElementData[0].itemId, kSticker);
    EXPECT_EQ(saved.CustomElementData[0].position, *placement.placed);
    // The sticker's entry is looked for by storage id, so another sticker of the same kind would
    // not disturb the check.
    for (const StorageItem& item : Storage::GetStorage().storageItems)
        EXPECT_NE(item.storageId, sticker);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    Screen()->setCustomElement = nullptr;
}

TEST_F(InspectWeaponTest, TheStatTrakPrefixAndCounterShowOnlyForStatTrakItems) {
    struct Case {
        int id;
        bool statTrak;
    };
    // Two StatTrak records and a plain one. The flag in the catalogue is asserted first, so a
    // changed record fails there and not at the label.
    for (const Case& c : {Case{kStatTrakRifle, true}, Case{kKnife, false}, Case{202, true}}) {
        SCOPED_TRACE(c.id);
        const Weapon& weapon = Record(c.id);
        ASSERT_EQ(weapon.isStatTrack, c.statTrak);
        Open(weapon);
        EXPECT_EQ(Label(kPanel + "/WeaponText"),
                  (c.statTrak ? std::string("<color=#FFAD41>STATTRACK* </color>") : std::string()) +
                      weapon.weaponName);
        ASSERT_NE(Model(), nullptr);
        // The counter object is present on the plain knife's model too and is merely inactive, so
        // what is compared is its active state.
        engine::GameObject* counter = Model()->GetComponent<InspectTest>()->statTrackObject;
        ASSERT_NE(counter, nullptr) << "the model has no StatTrak counter";
        EXPECT_EQ(counter->activeSelf(), c.statTrak);
        ASSERT_TRUE(Tap(kPanel + "/BackButton"));
    }
}

TEST_F(InspectWeaponTest, RowShowsTheTierCollectionAndTheNamelessTierWhateverTheRecordNames) {
    const Weapon& nameless = Record(kNameless);
    ASSERT_TRUE(nameless.isNameless);
    Open(nameless);
    const Rarity* tier = NamelessTier();
    ASSERT_NE(tier, nullptr);
    // The record's own tier must differ from the nameless one, otherwise the label check below
    // would pass whichever of the two the screen used.
    EXPECT_NE(nameless.rarityCaseId, tier->chanceId);
    EXPECT_EQ(Label(kPanel + "/Horiz/RarityText"), tier->chanceName);
    EXPECT_EQ(Label(kPanel + "/Horiz/CollectionText"), FindCollection(nameless.collectionId)->collectionName);
    EXPECT_EQ(Find(kPanel + "/Horiz/CollectionImage")->GetComponent<engine::Image>()->sprite,
              FindCollection(nameless.collectionId)->collectionLogoSprite);
    // The row is switched off while the texts change and on again after the 50 ms wait.
    ASSERT_TRUE(Tap(kPanel + "/BackButton"));
    // Opens through the hub directly, because Open would wait past the moment in which the row is
    // switched off.
    Hub()->OpenInspectWeapon(Record(kKnife), 0, TypeBack::Inventory);
    EXPECT_FALSE(Screen()->_horiz->enabled);
    // 70 ms is just over the 50 ms wait, so the row must be back by now.
    Wait(0.07f);
    EXPECT_TRUE(Screen()->_horiz->enabled);
}

TEST_F(InspectWeaponTest, ACharmIsSeenFromAFixedPlaceAndOtherItemsFromTheirScaleFactor) {
    engine::GameObject* camera = Find(kPanel + "/Stage/InspectCamera");
    for (int id : {kStatTrakRifle, kKnife, 2}) {
        SCOPED_TRACE(id);
        Open(Record(id));
        ASSERT_NE(Model(), nullptr);
        float s = Model()->GetComponent<InspectTest>()->GetScaleModificator();
        // The camera's depth is the scale factor less one: a model with a factor of 1.5 is seen
        // from 0.5.
        EXPECT_FLOAT_EQ(camera->transform()->localPosition().z, s - 1.0f);
        ASSERT_TRUE(Tap(kPanel + "/BackButton"));
    }
    Open(Record(kCharm));
    // For the charm the scale factor is not read at all; the three coordinates below are
    // constants.
    ASSERT_NE(Model(), nullptr);
    glm::vec3 at = camera->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, -0.06f);
    EXPECT_FLOAT_EQ(at.z, 0.8f);
}

TEST_F(InspectWeaponTest, DraggingTurnsTheModelAndReleasingLevelsItOutFrameByFrame) {
    Open(Record(kStatTrakRifle));
    ASSERT_NE(Model(), nullptr);
    engine::Transform* t = Model()->transform();
    auto* inspect = Model()->GetComponent<InspectTest>();
    // Gives the drag a known starting point. The press then gets a frame of its own without
    // movement, so the following frame holds nothing but the drag.
    engine::Input::MoveMouse({540, 960});
    // A tilt: 200 pixels up is 20 units of "Mouse Y", -20 degrees about x, and the model never rolls.
    PointerFrame(true);
    PointerFrame(true, {0, 200});
    EXPECT_NEAR(Tilt(t), -20.0f, 0.05f);
    EXPECT_NEAR(t->eulerAngles().z, 0.0f, 0.01f);
    float heading = t->eulerAngles().y;
    // The share of the tilt removed in one frame at 60 frames a second, capped at 1 so that it
    // cannot swing past level. With a speed of 6 it is 0.1, and -20 degrees goes to -18 and then
    // to -16.2.
    float k = std::min(inspect->_speedBackModifier / 60.0f, 1.0f);
    float tilt = Tilt(t);
    for (int frame = 0; frame < 5; ++frame) {
        PointerFrame(false);
        float now = Tilt(t);
        EXPECT_LT(std::abs(now), std::abs(tilt)) << "frame " << frame;
        EXPECT_NEAR(now, tilt * (1.0f - k), 0.08f) << "frame " << frame;
        // Levelling out works on the tilt alone; the heading the player chose has to stay.
        EXPECT_NEAR(t->eulerAngles().y, heading, 0.05f);
        // The next frame is compared with the measured tilt and not with a calculated one, so
        // small differences do not add up over the five frames.
        tilt = now;
    }
    // A turn about the vertical axis only, from level: 100 pixels right is -50 degrees of heading, and
    // nothing moves after release.
    t->SetRotation(glm::quat(1, 0, 0, 0));
    PointerFrame(true);
    PointerFrame(true, {100, 0});
    // A heading of -50 degrees reads as 310 in the 0 to 360 range.
    EXPECT_NEAR(t->eulerAngles().y, 310.0f, 0.01f);
    EXPECT_NEAR(Tilt(t), 0.0f, 0.01f);
    glm::quat before = t->rotation();
    PointerFrame(false);
    PointerFrame(false);
    // The length of the difference of the four quaternion components is close to zero when the
    // rotation has not changed.
    EXPECT_LT(glm::length(glm::vec4(t->rotation().x - before.x, t->rotation().y - before.y,
                                    t->rotation().z - before.z, t->rotation().w - before.w)),
              1e-5f);
}

TEST_F(InspectWeaponTest, APreviewModelIgnoresThePointer) {
    Open(Record(kKnife));
    ASSERT_NE(Model(), nullptr);
    // Set after opening, on the model just made, since a newly opened item would bring its own
    // component.
    Model()->GetComponent<InspectTest>()->isPreviewBP = true;
    glm::quat before = Model()->transform()->rotation();
    engine::Input::MoveMouse({540, 960});
    PointerFrame(true);
    PointerFrame(true, {150, 80});
    PointerFrame(false);
    // Compared exactly, without a tolerance, because an ignored pointer leaves the rotation
    // unwritten.
    EXPECT_EQ(Model()->transform()->rotation(), before);
}

TEST_F(InspectWeaponTest, OpeningAndClosingRaiseOnPanelOpenAndSwitchTheMainCameraAndItsCanvas) {
    std::vector<bool> raised;
    int owner = 0;
    InspectWeapon::OnPanelOpen.Subscribe(&owner, [&](bool open) { raised.push_back(open); });
    Open(Record(kKnife));
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_FALSE(Find("Main Camera")->activeSelf());
    // The inventory under the overlay takes no taps while the camera that shows it is off.
    EXPECT_FALSE(Tap("Canvas/InventoryPanel"));
    ASSERT_TRUE(Tap(kPanel + "/BackButton"));
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Logged("Close"));
    EXPECT_TRUE(Find("Main Camera")->activeSelf());
    EXPECT_FALSE(Shown(kPanel));
    // The closed screen's model is destroyed with the next step, so one is run before the
    // container is counted.
    Step();
    EXPECT_EQ(ModelsInContainer(), 0);
    InspectWeapon::OnPanelOpen.Unsubscribe(&owner);
}

TEST_F(InspectWeaponTest, HidingTheOverlayFromOutsideDestroysTheModelAndBringsTheGameBack) {
    std::vector<bool> raised;
    int owner = 0;
    InspectWeapon::OnPanelOpen.Subscribe(&owner, [&](bool open) { raised.push_back(open); });
    Open(Record(kKnife));
    // Goes round the BackButton, so the model and the main camera must be put right by the hiding
    // itself and not by the code behind the button.
    Hub()->CloseInspectWeapon();
    Step();
    EXPECT_EQ(ModelsInContainer(), 0);
    EXPECT_EQ(raised, std::vector<bool>{true}); // only Close tells the listeners
    EXPECT_TRUE(Find("Main Camera")->activeSelf());
    EXPECT_TRUE(Find("Canvas")->GetComponent<engine::Canvas>()->cameraShows());
    InspectWeapon::OnPanelOpen.Unsubscribe(&owner);
}

TEST_F(InspectWeaponTest, ShowingManyItemsLeavesOneModelAndItemsWithoutAModelShowTheirPicture) {
    // The items follow each other without closing the screen, so each opening must replace the
    // previous model. The rifle comes back at the end to show that a model can be made a second
    // time.
    for (int id : {kStatTrakRifle, kKnife, kCharm, kStatTrakRifle}) {
        Open(Record(id));
        EXPECT_EQ(ModelsInContainer(), 1) << id;
        EXPECT_FALSE(Shown(kPanel + "/WeaponImage"));
    }
    struct Broken {
        const char* what;
        Weapon weapon;
        const char* logged;
    };
    // A copy of the record with one field changed, so the catalogue keeps its own values for other
    // tests.
    Weapon missingMesh = Record(kKnife);
    missingMesh.prefab = engine::PrefabAt("Models/knife_that_was_never_baked");
    Weapon noTextures = Record(kKnife);
    noTextures.albedo = {};
    for (const Broken& b :
         {Broken{"a sticker", Record(kSticker), ""}, Broken{"a missing mesh", missingMesh, "cannot be made"},
          Broken{"no base colour map", noTextures, "no base colour map"}}) {
        SCOPED_TRACE(b.what);
        // Cleared for each case, so that a message found below was caused by this item.
        logs.clear();
        Open(b.weapon);
        EXPECT_EQ(Model(), nullptr);
        EXPECT_EQ(ModelsInContainer(), 0);
        EXPECT_TRUE(Shown(kPanel + "/WeaponImage"));
        EXPECT_EQ(Find(kPanel + "/WeaponImage")->GetComponent<engine::Image>()->sprite, b.weapon.sprite);
        EXPECT_FALSE(Shown(kPanel + "/ApplyButton"));
        // The sticker has no model by design, so its case carries no text to look for.
        if (*b.logged) {
            EXPECT_TRUE(Logged(b.logged));
        }
        ASSERT_TRUE(Tap(kPanel + "/BackButton"));
    }
}

// An inventory weapon whose storage id is 0 lends nothing to items that are not inventory entries, and
// still shows its own stickers and charm when it is inspected as the entry it is.
TEST_F(InspectWeaponTest, SavedCustomisationsShowOnlyOnTheModelOfTheirOwnEntry) {
    Storage::RemoveItem(0); // the welcome gift: the inventory is empty, so the next entry gets storage id 0
    int rifle = Storage::AddItem(ItemType::Weapon, "17");
    ASSERT_EQ(rifle, 0);
    Storage::AddCustom(rifle).CustomElementData.push_back({kSticker, {0.0f, 0.05f, 0.03f}});
    Storage::AddCustom(rifle).CustomElementData.push_back({kCharm, {-0.16f, 0.02f, 0.04f}});
    Storage::Save();
    // Counts what hangs on the current model: sticker components that really have a decal, and
    // direct children named charm_1. Model() is asked again on each call, so the lambda can be
    // reused after another opening.
    auto decorations = [&] {
        int stickers = 0, charms = 0;
        for (auto* d : Model()->GetComponentsInChildren<BaseDecals>(true))
            stickers += d->Decal() ? 1 : 0;
        for (int i = 0; i < Model()->childCount(); ++i)
            if (Model()->GetChild(i)->name() == "charm_1") ++charms;
        return std::pair{stickers, charms};
    };
    struct Case {
        const char* what;
        int id;
        bool entry;
        std::pair<int, int> expected;
    };
    // All four cases pass storage id 0. The saved elements may appear only when the item is opened
    // as an entry and its record is the weapon stored there: the first two cases fail the first
    // condition, and the last fails the second.
    for (const Case& c : {Case{"another drop shown with storage id 0", kKnife, false, {0, 0}},
                          Case{"the same skin as a fresh drop", kStatTrakRifle, false, {0, 0}},
                          Case{"the entry itself", kStatTrakRifle, true, {1, 1}},
                          Case{"another weapon named as the entry", kKnife, true, {0, 0}}}) {
        SCOPED_TRACE(c.what);
        Hub()->OpenInspectWeapon(Record(c.id), rifle, TypeBack::Inventory, c.entry);
        Wait(0.1f);
        ASSERT_NE(Model(), nullptr);
        EXPECT_EQ(decorations(), c.expected);
        EXPECT_EQ(Screen()->showsCustomisation(), c.expected.first > 0);
        // The hub's convention for switching panels is kept: storage id 0 makes the inventory current.
        EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
        ASSERT_TRUE(Tap(kPanel + "/BackButton"));
    }
    // A weapon with a storage id other than 0 shows its own customisation through the three-argument call.
    int second = Storage::AddItem(ItemType::Weapon, "17");
    Storage::AddCustom(second).CustomElementData.push_back({kSticker, {0.0f, 0.0f, 0.03f}});
    Storage::Save();
    Open(Record(kStatTrakRifle), second);
    EXPECT_EQ(decorations(), (std::pair{1, 0}));
    EXPECT_TRUE(Shown(kPanel));
}

TEST_F(InspectWeaponTest, ASavedElementThatTheCatalogueLacksIsLoggedAndSkipped) {
    int rifle = Storage::AddItem(ItemType::Weapon, "17");
    // The unknown id is stored ahead of the sticker, so the test also shows that loading goes on
    // after it and does not stop there.
    Storage::AddCustom(rifle).CustomElementData.push_back({99999, {0.0f, 0.0f, 0.03f}});
    Storage::AddCustom(rifle).CustomElementData.push_back({kSticker, {0.0f, 0.0f, 0.03f}});
    Storage::Save();
    Open(Record(kStatTrakRifle), rifle);
    ASSERT_NE(Model(), nullptr);
    // One component and not two: the skipped element leaves no empty sticker behind on the model.
    EXPECT_EQ(Model()->GetComponentsInChildren<BaseDecals>(true).size(), 1u);
    EXPECT_TRUE(Logged("99999"));
}

TEST_F(InspectWeaponTest, TheModelsAnchorMarkersStartHiddenAndToggleTogether) {
    Open(Record(kStatTrakRifle));
    ASSERT_NE(Model(), nullptr);
    // These pointers belong to the model on display and are used until the end of the test, so the
    // screen must not be reopened in between.
    auto anchors = Model()->GetComponentsInChildren<CharmPosition>();
    ASSERT_FALSE(anchors.empty()) << "the model has no charm anchor";
    for (auto* a : anchors)
        EXPECT_FALSE(a->point->enabled());
    auto* inspect = Model()->GetComponent<InspectTest>();
    inspect->ToggleCharmPos(true);
    for (auto* a : anchors)
        EXPECT_TRUE(a->point->enabled());
    std::vector<glm::vec3> clicked;
    int owner = 0;
    anchors.front()->OnObjectClicked.Subscribe(&owner,
                                               [&](CharmPosition*, glm::vec3 at) { clicked.push_back(at); });
    // Called directly in place of a real click. The listener gets the anchor's position relative
    // to the model, not a point in the world.
    anchors.front()->OnMouseDown();
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], anchors.front()->transform()->localPosition());
}

} // namespace

namespace {

// The whole drop as a player sees it: a case opened from the inventory ends on the inspect screen with the
// dropped skin as a model that turns, and closing it shows the inventory holding the drop.
TEST_F(InspectWeaponTest, AnOpenedCaseEndsOnTheInspectScreenAndClosingShowsTheDropInTheInventory) {
    engine::PlayerPrefs::SetInt("Count", 1);
    int caseEntry = Storage::AddItem(ItemType::Case, "1C");
    Hub()->OpenCasePanel(SimulatorType::Case, "1C", {caseEntry});
    Step();
    ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OpenCaseButton"));
    // Long enough for the spin to finish and the inspect screen to open by itself.
    Wait(11.0f);
    ASSERT_TRUE(Shown(kPanel));
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    ASSERT_NE(Model(), nullptr) << "the drop is not shown as a model";
    // The drop is expected as the last entry of the storage, so it is read from there and compared
    // with the model on the screen.
    const StorageItem& drop = Storage::GetStorage().storageItems.back();
    EXPECT_EQ(drop.itemType, ItemType::Weapon);
    // A model is named after its path without the folder: "Models/abc" gives "abc".
    EXPECT_EQ(Model()->name() + "",
              FindWeapon(drop.itemId)->prefab.path.substr(std::string("Models/").size()));
    EXPECT_FALSE(Screen()->showsCustomisation());
    glm::quat before = Model()->transform()->rotation();
    engine::Input::MoveMouse({540, 960});
    PointerFrame(true);
    // At the rate of the drag test, 50 degrees for 100 pixels, this turns the heading by -30
    // degrees. A sideways turn is not undone on release, so the rotation still differs afterwards.
    PointerFrame(true, {60, 0});
    PointerFrame(false);
    EXPECT_NE(Model()->transform()->rotation(), before);
    ASSERT_TRUE(Tap(kPanel + "/BackButton"));
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("Canvas/InventoryPanel"));
    EXPECT_TRUE(Find("Main Camera")->activeSelf());
}

} // namespace
