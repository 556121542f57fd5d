/*
 * Redeems promo codes on the running game, with the codes coming from a configuration file written
 * by the fixture, from the shipped default, or from a source that never answers. The source is put
 * in place before the launch, and Open then gives it a few frames to deliver before going to the
 * screen. Enter types and confirms a code, after which the tests look at the win window, the
 * refusal text, Storage and the PlayerPrefs key that marks a used code.
 */
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/common/LanguageContoller.h"
#include "game/data/DataBaseHandler.h"
#include "game/progression/PromocodeModule.h"
#include "game/storage/Storage.h"
#include "platform/analytics/FileRemoteConfig.h"
#include "scene/Theme.h"
#include "support/GameSceneFixture.h"

namespace {

constexpr const char* kField = "Canvas/PromocodePanel/Card/InputField";
constexpr const char* kOk = "Canvas/PromocodePanel/Card/OkButton";
constexpr const char* kError = "Canvas/PromocodePanel/Card/ErrorText";
constexpr const char* kWin = "Canvas/PromocodePanel/WinPanel";
constexpr const char* kName = "Canvas/PromocodePanel/WinPanel/Window/NameText";

// A remote configuration that never answers, as with no network before the first fetch ever finished.
class SilentRemoteConfig : public platform::RemoteConfig {
  public:
    // None of the three callbacks handed to this class is ever called, so a caller that waits for
    // one stays without an answer.
    void CheckAndFixDependencies(std::function<void(platform::DependencyStatus)>) override {}
    void Fetch(std::chrono::seconds, std::function<void(platform::TaskStatus)>) override {}
    void Activate(std::function<void(platform::TaskStatus, bool)>) override {}
    std::string GetString(const std::string&) override { return {}; }
    void AddUpdateListener(const void*, UpdateListener) override {}
    void RemoveUpdateListener(const void*) override {}
    std::vector<std::string> CheckForUpdates(std::string*) override { return {}; }
    void Dispatch() override {}
    // Nothing is reported as outstanding, although no fetch was ever answered.
    bool Pending() const override { return false; }
};

// The promo-code screen on the real scene, with codes served from a file of the test's own.
class PromocodePanelTest : public GameSceneFixture {
  protected:
    void BeforeLaunch() override {
        std::filesystem::path file = dataDir() / "remote.json";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before FileRemoteConfig gets its path. The codes are spelled in mixed case and
        // capitals on purpose: the tests type them in other cases.
        std::ofstream(file)
            << R"({"promocodes":{"promocodes":[)"
               R"({"promo":"Welcome","type":"Coins","count":500},)"
               R"({"promo":"SHARPEDGE","type":"Knife","count":5},)"
               R"({"promo":"IRONVALE","type":"Case","value":"3C","count":3},)"
               R"({"promo":"WINTER-FESTIVAL-2027-GIFT-FOR-EVERYONE","type":"Gift","count":1}]}})";
        // Read before the launch, so a derived fixture has to set it in its constructor; a test
        // body would be too late.
        if (silent)
            platform::RemoteConfig::Use(std::make_shared<SilentRemoteConfig>());
        else
            platform::RemoteConfig::Use(std::make_shared<platform::FileRemoteConfig>(file, dataDir()));
    }
    void Open() {
        Step(4); // the configuration arrives
        ASSERT_TRUE(Tap("Canvas/InventoryPanel/NavBar/PromocodeButton"));
        ASSERT_EQ(CurrentPanelName(), "PromocodePanel");
    }
    // Types the code into the field and taps the confirm button, as the player does.
    void Enter(const std::string& code) {
        // InsertText adds to what the field already holds, so a second Enter works only because
        // the screen empties the field after a code is accepted or refused.
        ASSERT_TRUE(Tap(kField));
        Find(kField)->GetComponent<engine::InputField>()->InsertText(code);
        ASSERT_TRUE(Tap(kOk));
    }
    std::string Typed() const { return Find(kField)->GetComponent<engine::InputField>()->text(); }
    const engine::Sprite& WinPicture() const {
        return Find("Canvas/PromocodePanel/WinPanel/Window/WinImage")->GetComponent<engine::Image>()->sprite;
    }

    bool silent = false;
};

TEST_F(PromocodePanelTest, AGoodCodeShowsWhatItGaveAndIsRefusedInAnyCaseAfterwards) {
    Open();
    // The starting balance is kept, and payments are checked as a difference from it.
    float coins = Storage::Coins();
    // The file spells this code "Welcome"; capitals have to match it, and the lower-case retry
    // further down has to find it already used.
    Enter("WELCOME");
    EXPECT_TRUE(Shown(kWin));
    EXPECT_FALSE(Shown(kError));
    EXPECT_EQ(Label(kName), "500");
    EXPECT_EQ(Label("Canvas/PromocodePanel/WinPanel/Window/ItemText"), "Coins") << "what the amount counts";
    EXPECT_EQ(WinPicture(), theme::sprites::kIconCoins);
    EXPECT_EQ(Storage::Coins(), coins + 500);
    EXPECT_EQ(Typed(), "");

    ASSERT_TRUE(Tap("Canvas/PromocodePanel/WinPanel/Window/CloseButton"));
    EXPECT_FALSE(Shown(kWin));
    Enter("welcome");
    EXPECT_TRUE(Shown(kError));
    EXPECT_FALSE(Shown(kWin));
    EXPECT_EQ(Typed(), "") << "a refused code is cleared";
    EXPECT_EQ(Storage::Coins(), coins + 500);

    // Leaving the screen hides the refusal; coming back starts clean.
    ASSERT_TRUE(Tap("Canvas/PromocodePanel/TopBar/BackButton"));
    ASSERT_TRUE(Tap("Canvas/InventoryPanel/NavBar/PromocodeButton"));
    EXPECT_FALSE(Shown(kError));
}

TEST_F(PromocodePanelTest, ACodeLongerThanTheUsualFieldCanBeTypedWhole) {
    Open();
    const std::string code = "winter-festival-2027-gift-for-everyone"; // 38 characters
    Enter(code);
    EXPECT_TRUE(Shown(kWin)) << "the field took all " << code.size() << " characters";
    // The used mark is stored under the lower-case code itself, although the file has it in
    // capitals.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(code));
}

TEST_F(PromocodePanelTest, AKnifeCodeGivesOneKnifeAndNamesIt) {
    Open();
    // The file gives this code a count of 5, yet exactly one item may be added: the count does not
    // multiply knives.
    std::size_t before = Storage::GetStorage().storageItems.size();
    Enter("sharpedge");
    ASSERT_EQ(Storage::GetStorage().storageItems.size(), before + 1);
    const StorageItem& added = Storage::GetStorage().storageItems.back();
    // Stays null when no weapon has the added id, and the ASSERT below stops the test before it is
    // dereferenced.
    const Weapon* knife = nullptr;
    for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
        if (std::to_string(w.id) == added.itemId) knife = &w;
    ASSERT_NE(knife, nullptr);
    EXPECT_TRUE(knife->isKnife);
    EXPECT_EQ(Label(kName), knife->weaponName);
    EXPECT_FALSE(Shown("Canvas/PromocodePanel/WinPanel/Window/ItemText")) << "the knife's name says it all";
    EXPECT_EQ(WinPicture(), knife->sprite);
}

TEST_F(PromocodePanelTest, EmptyInputShowsNothingAndTheRefusalIsInThePlayersLanguage) {
    Open();
    // An empty field is not treated as a wrong code: neither the win window nor the refusal
    // appears.
    ASSERT_TRUE(Tap(kOk));
    EXPECT_FALSE(Shown(kError));
    EXPECT_FALSE(Shown(kWin));
    // The language changes while the screen is already open, so the refusal has to come out in the
    // new language without reopening.
    LanguageContoller::ChangeLanguage(SystemLanguage::Russian);
    Enter("no such code");
    EXPECT_TRUE(Shown(kError));
    EXPECT_EQ(Label(kError), "Этот код недействителен или уже использован");
}

TEST_F(PromocodePanelTest, TheChannelButtonOpensTheCommunityLink) {
    Open();
    ASSERT_TRUE(Tap("Canvas/PromocodePanel/ChannelButton"));
    // An ASSERT, because the next line reads the first link and needs it to exist.
    ASSERT_EQ(openedLinks.size(), 1u);
    EXPECT_EQ(openedLinks[0], platform::BuildSettings::Current().communityUrl);
}

// The game as shipped: the codes come from the default remote configuration in assets/.
class ShippedPromocodesTest : public GameSceneFixture {};

TEST_F(ShippedPromocodesTest, TheSampleCodeFromTheShippedConfigurationPays) {
    // The fixture installs no configuration of its own here, so the default one is given the same
    // four frames to arrive as in Open.
    Step(4);
    ASSERT_TRUE(Tap("Canvas/InventoryPanel/NavBar/PromocodeButton"));
    float coins = Storage::Coins();
    ASSERT_TRUE(Tap(kField));
    Find(kField)->GetComponent<engine::InputField>()->InsertText("welcome");
    ASSERT_TRUE(Tap(kOk));
    EXPECT_TRUE(Shown(kWin));
    EXPECT_EQ(Storage::Coins(), coins + 500);
}

class PromocodeBeforeConfigTest : public PromocodePanelTest {
  public:
    PromocodeBeforeConfigTest() { silent = true; }
};

TEST_F(PromocodeBeforeConfigTest, EveryCodeIsRefusedUntilRemoteConfigurationArrives) {
    Open();
    // An empty list and no list at all are different states: the screen needs a list to search,
    // even one without codes.
    ASSERT_TRUE(PromocodeModule::promocodes.has_value())
        << "the screen makes an empty list when none arrived";
    Enter("welcome");
    EXPECT_TRUE(Shown(kError));
    // A refusal must leave no used mark, or the code would count as spent once the configuration
    // arrives.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("welcome"));
}

} // namespace
