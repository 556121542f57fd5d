#pragma once
#include "engine/core/Event.h"
#include "platform/SystemLanguage.h"

using SystemLanguage = platform::SystemLanguage;

// The interface language: read at start-up, stored by member name under "Language", changed by the
// language buttons. Texts built in code read CurrentLanguage when they are built.
class LanguageContoller {
  public:
    static constexpr const char* kLanguageKey = "Language";

    // Raised after every change with the new language.
    static inline engine::Event<SystemLanguage> onLanguagChanged;

    // Start-up hook. A first start speaks the device's language when it is Russian or Ukrainian, English
    // otherwise; a stored name that names no language starts in English, with a log line, and the store is
    // set back to "English".
    static void Init();
    static SystemLanguage CurrentLanguage() { return _currentLanguage; }
    static void ChangeLanguage(SystemLanguage language);

  private:
    static inline SystemLanguage _currentLanguage = SystemLanguage::English;
};
