/*
 * Fills a mission row in the current language, or destroys the row once the mission is complete,
 * and opens the inventory when the row is pressed.
 */
#include "game/progression/MissionItem.h"
#include "engine/core/GameObject.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/LanguageContoller.h"
#include "game/common/Navigation.h"

#include <algorithm>

void MissionItem::Init(const Mission& mission, int progress) {
    SystemLanguage language = LanguageContoller::CurrentLanguage();
    const std::string* text = &mission.missionEng;
    if (language == SystemLanguage::Russian)
        text = &mission.missionRus;
    else if (language == SystemLanguage::Ukrainian && !mission.missionUkr.empty())
        text = &mission.missionUkr;
    if (_missionText) _missionText->text = *text;
    if (_starsText) _starsText->text = std::to_string(mission.reward);
    // Reaching the quantity is enough: 5 of 5 removes the row, and so does a quantity of 0 with no
    // progress.
    if (progress >= mission.quantity) {
        engine::Destroy(gameObject());
        return;
    }
    if (_progressText)
        _progressText->text = std::to_string(progress) + "|" + std::to_string(mission.quantity);
    // Progress is below the quantity here, so a quantity of 0 or less occurs only with negative
    // progress; the bar is then empty.
    if (_progressFill)
        _progressFill->fillAmount =
            mission.quantity > 0 ? std::clamp(static_cast<float>(progress) / mission.quantity, 0.0f, 1.0f)
                                 : 0.0f;
}

void MissionItem::Execute() {
    if (Navigation* hub = Navigation::Current()) hub->OpenInventoryPanel();
}
