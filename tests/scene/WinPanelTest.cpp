// The drop result screen in the real game scene, opened through the hub with weapons and gifts, and left
// through its back button.
#include "support/GameSceneFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/customization/InspectTest.h"
#include "game/customization/InspectWeapon.h"
#include "game/data/CatalogueLookup.h"
#include "game/opening/WinPanelController.h"
#include "game/services/Interstitial.h"
#include "game/storage/Storage.h"

#include <glm/gtc/quaternion.hpp>

namespace {

const std::string kPanel = "Canvas/WinPanel";
const std::string kContainer = kPanel + "/Stage/MainContainer";

// Helpers for reading the screen by object path. Nothing found is kept between calls, so each
// check sees the scene as it is after the last step. The paths must exist in the scene, since
// Screen, ModelsInContainer and Sprite use the result of Find without a null check.
class WinPanelTest : public GameSceneFixture {
  protected:
    WinPanelController* Screen() { return Find(kPanel)->GetComponent<WinPanelController>(); }
    engine::GameObject* Model() { return Screen()->tempModel(); }
    // The lookup failure is non-fatal because gtest's ASSERT macros work only in functions
    // returning void. The test is marked failed and goes on with an empty record instead of
    // dereferencing null.
    static const Weapon& Record(int id) {
        const Weapon* w = FindWeaponById(id);
        EXPECT_NE(w, nullptr);
        static Weapon none;
        return w ? *w : none;
    }
    // Matches the exact name and returns the first hit. A missing name fails the test but still
    // yields a valid reference to an empty gift.
    static const Gift& GiftNamed(const std::string& name) {
        for (const Gift& g : DataBaseHandler::GiftDatabase().gifts)
            if (g.giftName == name) return g;
        ADD_FAILURE() << "no gift " << name;
        static Gift none;
        return none;
    }
    // Counts direct children only, and skips those already marked for destruction, which can still
    // be in the list.
    int ModelsInContainer() {
        int n = 0;
        engine::GameObject* c = Find(kContainer);
        for (int i = 0; i < c->childCount(); ++i)
            if (!c->GetChild(i)->isDestroying()) ++n;
        return n;
    }
    std::string Sprite(const std::string& path) {
        return Find(path)->GetComponent<engine::Image>()->sprite.path;
    }
};

TEST_F(WinPanelTest, GiftsShowTheirContentAndOnlyWeaponGiftsMakeAModel) {
    struct Case {
        const char* gift;
        // True expects the turnable model with its icon; false expects the flat picture in its
        // place.
        bool model;
        std::string name;
    };
    engine::PlayerPrefs::SetInt("Count", 1); // no rating prompt over the screen
    // The colour in the expected prefix is the gift's own: #FFD700 here, while weapons opened
    // through OpenInspectPanel get #FFAD41.
    for (const Case& c :
         {Case{"Foundry Case", false, "Foundry Case"},
          Case{"Foundry Sticker Capsule", false, "Foundry Sticker Capsule"},
          Case{"Corvid | Cinder Vane", true, "<color=#FFD700>STATTRACK* </color>Corvid | Cinder Vane"}}) {
        SCOPED_TRACE(c.gift);
        const Gift& gift = GiftNamed(c.gift);
        Hub()->OpenWinGiftPanel(gift);
        Step();
        EXPECT_EQ(CurrentPanelName(), "WinPanel");
        EXPECT_EQ(Label(kPanel + "/BgImage/WeaponText"), c.name);
        // A weapon inside names the tier of its own container, as the inspect screen does later.
        const Weapon* content = gift.itemType == ItemType::Weapon ? FindWeapon(gift.itemId) : nullptr;
        // With no weapon inside, content is null and the label must name the gift's own tier.
        EXPECT_EQ(Label(kPanel + "/BgImage/GradBg/Horiz/RarityText"),
                  (content ? DisplayTier(*content) : GiftTier(gift))->chanceName);
        if (content) {
            int entry = Storage::AddItem(ItemType::Weapon, gift.itemId);
            Hub()->OpenInspectWeapon(*content, entry, TypeBack::Inventory);
            // 0.1 s comes to six whole frames: 0.1 * 60 + 0.999 is cut to 6.
            Wait(0.1f);
            EXPECT_EQ(Label("Canvas/InspectWeapon/Horiz/RarityText"),
                      Label(kPanel + "/BgImage/GradBg/Horiz/RarityText"));
            // Guards the test data: if both tiers had the same name, the label check above would
            // pass whichever tier the screen used.
            EXPECT_NE(GiftTier(gift)->chanceName, DisplayTier(*content)->chanceName)
                << "the catalogue no longer shows the two tiers apart";
            ASSERT_TRUE(Tap("Canvas/InspectWeapon/BackButton"));
            // The inspect screen took the panel's place, so the gift is opened again for the
            // checks below. The model count then also proves that a second opening leaves just one
            // model.
            Hub()->OpenWinGiftPanel(gift);
            Step();
        }
        EXPECT_EQ(Shown(kPanel + "/RotIcon"), c.model);
        EXPECT_EQ(Shown(kPanel + "/WeaponImage"), !c.model);
        EXPECT_EQ(ModelsInContainer(), c.model ? 1 : 0);
        if (!c.model) {
            EXPECT_EQ(Sprite(kPanel + "/WeaponImage"), gift.sprite.path);
        } else {
            // The gift's weapon is neither turned nor lifted (its size is the model size test's); its counter
            // shows.
            EXPECT_EQ(Model()->transform()->localPosition(), glm::vec3(0.0f));
            EXPECT_FALSE(Model()->GetComponent<InspectTest>()->_startRotTween.IsPlaying());
            EXPECT_TRUE(Model()->GetComponent<InspectTest>()->statTrackObject->activeSelf());
        }
        ASSERT_TRUE(Tap(kPanel + "/BackButton"));
        EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    }
}

TEST_F(WinPanelTest, AShownWeaponTurnsInAndAShownCharmIsScaledAndLiftedInstead) {
    struct Case {
        int id;
        const char* prefix;
        bool charm;
    };
    // The prefixes are written out rather than derived from isStatTrack, so the label is checked
    // independently of the flag. Both the prefixed and the plain form are covered.
    for (const Case& c : {Case{17, "<color=#FFAD41>STATTRACK* </color>", false},
                          Case{202, "<color=#FFAD41>STATTRACK* </color>", false}, Case{201, "", false},
                          Case{401, "", true}}) {
        SCOPED_TRACE(c.id);
        const Weapon& weapon = Record(c.id);
        Hub()->OpenInspectPanel(weapon);
        Step();
        EXPECT_EQ(Label(kPanel + "/BgImage/WeaponText"), c.prefix + weapon.weaponName);
        // Fatal, because the lines below dereference the model.
        ASSERT_NE(Model(), nullptr);
        auto* inspect = Model()->GetComponent<InspectTest>();
        engine::Transform* t = Model()->transform();
        if (c.charm) {
            EXPECT_EQ(t->localScale(), glm::vec3(inspect->GetScaleModificator()));
            EXPECT_FLOAT_EQ(t->localPosition().y, 0.35f);
            EXPECT_FALSE(inspect->_startRotTween.IsPlaying());
        } else {
            EXPECT_NEAR(t->eulerAngles().y, 75.0f, 6.0f); // one frame of the turn back has run
            EXPECT_TRUE(inspect->_startRotTween.IsPlaying());
            Wait(0.5f);
            float y = t->eulerAngles().y;
            // Angles may be reported from 0 to 360, so a tiny negative turn reads as nearly full
            // circle: 359.995 becomes -0.005, which is within the tolerance.
            EXPECT_NEAR(y > 180 ? y - 360 : y, 0.0f, 0.01f);
        }
        // A model may have no counter object, and then there is nothing to compare.
        if (inspect->statTrackObject) {
            EXPECT_EQ(inspect->statTrackObject->activeSelf(), weapon.isStatTrack);
        }
        EXPECT_TRUE(Shown(kPanel + "/RotIcon"));
        EXPECT_FALSE(Shown(kPanel + "/WeaponImage"));
        EXPECT_EQ(ModelsInContainer(), 1);
    }
}

TEST_F(WinPanelTest, AWeaponWithoutAModelShowsItsMainSpriteAndLeavingNeverLeavesTwoModels) {
    // A copy, so clearing the prefab leaves the catalogue's record intact for the loop below,
    // which opens 201 with its model.
    Weapon plain = Record(201);
    plain.prefab = {};
    // A preview path unlike the main sprite's makes the check below tell which of the two was
    // shown.
    plain.previewSprite = engine::SpriteAt("Sprites/Weapons/some_preview");
    Hub()->OpenInspectPanel(plain);
    Step();
    EXPECT_EQ(Sprite(kPanel + "/WeaponImage"), plain.sprite.path);
    EXPECT_TRUE(Shown(kPanel + "/WeaponImage"));
    EXPECT_FALSE(Shown(kPanel + "/RotIcon"));
    // 17 comes back at the end to cover reopening a weapon after others were shown.
    for (int id : {17, 201, 401, 17}) {
        Hub()->OpenInspectPanel(Record(id));
        Step();
        EXPECT_EQ(ModelsInContainer(), 1) << id;
        Hub()->OpenInventoryPanel();
        Step();
        EXPECT_EQ(ModelsInContainer(), 0) << id;
    }
}

TEST_F(WinPanelTest, BackLeadsWhereTheEntrySaysAndAsksForTheRatingWhenTheCountIsAMultipleOfSeven) {
    int asked = 0;
    // showReview is static and outlives the test, so the real callback is kept to be put back at
    // the end.
    auto prompt = Interstitial::showReview;
    Interstitial::showReview = [&] { ++asked; };
    // Zero counts as a multiple of seven, so this first exit must ask.
    engine::PlayerPrefs::SetInt("Count", 0);
    Hub()->OpenWinGiftPanel(GiftNamed("Foundry Case"));
    Step();
    ASSERT_TRUE(Tap(kPanel + "/BackButton"));
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    EXPECT_EQ(asked, 1);
    // 8 leaves a remainder of 1, so this exit must not ask and asked stays at 1.
    engine::PlayerPrefs::SetInt("Count", 8);
    // Compared as a difference, so whatever the static counter held before does not matter.
    int before = Interstitial::count;
    Hub()->OpenInspectPanel(Record(17));
    Step();
    ASSERT_TRUE(Tap(kPanel + "/BackButton"));
    EXPECT_EQ(CurrentPanelName(), "MarketItemPanel");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Interstitial::count, before + 1);
    // Closing the inspect screen is a qualifying moment too.
    engine::PlayerPrefs::SetInt("Count", 14);
    Hub()->OpenInspectWeapon(Record(17), 0, TypeBack::Inventory);
    Wait(0.1f);
    ASSERT_TRUE(Tap("Canvas/InspectWeapon/BackButton"));
    EXPECT_EQ(asked, 2);
    // The replacement holds a reference to the local asked, so it must not stay installed after
    // the test.
    Interstitial::showReview = prompt;
}

} // namespace
