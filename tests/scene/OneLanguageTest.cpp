// One language at a time: the Russian and Ukrainian texts and catalogue names hold no English, and what is on
// screen when the player picks another language reads in it at once.
#include "support/OneLanguage.h"
#include "support/InventoryFixture.h"

#include "game/common/LanguageContoller.h"
#include "game/common/LocalName.h"
#include "game/common/Locale.h"
#include "game/data/CatalogueLookup.h"

#include <set>
#include <string>
#include <vector>

namespace {

class OneLanguageTest : public InventoryFixture {
  protected:
    void TearDown() override {
        LanguageContoller::ChangeLanguage(SystemLanguage::English);
        InventoryFixture::TearDown();
    }
};

// Every text of the Russian and Ukrainian tables, whether a walk shows it or not, holds only the proper names
// the catalogue keeps.
TEST_F(OneLanguageTest, TheRussianAndUkrainianTablesHoldNoEnglish) {
    for (SystemLanguage language : {SystemLanguage::Russian, SystemLanguage::Ukrainian}) {
        LanguageContoller::ChangeLanguage(language);
        const std::set<std::string> kept = one_language::CatalogueWords();
        for (const auto& [key, text] : Locale::TableOf(language))
            for (const std::string& word : one_language::LatinWords(text))
                EXPECT_TRUE(kept.count(word)) << platform::SystemLanguageName(language) << " " << key
                                              << ": \"" << text << "\" holds \"" << word << "\"";
    }
}

// The catalogue's names are built from the words of what a thing is (a sticker, a case) and proper names; in
// Russian and Ukrainian the first are translated wherever they stand.
TEST_F(OneLanguageTest, TheCatalogueNamesWhatAThingIsInEachLanguage) {
    const std::vector<std::string> kinds = {"Sticker", "Charm", "Knife", "Fragment", "Case",
                                            "Capsule", "Crate", "Box",   "Gift"};
    for (SystemLanguage language : {SystemLanguage::Russian, SystemLanguage::Ukrainian}) {
        LanguageContoller::ChangeLanguage(language);
        for (const std::string& name : one_language::CatalogueNames())
            for (const std::string& word : one_language::LatinWords(name))
                for (const std::string& kind : kinds)
                    EXPECT_NE(word, kind) << platform::SystemLanguageName(language) << ": " << name;
    }
    // A finish is translated too; only a place or the game named in it stays in Latin letters.
    const std::set<std::string> places = {"Foundry", "Kitsu", "Ironvale"};
    for (SystemLanguage language : {SystemLanguage::Russian, SystemLanguage::Ukrainian}) {
        LanguageContoller::ChangeLanguage(language);
        for (const ::Weapon& w : DataBaseHandler::WeaponDatabase().weapons) {
            const std::string name = WeaponName(w);
            const std::size_t bar = name.find(" | ");
            if (bar == std::string::npos) continue;
            for (const std::string& word : one_language::LatinWords(name.substr(bar)))
                EXPECT_TRUE(places.count(word)) << platform::SystemLanguageName(language) << ": " << name;
        }
    }
    LanguageContoller::ChangeLanguage(SystemLanguage::Russian);
    EXPECT_EQ(WeaponName(*FindWeaponById(301)), "Наклейка | Железный ворон");
    EXPECT_EQ(WeaponName(*FindWeaponById(1)), "Kestrel | Угольная решётка") << "the model keeps its name";
    EXPECT_EQ(CaseName(*FindCase("9C")), "Кейс пропуска Vanguard");
    LanguageContoller::ChangeLanguage(SystemLanguage::Ukrainian);
    EXPECT_EQ(WeaponName(*FindWeaponById(798)), "Незвичайний фрагмент");
    LanguageContoller::ChangeLanguage(SystemLanguage::English);
    EXPECT_EQ(WeaponName(*FindWeaponById(301)), "Sticker | Iron Crow")
        << "English keeps the catalogue's names";
}

// The language list of the settings: a choice changes every label of the page at once, those its code builds
// as well as its own, without the page being opened again.
TEST_F(OneLanguageTest, AChoiceOfLanguageChangesTheSettingsPageAtOnce) {
    Hub()->OpenSettingsPanel();
    Step();
    const std::string pace = "Canvas/SettingsPanel/Card/FastOpeningRow/FastOpeningButton";
    ASSERT_EQ(Label(pace), "Off");
    ASSERT_EQ(Label("Canvas/SettingsPanel/LeftPanel/InventoryTab/Caption"), Tr("tabs.inventory"));
    ASSERT_TRUE(Tap("Canvas/SettingsPanel/Card/LanguageRow/LanguageButton"));
    ASSERT_TRUE(Tap("Canvas/SettingsPanel/LanguagePanel/Window/UkrainianButton"));
    EXPECT_EQ(LanguageContoller::CurrentLanguage(), SystemLanguage::Ukrainian);
    EXPECT_EQ(CurrentPanelName(), "SettingsPanel");
    EXPECT_FALSE(Shown("Canvas/SettingsPanel/LanguagePanel")) << "the list closes after a choice";
    EXPECT_EQ(Label(pace), Locale::Text("settings.off", SystemLanguage::Ukrainian));
    EXPECT_EQ(Label("Canvas/SettingsPanel/LeftPanel/InventoryTab/Caption"),
              Locale::Text("tabs.inventory", SystemLanguage::Ukrainian));
    EXPECT_EQ(Label("Canvas/SettingsPanel/Card/LanguageRow/LanguageButton"),
              Locale::Text("settings.language_name", SystemLanguage::Ukrainian));
    EXPECT_EQ(one_language::ForeignWords(world()), "");
}

// What the inventory built from the catalogue and the store (the tiles' names, the count) follows a change of
// language made while it is in front, as the agreement's language buttons make one over the first screen.
TEST_F(OneLanguageTest, TheScreenInFrontRefillsItsBuiltTextsInTheNewLanguage) {
    UseSave({GiftEntry(), CaseEntry("4C"), BoxEntry("2B"), Fragment(799)});
    ASSERT_EQ(CurrentPanelName(), "InventoryPanel");
    auto names = [this] {
        std::vector<std::string> out;
        for (int n = 0; n < 4; ++n)
            out.push_back(Label(std::string(kPanel) + "/ScrollRect/Viewport/Content/inventoryItem[" +
                                std::to_string(n) + "]/NameText"));
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<std::string> english = names();
    ASSERT_NE(std::find(english.begin(), english.end(), "Gift"), english.end());
    for (SystemLanguage language : {SystemLanguage::Russian, SystemLanguage::Ukrainian}) {
        LanguageContoller::ChangeLanguage(language); // no step: the change itself refills the screen
        std::vector<std::string> expected = {Tr("inventory.gift"), CaseName(*FindCase("4C")),
                                             BoxName(*FindBox("2B")), WeaponName(*FindWeaponById(799))};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names(), expected) << platform::SystemLanguageName(language);
        EXPECT_EQ(Label(std::string(kPanel) + "/Toolbar/CountOfItems"), Tr("inventory.count", {"4"}));
        EXPECT_EQ(one_language::ForeignWords(world()), "") << platform::SystemLanguageName(language);
    }
    LanguageContoller::ChangeLanguage(SystemLanguage::English);
    EXPECT_EQ(names(), english);
}

} // namespace
