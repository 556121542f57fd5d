/*
 * Listens to the language event while enabled and asks the current hub, if there is one, to reopen
 * its panel on each change.
 */
#include "game/common/ScreenLanguage.h"

#include "game/common/LanguageContoller.h"
#include "game/common/Navigation.h"

ScreenLanguage::~ScreenLanguage() {
    LanguageContoller::onLanguagChanged.Unsubscribe(this);
}

void ScreenLanguage::OnEnable() {
    LanguageContoller::onLanguagChanged.Subscribe(this, [](SystemLanguage) {
        if (Navigation* hub = Navigation::Current()) hub->ReOpenPanel();
    });
}

void ScreenLanguage::OnDisable() {
    LanguageContoller::onLanguagChanged.Unsubscribe(this);
}
