// Putting stickers and charms on weapons in the real game scene: the Use action of an inventory tile opens
// the list of weapons that can take the item, a tap on one opens the placement on the inspect screen, the
// pointer places the sticker or picks the charm's anchor, and Apply saves it. Read back through the tiles,
// the model's objects, the storage and the preference store.
#include "support/InventoryFixture.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/customization/BaseDecals.h"
#include "game/customization/CharmPosition.h"
#include "game/customization/CharmSwing.h"
#include "game/customization/CustomItem.h"
#include "game/customization/CustomizationRules.h"
#include "game/customization/InspectTest.h"
#include "game/customization/InspectWeapon.h"
#include "game/customization/SetCustomElement.h"
#include "game/customization/WeaponCustomizationSystem.h"
#include "game/data/CatalogueLookup.h"

namespace {

using WeaponCustomization::CustomItem;
using WeaponCustomization::SetCustomElement;

const std::string kScreen = "Canvas/CustomWeaponPanel";
const std::string kListContent = kScreen + "/ScrollRect/Viewport/Content";
const std::string kInspect = "Canvas/InspectWeapon";
constexpr int kRifle = 17, kPistol = 1, kKnife = 201, kFragment = 798;
constexpr int kSticker = 301, kSticker2 = 302, kSticker3 = 303, kSticker4 = 304, kCharm = 401;

class CustomWeaponPanelTest : public InventoryFixture {
  protected:
    // One opening already counted, so closing the inspect screen asks for no rating.
    void BeforeLaunch() override { engine::PlayerPrefs::SetInt("Count", 1); }
    void TearDown() override {
        engine::Input::Reset();
        InventoryFixture::TearDown();
    }

    WeaponCustomization::WeaponCustomizationSystem* System() {
        return Find(kScreen)->GetComponent<WeaponCustomization::WeaponCustomizationSystem>();
    }
    WeaponCustomization::InspectWeapon* Inspect() {
        return Find(kInspect)->GetComponent<WeaponCustomization::InspectWeapon>();
    }
    SetCustomElement* Placement() { return Find(kInspect)->GetComponent<SetCustomElement>(); }
    engine::Camera* InspectCamera() {
        return Find(kInspect + "/Stage/InspectCamera")->GetComponent<engine::Camera>();
    }
    engine::GameObject* Model() { return Inspect()->tempModel(); }

    // The tiles of the list, in display order.
    std::vector<CustomItem*> CustomTiles() {
        std::vector<CustomItem*> tiles;
        for (const engine::Ref<CustomItem>& tile : System()->_customItem)
            if (tile) tiles.push_back(tile.Get());
        return tiles;
    }
    std::vector<int> OfferedIds() {
        std::vector<int> ids;
        for (CustomItem* tile : CustomTiles())
            ids.push_back(tile->_item.storageId);
        return ids;
    }
    std::string CustomTilePath(int index) {
        return kListContent + "/customItem[" + std::to_string(index) + "]";
    }

    // Opens the tile's menu with a tap; a menu left selected elsewhere takes one tap more to close.
    ::testing::AssertionResult OpenMenu(int storageId) {
        Item* tile = TileFor(storageId);
        if (!tile) return ::testing::AssertionFailure() << "no tile for entry " << storageId;
        for (int taps = 0; taps < 2 && MenuButtons(tile).empty(); ++taps)
            if (auto r = TapTile(tile); !r) return r;
        if (MenuButtons(tile).empty()) return ::testing::AssertionFailure() << "the menu does not open";
        return ::testing::AssertionSuccess();
    }
    // Use on the inventory tile of that entry, as the player does: open its menu, tap Use.
    ::testing::AssertionResult Use(int storageId) {
        if (auto r = OpenMenu(storageId); !r) return r;
        return TapMenu(TileFor(storageId), "UseButton");
    }
    // Use, then a tap on the weapon's tile in the list; the placement is open afterwards.
    ::testing::AssertionResult Place(int itemStorageId, int weaponStorageId) {
        if (auto r = Use(itemStorageId); !r) return r;
        std::vector<int> offered = OfferedIds();
        auto at = std::find(offered.begin(), offered.end(), weaponStorageId);
        if (at == offered.end())
            return ::testing::AssertionFailure() << "weapon " << weaponStorageId << " is not offered";
        if (auto r = Tap(CustomTilePath(static_cast<int>(at - offered.begin()))); !r) return r;
        Wait(0.1f);
        return ::testing::AssertionSuccess();
    }

    // One frame of the primary pointer at a screen point, held or not.
    void PointerFrame(glm::vec2 at, bool held) {
        engine::Input::BeginFrame();
        engine::Input::MoveMouse(at);
        engine::Input::SetMouseButton(0, held, at);
        Step();
    }
    glm::vec2 OnScreen(const glm::vec3& world) {
        return glm::vec2(InspectCamera()->WorldToScreenPoint(world));
    }
    glm::vec2 Centre(const std::string& path) {
        world().RunLayout();
        engine::Rect r = Find(path)->rectTransform()->WorldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    static void ExpectNear(glm::vec2 a, glm::vec2 b, float tolerance, const char* what) {
        EXPECT_NEAR(a.x, b.x, tolerance) << what;
        EXPECT_NEAR(a.y, b.y, tolerance) << what;
    }

    std::vector<BaseDecals*> Stickers() {
        return Model() ? Model()->GetComponentsInChildren<BaseDecals>(true) : std::vector<BaseDecals*>{};
    }
};

TEST_F(CustomWeaponPanelTest, OffersEveryWeaponThatCanStillTakeTheItemInStoredOrder) {
    UseSave({Weapon(kRifle), Weapon(kPistol), Weapon(kRifle), Weapon(kKnife), Weapon(kSticker),
             Weapon(kCharm), Weapon(kFragment), Fragment(kFragment), CaseEntry("1C"), GiftEntry(),
             Weapon(kPistol), Weapon(kRifle), Weapon(99999), Weapon(kSticker2), Weapon(kCharm)},
            2000,
            {Custom(0, {kSticker, kSticker2, kSticker3}),
             Custom(1, {kSticker, kSticker2, kSticker3, kSticker4}), Custom(2, {kCharm}),
             Custom(11, {kCharm, kSticker, kSticker2, kSticker3, kSticker4}), Custom(10, {})});
    struct Case {
        const char* what;
        int item;
        std::vector<int> offered;
    };
    // 0: three stickers; 1: four stickers; 2: a charm; 3: a knife; 4, 13: stickers; 5, 14: charms; 6: a
    // fragment record held as a weapon; 7 to 9: a fragment, a case, a gift; 10: a bare pistol; 11: a charm
    // and four stickers; 12: an id the catalogue lacks.
    for (const Case& c : {Case{"a sticker", 4, {0, 2, 10}}, Case{"a charm", 5, {0, 1, 10}}}) {
        SCOPED_TRACE(c.what);
        logs.clear();
        ASSERT_TRUE(Use(c.item));
        EXPECT_TRUE(Shown(kScreen));
        EXPECT_EQ(OfferedIds(), c.offered);
        EXPECT_TRUE(Logged("99999"));
        EXPECT_EQ(Label(kScreen + "/Header/CustomWeaponName"), FindWeapon(ItemIds()[c.item])->weaponName);
        ASSERT_TRUE(Tap(kScreen + "/TopBar/BackButton"));
        EXPECT_FALSE(Shown(kScreen));
    }
    // A weapon that has just reached its limit is left out the next time, and no weapon at all means an empty
    // list.
    UseSave({Weapon(kSticker), Weapon(kCharm)});
    ASSERT_TRUE(Use(0));
    EXPECT_TRUE(OfferedIds().empty());
}

// A long list makes tiles only for the weapons in view; scrolled to its end, its last weapon is there to tap.
TEST_F(CustomWeaponPanelTest, ALongListShowsTheWeaponsInViewAndScrollsToTheLast) {
    std::vector<StorageItem> entries(60, Weapon(kPistol));
    entries.push_back(Weapon(kSticker));
    UseSave(entries);
    ASSERT_TRUE(Use(60));
    Step();
    EXPECT_EQ(System()->offered().size(), 60u);
    EXPECT_LT(CustomTiles().size(), 30u);
    EXPECT_EQ(CustomTiles().front()->_item.storageId, 0);
    Find(kScreen + "/ScrollRect")->GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0.0f);
    Step(2);
    ASSERT_FALSE(CustomTiles().empty());
    CustomItem* last = CustomTiles().back();
    EXPECT_EQ(last->_item.storageId, 59);
    ASSERT_TRUE(Tap(CustomTilePath(last->gameObject()->GetSiblingIndex())));
    Wait(0.1f);
    EXPECT_TRUE(Shown(kInspect));
    EXPECT_EQ(Inspect()->weaponStorageId(), 59);
    EXPECT_EQ(Inspect()->customItemStorageId(), 60);
}

TEST_F(CustomWeaponPanelTest, ATileShowsItsWeaponAndTheStickersAndCharmItCarries) {
    UseSave({Weapon(kRifle), Weapon(kSticker)}, 2000, {Custom(0, {kCharm, kSticker, kSticker2, kSticker3})});
    ASSERT_TRUE(Use(1));
    ASSERT_EQ(CustomTiles().size(), 1u);
    CustomItem* tile = CustomTiles().front();
    const ::Weapon& rifle = *FindWeaponById(kRifle);
    EXPECT_EQ(tile->_nameText->text, rifle.weaponName);
    EXPECT_TRUE(tile->_statTrack->activeSelf());
    EXPECT_EQ(tile->_spriteImage->sprite, rifle.previewSprite ? rifle.previewSprite : rifle.sprite);
    EXPECT_TRUE(tile->_gradImage->gameObject()->activeSelf());
    EXPECT_EQ(tile->_gradImage->overrideSprite, DisplayTier(rifle)->gradientSprite);
    const int stickers[] = {kSticker, kSticker2, kSticker3};
    ASSERT_EQ(tile->_stickers.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tile->_stickers[i]->gameObject()->activeSelf(), i < 3);
        if (i < 3) {
            EXPECT_EQ(tile->_stickers[i]->sprite.path, FindWeaponById(stickers[i])->albedo.path);
        }
    }
    EXPECT_TRUE(tile->_charms.front()->gameObject()->activeSelf());
    EXPECT_EQ(tile->_charms.front()->sprite, FindWeaponById(kCharm)->sprite);
}

// Use once opened an overlay that nothing closed. Back, Escape, and both from the placement over it, each
// return to a working inventory with nothing applied.
TEST_F(CustomWeaponPanelTest, BackAndEscapeLeaveWithNothingAppliedAndTheInventoryWorks) {
    struct Case {
        const char* what;
        bool placing, escape;
    };
    for (const Case& c :
         {Case{"back from the list", false, false}, Case{"Escape on the list", false, true},
          Case{"back from the placement", true, false}, Case{"Escape on the placement", true, true}}) {
        SCOPED_TRACE(c.what);
        UseSave({Weapon(kRifle), Weapon(kSticker)});
        const std::string storage = engine::PlayerPrefs::GetString(Storage::kStorageKey);
        const std::string custom = engine::PlayerPrefs::GetString(Storage::kAdditionalStorageKey);
        if (c.placing) {
            ASSERT_TRUE(Place(1, 0));
            ASSERT_TRUE(Shown(kInspect));
            EXPECT_FALSE(System()->_raycaster->blocksRaycasts) << "the list takes taps under the placement";
        } else {
            ASSERT_TRUE(Use(1));
        }
        auto leave = [&](const std::string& back) {
            if (c.escape) {
                // The back key, as Escape in the window presses it.
                Hub()->Back();
                Step();
                return ::testing::AssertionSuccess();
            }
            return Tap(back);
        };
        if (c.placing) {
            ASSERT_TRUE(leave(kInspect + "/BackButton"));
            EXPECT_FALSE(Shown(kInspect));
            ASSERT_TRUE(Shown(kScreen)) << "one step back leads to the list";
            EXPECT_TRUE(System()->_raycaster->blocksRaycasts);
        }
        ASSERT_TRUE(leave(kScreen + "/TopBar/BackButton"));
        EXPECT_FALSE(Shown(kScreen));
        EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
        EXPECT_EQ(engine::PlayerPrefs::GetString(Storage::kStorageKey), storage);
        EXPECT_EQ(engine::PlayerPrefs::GetString(Storage::kAdditionalStorageKey), custom);
        // The inventory answers taps again: the rifle's menu opens.
        EXPECT_TRUE(OpenMenu(0));
    }
}

TEST_F(CustomWeaponPanelTest, AStickerFollowsThePointerInItsPlaneKeepingTheSpotWhereItWasGrabbed) {
    UseSave({Weapon(kRifle), Weapon(kSticker)});
    ASSERT_TRUE(Place(1, 0));
    ASSERT_NE(Model(), nullptr);
    EXPECT_FALSE(Model()->GetComponent<InspectTest>()->enabled()) << "the model turns while placing";
    ASSERT_EQ(Stickers().size(), 1u);
    BaseDecals* sticker = Stickers().front();
    EXPECT_TRUE(sticker->Marker()->gameObject()->activeSelf());
    EXPECT_EQ(sticker->Decal()->material()->mainTexture(), FindWeaponById(kSticker)->albedo);
    EXPECT_TRUE(Shown(kInspect + "/StickerHint"));
    engine::Transform* t = sticker->transform();
    const float z = t->position().z;

    // Grabbed a little off its centre, the sticker keeps that spot under the finger.
    glm::vec2 centre = OnScreen(t->position());
    const glm::vec2 grab{12, -9};
    PointerFrame(centre + grab, true);
    ExpectNear(OnScreen(t->position()), centre, 0.5f, "a press on the sticker moves it");
    PointerFrame(centre + grab + glm::vec2(150, 60), true);
    ExpectNear(OnScreen(t->position()), centre + glm::vec2(150, 60), 0.5f, "after the drag");
    PointerFrame(centre + grab + glm::vec2(150, 60), false);
    EXPECT_EQ(t->position().z, z);

    // A press elsewhere does not grab it: it jumps under the finger with the offset of the last grab.
    glm::vec2 elsewhere = centre + glm::vec2(-260, -40);
    PointerFrame(elsewhere, true);
    ExpectNear(OnScreen(t->position()), elsewhere - grab, 0.5f, "a press away from the sticker");
    PointerFrame(elsewhere, false);

    // A press on the apply button neither grabs nor moves it, nor does holding over the button; leaving the
    // button with the pointer held, it follows again.
    glm::vec2 before = OnScreen(t->position());
    glm::vec2 button = Centre(kInspect + "/ApplyButton");
    PointerFrame(button, true);
    PointerFrame(button + glm::vec2(30, 0), true);
    ExpectNear(OnScreen(t->position()), before, 0.001f, "over the apply button");
    glm::vec2 above = button + glm::vec2(0, 400);
    PointerFrame(above, true);
    ExpectNear(OnScreen(t->position()), above - grab, 0.5f, "once the pointer leaves the button");
    PointerFrame(above, false);
    EXPECT_EQ(t->position().z, z);

    // Over a charm anchor, whose marker is hidden while a sticker is placed, a press still grabs the sticker.
    engine::Transform* anchor = Model()->GetComponentsInChildren<CharmPosition>().front()->transform();
    t->SetPosition({anchor->position().x, anchor->position().y, z});
    glm::vec2 onAnchor = OnScreen(t->position());
    PointerFrame(onAnchor + glm::vec2(10, 8), true);
    ExpectNear(OnScreen(t->position()), onAnchor, 0.5f, "a press on the sticker over an anchor");
    PointerFrame(onAnchor + glm::vec2(10, 8), false);
}

TEST_F(CustomWeaponPanelTest, ApplyingAStickerSavesItWhereItWasShownAndTheWeaponShowsItAfterARestart) {
    UseSave({Weapon(kRifle), Weapon(kSticker), Weapon(kCharm)});
    const std::string marker = Item::NewItemKey(0, std::to_string(kRifle));
    ASSERT_TRUE(engine::PlayerPrefs::HasKey(marker)) << "the rifle's tile was never shown";
    ASSERT_TRUE(Place(1, 0));
    engine::Transform* t = Stickers().front()->transform();
    glm::vec2 centre = OnScreen(t->position());
    PointerFrame(centre, true);
    PointerFrame(centre + glm::vec2(-120, 25), true);
    PointerFrame(centre + glm::vec2(-120, 25), false);
    const glm::vec3 placed = t->localPosition();
    ASSERT_NE(placed, glm::vec3(0.0f));

    ASSERT_TRUE(Tap(kInspect + "/ApplyButton"));
    EXPECT_EQ(StorageIds(), (std::vector<int>{0, 2}));
    const CustomData* saved = WeaponCustomization::FindCustom(0);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->CustomElementData.size(), 1u);
    EXPECT_EQ(saved->CustomElementData[0].itemId, kSticker);
    EXPECT_EQ(saved->CustomElementData[0].position, placed);
    EXPECT_FALSE(Shown(kInspect));
    EXPECT_FALSE(Shown(kScreen));
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    EXPECT_TRUE(MarkerShown(TileFor(0))) << "the decorated weapon is marked new again";

    // What reached the disk, had the game been killed now: the element, the removal and the new marker.
    engine::PlayerPrefs::Open(dataDir());
    Storage::Init();
    EXPECT_EQ(StorageIds(), (std::vector<int>{0, 2}));
    ASSERT_NE(WeaponCustomization::FindCustom(0), nullptr);
    EXPECT_EQ(WeaponCustomization::FindCustom(0)->CustomElementData.size(), 1u);

    Relaunch();
    Hub()->OpenInventoryPanel();
    Step();
    ASSERT_TRUE(TapTile(TileFor(0)));
    ASSERT_TRUE(TapMenu(TileFor(0), "InspectOpenButton"));
    Wait(0.1f);
    ASSERT_EQ(Stickers().size(), 1u);
    BaseDecals* shown = Stickers().front();
    EXPECT_EQ(shown->transform()->localPosition(), placed);
    EXPECT_EQ(shown->Decal()->material()->mainTexture(), FindWeaponById(kSticker)->albedo);
    EXPECT_FALSE(shown->Marker()->gameObject()->activeSelf()) << "the placing frame stays on a saved sticker";
    EXPECT_FALSE(Shown(kInspect + "/StickerHint"));
}

// The sticker may be dragged anywhere, but Apply waits until its centre lands on the weapon again: dropped
// beside the model it would be saved where nothing shows it, and the sticker would be gone from the
// inventory.
TEST_F(CustomWeaponPanelTest, AStickerDraggedOffTheWeaponCannotBeAppliedUntilItIsBackOnIt) {
    UseSave({Weapon(kRifle), Weapon(kSticker)});
    ASSERT_TRUE(Place(1, 0));
    engine::Transform* t = Stickers().front()->transform();
    const std::string apply = kInspect + "/ApplyButton";
    auto applyOffered = [&] { return Find(apply)->GetComponent<engine::Button>()->IsInteractable(); };
    EXPECT_TRUE(applyOffered()) << "a new sticker starts on the weapon";
    EXPECT_TRUE(Shown(kInspect + "/StickerHint"));
    EXPECT_FALSE(Shown(kInspect + "/OffModelHint"));

    const glm::vec2 centre = OnScreen(t->position());
    for (glm::vec2 away : {glm::vec2(0, 420), glm::vec2(0, -420), glm::vec2(-500, 0)}) {
        SCOPED_TRACE(testing::Message() << "dragged by " << away.x << ", " << away.y);
        PointerFrame(OnScreen(t->position()), true);
        PointerFrame(centre + away, true);
        PointerFrame(centre + away, false);
        EXPECT_FALSE(applyOffered());
        EXPECT_TRUE(Shown(kInspect + "/OffModelHint"));
        EXPECT_FALSE(Shown(kInspect + "/StickerHint"));
        Tap(apply);
        Inspect()->Apply(); // as a key or script would, past the button
        Step();
        EXPECT_EQ(StorageIds(), (std::vector<int>{0, 1})) << "the sticker stays in the inventory";
        EXPECT_EQ(WeaponCustomization::FindCustom(0), nullptr);
        EXPECT_TRUE(Shown(kInspect));
    }

    PointerFrame(OnScreen(t->position()), true);
    PointerFrame(centre + glm::vec2(-60, 10), true);
    PointerFrame(centre + glm::vec2(-60, 10), false);
    EXPECT_TRUE(applyOffered()) << "back on the weapon";
    EXPECT_FALSE(Shown(kInspect + "/OffModelHint"));
    const glm::vec3 placed = t->localPosition();
    ASSERT_TRUE(Tap(apply));
    EXPECT_EQ(StorageIds(), (std::vector<int>{0}));
    ASSERT_NE(WeaponCustomization::FindCustom(0), nullptr);
    EXPECT_EQ(WeaponCustomization::FindCustom(0)->CustomElementData.at(0).position, placed);
}

TEST_F(CustomWeaponPanelTest, ACharmHangsAtTheFirstAnchorAndMovesToTheAnchorPressed) {
    UseSave({Weapon(kRifle), Weapon(kCharm)});
    ASSERT_TRUE(Place(1, 0));
    ASSERT_NE(Model(), nullptr);
    std::vector<CharmPosition*> anchors = Model()->GetComponentsInChildren<CharmPosition>();
    ASSERT_GE(anchors.size(), 2u) << "the rifle needs two anchors for this test";
    engine::GameObject* charm = Placement()->_charm.Get();
    ASSERT_NE(charm, nullptr);
    EXPECT_EQ(charm->transform()->parent(), Model()->transform());
    EXPECT_TRUE(Shown(kInspect + "/CharmHint"));
    auto expectAt = [&](std::size_t current) {
        glm::vec3 anchor = anchors[current]->transform()->localPosition();
        EXPECT_EQ(charm->transform()->localPosition(), glm::vec3(anchor.x, anchor.y - 0.0002f, anchor.z));
        for (std::size_t i = 0; i < anchors.size(); ++i)
            EXPECT_EQ(anchors[i]->point->enabled(), i != current) << "marker " << i;
    };
    expectAt(0);
    PointerFrame(OnScreen(anchors[1]->transform()->position()), true);
    PointerFrame(OnScreen(anchors[1]->transform()->position()), false);
    expectAt(1);
    const glm::vec3 hung = charm->transform()->localPosition();
    // A press on the apply button over the first anchor would not move the charm back; Apply saves it.
    ASSERT_TRUE(Tap(kInspect + "/ApplyButton"));
    const CustomData* saved = WeaponCustomization::FindCustom(0);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->CustomElementData.size(), 1u);
    EXPECT_EQ(saved->CustomElementData[0].itemId, kCharm);
    EXPECT_EQ(saved->CustomElementData[0].position, hung);
    EXPECT_EQ(StorageIds(), (std::vector<int>{0}));
}

TEST_F(CustomWeaponPanelTest, AWeaponWithACharmAndFourStickersIsRebuiltWithAllFiveInSavedOrder) {
    CustomData custom;
    custom.StorageId = 0;
    const int ids[] = {kCharm, kSticker, kSticker2, kSticker3, kSticker4};
    for (int i = 0; i < 5; ++i)
        custom.CustomElementData.push_back({ids[i], {0.05f * static_cast<float>(i) - 0.1f, 0.02f, 0.01f}});
    UseSave({Weapon(kRifle)}, 2000, {custom});
    ASSERT_TRUE(TapTile(TileFor(0)));
    ASSERT_TRUE(TapMenu(TileFor(0), "InspectOpenButton"));
    Wait(0.1f);
    ASSERT_NE(Model(), nullptr);
    std::vector<BaseDecals*> stickers = Stickers();
    ASSERT_EQ(stickers.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stickers[i]->transform()->localPosition(), custom.CustomElementData[i + 1].position);
        EXPECT_EQ(stickers[i]->Decal()->material()->mainTexture(), FindWeaponById(ids[i + 1])->albedo);
    }
    auto* charm = Model()->GetComponentInChildren<WeaponCustomization::CharmSwing>();
    ASSERT_NE(charm, nullptr);
    EXPECT_EQ(charm->transform()->localPosition(), custom.CustomElementData[0].position);
    EXPECT_FALSE(charm->GetComponent<InspectTest>()->enabled()) << "the charm turns by itself";
}

TEST_F(CustomWeaponPanelTest, AHungCharmSwingsWhenTheModelTurnsAndSettlesAgain) {
    UseSave({Weapon(kRifle)}, 2000, {Custom(0, {kCharm})});
    ASSERT_TRUE(TapTile(TileFor(0)));
    ASSERT_TRUE(TapMenu(TileFor(0), "InspectOpenButton"));
    Wait(0.1f);
    auto* swing = Model()->GetComponentInChildren<WeaponCustomization::CharmSwing>();
    ASSERT_NE(swing, nullptr);
    const glm::vec3 hung = swing->transform()->localPosition();
    EXPECT_LT(swing->SwingAngle(), 0.01f) << "a still model's charm hangs straight down";
    glm::vec2 at{540, 900};
    PointerFrame(at, true);
    float widest = 0;
    for (int frame = 1; frame <= 12; ++frame) {
        PointerFrame(at + glm::vec2(frame * 40.0f, 0), true);
        widest = std::max(widest, swing->SwingAngle());
    }
    PointerFrame(at + glm::vec2(480, 0), false);
    EXPECT_GT(widest, 5.0f) << "the charm does not swing as the model turns";
    Wait(6.0f);
    EXPECT_LT(swing->SwingAngle(), 1.0f) << "the swing does not die down";
    EXPECT_EQ(swing->transform()->localPosition(), hung) << "swinging moves the charm off its anchor";
}

} // namespace
