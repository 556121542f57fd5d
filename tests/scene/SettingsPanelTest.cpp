/*
 * Taps through the settings screen and checks that a choice reaches the labels and sprites, the
 * stored preferences and the audio sources. SetUp opens the screen, so a test begins there; after
 * Relaunch the tests open it again before they read its labels. Effects, Music and LastEffect go
 * through SoundContoller::instance at each call, so they can be used on both sides of a relaunch,
 * whereas a source pointer kept from before it should not be.
 */
#include "support/GameSceneFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/common/LanguageContoller.h"
#include "game/common/Settings.h"
#include "game/common/SoundContoller.h"
#include "scene/Theme.h"

namespace {

const std::string kPanel = "Canvas/SettingsPanel";
const std::string kLanguages = kPanel + "/LanguagePanel/Window/";
const std::string kSound = kPanel + "/Card/SoundRow/SoundButton";
const std::string kMusic = kPanel + "/Card/MusicRow/MusicButton";

class SettingsPanelTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Hub()->OpenSettingsPanel();
        Step();
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        LanguageContoller::Init(); // the store is gone: back to English for the tests that follow
        Settings::Init();
    }
    // Reads activeSprite rather than the sprite field, because an Image also has an overrideSprite
    // that may be the one showing.
    const engine::Sprite& Look(const std::string& path) const {
        return Find(path)->GetComponent<engine::Image>()->activeSprite();
    }
    // An ASSERT in a void helper returns from the helper alone: a failed tap is recorded, but the
    // calling test runs on.
    void ChooseLanguage(const std::string& button) {
        ASSERT_TRUE(Tap(kPanel + "/Card/LanguageRow/LanguageButton"));
        ASSERT_TRUE(Shown(kPanel + "/LanguagePanel"));
        ASSERT_TRUE(Tap(kLanguages + button));
    }
    std::vector<engine::AudioSource*> Effects() const {
        std::vector<engine::AudioSource*> out;
        for (auto& s : SoundContoller::instance->_sources)
            out.push_back(s.Get());
        return out;
    }
    engine::AudioSource* Music() const { return SoundContoller::instance->_musicSource.Get(); }
    // The source the click of the last tap played on.
    engine::AudioSource* LastEffect() const {
        const auto& sources = SoundContoller::instance->_sources;
        // id points at the source the next effect will take, so the last one used is the step
        // before it, wrapping round. Adding the size first keeps the value from going negative:
        // with 4 sources and id 0, (0 + 4 - 1) % 4 is 3. The list must not be empty, or the
        // remainder would divide by zero.
        int last = (SoundContoller::instance->id + static_cast<int>(sources.size()) - 1) %
                   static_cast<int>(sources.size());
        return sources[last].Get();
    }
};

// What one choice must leave behind: the string stored under "Language", and the texts of a title,
// the language button and a hidden overlay.
struct LanguageCase {
    const char* button;
    const char* stored;
    const char* title;
    const char* languageName;
    const char* agreeButton; // a label on an overlay that is hidden while the choice is made
};

TEST_F(SettingsPanelTest, ChoosingALanguageSwitchesEveryLabelStoresItAndClosesTheList) {
    EXPECT_EQ(Label(kPanel + "/TopBar/Title"), "Settings");
    // English comes last, so that choosing it is a real change too and not just the state the test
    // began in.
    const LanguageCase cases[] = {
        {"RussianButton", "Russian", "Настройки", "Русский", "Принять и играть"},
        {"UkrainianButton", "Ukrainian", "Налаштування", "Українська", "Прийняти й грати"},
        {"EnglishButton", "English", "Settings", "English", "Accept and play"},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.button);
        ChooseLanguage(c.button);
        EXPECT_FALSE(Shown(kPanel + "/LanguagePanel"));
        EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), c.stored);
        EXPECT_EQ(Label(kPanel + "/TopBar/Title"), c.title);
        EXPECT_EQ(Label(kPanel + "/Card/LanguageRow/LanguageButton"), c.languageName);
        // A hidden label catches up when it is shown.
        Find("Canvas/AgreePanel")->SetActive(true);
        EXPECT_EQ(Label("Canvas/AgreePanel/Window/AgreeButton"), c.agreeButton);
        // Hidden again, so that the overlay is not in the way of the taps of the next case.
        Find("Canvas/AgreePanel")->SetActive(false);
    }
}

TEST_F(SettingsPanelTest, ExactlyTheCurrentLanguagesButtonLooksActive) {
    ChooseLanguage("UkrainianButton");
    // Choosing a language closed the list, so it has to be opened again before its buttons are
    // looked at.
    ASSERT_TRUE(Tap(kPanel + "/Card/LanguageRow/LanguageButton"));
    struct Expected {
        const char* button;
        bool active;
    };
    for (const Expected& l : {Expected{"EnglishButton", false}, Expected{"RussianButton", false},
                              Expected{"UkrainianButton", true}}) {
        EXPECT_EQ(Look(kLanguages + l.button),
                  l.active ? theme::sprites::kButtonSecondary : theme::sprites::kButtonDark)
            << l.button;
    }
    // A change made elsewhere while the list is open moves the active look too.
    LanguageContoller::ChangeLanguage(SystemLanguage::Russian);
    EXPECT_EQ(Look(kLanguages + "RussianButton"), theme::sprites::kButtonSecondary);
    EXPECT_EQ(Look(kLanguages + "UkrainianButton"), theme::sprites::kButtonDark);
}

TEST_F(SettingsPanelTest, TheChosenLanguageIsTheLanguageOfTheNextLaunch) {
    ChooseLanguage("UkrainianButton");
    Relaunch();
    // Read before the settings screen is opened, so the language must come from the launch itself
    // and not from the panel.
    EXPECT_EQ(LanguageContoller::CurrentLanguage(), SystemLanguage::Ukrainian);
    Hub()->OpenSettingsPanel();
    EXPECT_EQ(Label(kPanel + "/TopBar/Title"), "Налаштування");
}

TEST_F(SettingsPanelTest, ALanguageWithoutItsOwnTextsKeepsTheTextsShown) {
    // Russian goes first so that texts left alone can be told from a fall back to English. The
    // choice of German is still stored, even though the labels do not change.
    ChooseLanguage("RussianButton");
    LanguageContoller::ChangeLanguage(SystemLanguage::German);
    EXPECT_EQ(Label(kPanel + "/TopBar/Title"), "Настройки");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), "German");
}

TEST_F(SettingsPanelTest, TheSoundToggleMutesEveryEffectAndItsOwnClickButNotTheMusic) {
    // The tap plays a click of its own, so muting has to cover the source which that click took as
    // well as the idle ones.
    ASSERT_TRUE(Tap(kSound));
    EXPECT_FALSE(Settings::IsSoundEnable());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Sound"), 0);
    EXPECT_EQ(Look(kSound), theme::sprites::kIconSoundOff);
    for (auto* s : Effects())
        EXPECT_TRUE(s->mute());
    EXPECT_TRUE(LastEffect()->mute()) << "switching effects off is not heard";
    EXPECT_FALSE(Music()->mute());

    ASSERT_TRUE(Tap(kSound));
    EXPECT_TRUE(Settings::IsSoundEnable());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Sound"), 1);
    EXPECT_EQ(Look(kSound), theme::sprites::kIconSoundOn);
    for (auto* s : Effects())
        EXPECT_FALSE(s->mute());
    EXPECT_EQ(LastEffect()->clip(), SoundContoller::instance->_click)
        << "switching effects on is heard at once";
}

TEST_F(SettingsPanelTest, TheMusicToggleMutesOnlyTheMusicAndTheSwitchesHoldAcrossALaunch) {
    ASSERT_TRUE(Tap(kMusic));
    EXPECT_FALSE(Settings::IsMusicEnable());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Music"), 0);
    EXPECT_TRUE(Music()->mute());
    for (auto* s : Effects())
        EXPECT_FALSE(s->mute());
    EXPECT_EQ(Look(kMusic), theme::sprites::kIconMusicOff);
    // The sound is switched off as well, so that the relaunch has to bring back both switches in a
    // state other than the one they started in.
    ASSERT_TRUE(Tap(kSound));

    Relaunch();
    // The mutes are checked before the settings screen is opened, since they have to be in force
    // from the launch on.
    EXPECT_TRUE(Music()->mute());
    for (auto* s : Effects())
        EXPECT_TRUE(s->mute());
    Hub()->OpenSettingsPanel();
    EXPECT_EQ(Look(kMusic), theme::sprites::kIconMusicOff);
    EXPECT_EQ(Look(kSound), theme::sprites::kIconSoundOff);
}

TEST_F(SettingsPanelTest, VolumeSlidersScaleEffectsAndMusicAndAreKeptWhenTheScreenCloses) {
    const std::string sound = kPanel + "/Card/SoundRow/SoundVolume";
    const std::string music = kPanel + "/Card/MusicRow/MusicVolume";
    EXPECT_EQ(Label(sound + "Value"), "100 %");
    const float musicLevel = Music()->volume(); // the music's own level, which the slider scales
    Find(sound)->GetComponent<engine::Slider>()->SetValue(40);
    Find(music)->GetComponent<engine::Slider>()->SetValue(25);
    EXPECT_EQ(Label(sound + "Value"), "40 %");
    EXPECT_EQ(Label(music + "Value"), "25 %");
    // The slider gives a share of the music's own level: at an own level of 0.8, 25 % would play
    // at 0.2.
    EXPECT_FLOAT_EQ(Music()->volume(), 0.25f * musicLevel);
    ASSERT_TRUE(Tap(kMusic)); // a click, at the effects' volume
    // The click has no level of its own in this sum: 40 % is simply 0.4.
    EXPECT_FLOAT_EQ(LastEffect()->volume(), 0.4f);
    // Switches the music back on; the tap before was made for its click.
    ASSERT_TRUE(Tap(kMusic));

    // The sliders' values have to be stored by the time the screen has closed, so it is left by
    // its back button before the relaunch.
    ASSERT_TRUE(Tap(kPanel + "/TopBar/BackButton"));
    Relaunch();
    EXPECT_EQ(Settings::Volume(SoundType::Sound), 40);
    EXPECT_EQ(Settings::Volume(SoundType::Music), 25);
    // The level read before the relaunch is still the base. Had the scaled volume been taken as
    // the music's own level, the slider would apply twice and give 0.25 * 0.25 = 0.0625 of it.
    EXPECT_FLOAT_EQ(Music()->volume(), 0.25f * musicLevel);
    Hub()->OpenSettingsPanel();
    Step();
    EXPECT_EQ(Find(sound)->GetComponent<engine::Slider>()->value(), 40.0f);
    EXPECT_TRUE(Settings::IsSoundEnable()) << "the switches stay as they were";
}

TEST_F(SettingsPanelTest, ThePrivacyPolicyIsReadInTheGameUnlessTheBuildNamesItsPage) {
    const std::string policy = "Canvas/PrivacyPolicyPanel";
    ASSERT_TRUE(Tap(kPanel + "/Card/PrivacyPolicyButton"));
    // While the build names no page, the button must ask for no link and show the panel instead.
    EXPECT_TRUE(openedLinks.empty());
    ASSERT_TRUE(Shown(policy));
    EXPECT_NE(Label(policy + "/Window/Text").find("analytics.jsonl"), std::string::npos)
        << Label(policy + "/Window/Text");
    EXPECT_NE(Label(policy + "/Window/Text").find("Nothing is sent anywhere"), std::string::npos);
    Hub()->Back();
    Step();
    EXPECT_FALSE(Shown(policy)) << "the back key closes the policy first";
    // The policy lies over the settings without replacing them as the current panel, so one step
    // back must not leave the settings.
    EXPECT_EQ(CurrentPanelName(), "SettingsPanel");

    // In Russian the policy is the Russian one.
    LanguageContoller::ChangeLanguage(SystemLanguage::Russian);
    ASSERT_TRUE(Tap(kPanel + "/Card/PrivacyPolicyButton"));
    EXPECT_NE(Label(policy + "/Window/Text").find("Ничего никуда не отправляется"), std::string::npos);
    ASSERT_TRUE(Tap(policy + "/Window/CloseButton"));
    LanguageContoller::ChangeLanguage(SystemLanguage::English);

    // A build that names its policy page opens it in the browser.
    platform::BuildSettings settings = platform::BuildSettings::Current();
    settings.privacyPolicyUrl = "https://ironvale.example.org/privacy";
    // The current settings are copied with one field changed and put to use for a single tap.
    // Reload comes ahead of the checks, because an ASSERT that fails among them returns at once
    // and would leave the changed settings to later tests.
    platform::BuildSettings::Use(settings);
    ASSERT_TRUE(Tap(kPanel + "/Card/PrivacyPolicyButton"));
    platform::BuildSettings::Reload();
    EXPECT_FALSE(Shown(policy));
    // Exactly one: the two earlier taps on this button opened the panel and must have added no
    // link.
    ASSERT_EQ(openedLinks.size(), 1u);
    EXPECT_EQ(openedLinks[0], "https://ironvale.example.org/privacy");
    EXPECT_EQ(CurrentPanelName(), "SettingsPanel");
    ASSERT_TRUE(Tap(kPanel + "/TopBar/BackButton"));
    // One step back reaches the inventory, so opening the page left nothing extra on the way.
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
}

TEST_F(SettingsPanelTest, TheLanguageListCloseButtonHidesItWithoutAChange) {
    ASSERT_TRUE(Tap(kPanel + "/Card/LanguageRow/LanguageButton"));
    ASSERT_TRUE(Tap(kLanguages + "CloseButton"));
    EXPECT_FALSE(Shown(kPanel + "/LanguagePanel"));
    // English is the language in force when the test starts, and closing the list must leave it
    // stored.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), "English");
}

} // namespace

namespace {

// One switch on its own: the row and button below Card, the preference it writes, and the pace it
// leads to.
struct PaceToggleCase {
    const char* button;
    const char* key;
    OpeningPace pace; // what a launch with only this switch on opens at
};

TEST_F(SettingsPanelTest, OpeningPaceTogglesStartOffAndHoldAcrossALaunch) {
    const PaceToggleCase cases[] = {
        {"FastOpeningRow/FastOpeningButton", Settings::kFastOpeningKey, OpeningPace::Fast},
        {"SkipOpeningRow/SkipOpeningButton", Settings::kSkipOpeningKey, OpeningPace::Skip},
    };
    // Each round ends with its switch off and a relaunch, so the next one starts from Full again
    // and its pace comes from one switch alone.
    for (const PaceToggleCase& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string path = kPanel + "/Card/" + c.button;
        EXPECT_EQ(Label(path), "Off");
        EXPECT_EQ(Settings::Pace(), OpeningPace::Full);
        ASSERT_TRUE(Tap(path));
        EXPECT_EQ(Label(path), "On");
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key), 1);

        Relaunch();
        // The pace is read straight after the launch, before the panel exists to the player, so it
        // has to come from the stored key.
        EXPECT_EQ(Settings::Pace(), c.pace);
        Hub()->OpenSettingsPanel();
        Step();
        EXPECT_EQ(Label(path), "On");
        ASSERT_TRUE(Tap(path));
        EXPECT_EQ(Label(path), "Off");
        // Switching off must hold across a launch just as switching on does.
        Relaunch();
        EXPECT_EQ(Settings::Pace(), OpeningPace::Full);
        Hub()->OpenSettingsPanel();
        Step();
    }
    // Both switches are off by now, so the button should show the Russian word for Off; its text
    // follows the language as well as the state.
    ChooseLanguage("RussianButton");
    EXPECT_EQ(Label(kPanel + "/Card/FastOpeningRow/FastOpeningButton"), "Выкл");
}

} // namespace
