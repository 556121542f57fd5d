/*
 * Runs the promo-code screen: Ok passes the typed text and the current document to
 * PromocodeRedemption::Redeem, and the outcome decides what is shown. A refusal goes to Error and
 * a redeemed code to Successfully, which paints the win panel from the returned grant. The reward
 * has already been granted by then, so these methods only display it. The document is static, so
 * all instances share it.
 */
#include "game/progression/PromocodeModule.h"
#include "game/common/LocalName.h"

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/SoundContoller.h"
#include "game/data/Case.h"
#include "game/data/Weapon.h"
#include "platform/links/LinkOpener.h"
#include "platform/settings/BuildSettings.h"

#include <algorithm>

void PromocodeModule::OnEnable() {
    // Until remote configuration arrives every code is refused.
    if (!promocodes) promocodes = PromocodeJson{};
    // The field is as long as the longest code, so every configured code can be typed whole.
    if (_inputField && _inputField->characterLimit > 0)
        _inputField->characterLimit =
            std::max(_inputField->characterLimit, static_cast<int>(promocodes->LongestCode()));
    if (_inputField && _inputField->placeholder && !placeholderText_.empty())
        _inputField->placeholder->text = placeholderText_;
}

// Both results are hidden on leaving, so the next showing starts with neither.
void PromocodeModule::OnDisable() {
    if (_errorText) _errorText->SetActive(false);
    if (_winPanel) _winPanel->SetActive(false);
}

void PromocodeModule::Ok() {
    if (!_inputField) return;
    if (!promocodes) promocodes = PromocodeJson{};
    PromocodeResult result = PromocodeRedemption::Redeem(_inputField->text(), *promocodes);
    switch (result.outcome) {
    // Blank input leaves the field and the panels as they are.
    case PromocodeOutcome::Empty:
        return;
    case PromocodeOutcome::Refused:
        Error();
        return;
    case PromocodeOutcome::Redeemed:
        Successfully(result.grant);
        return;
    }
}

void PromocodeModule::Error() {
    if (_inputField) _inputField->SetText("");
    if (_winPanel) _winPanel->SetActive(false);
    if (_errorText) _errorText->SetActive(true);
}

// A countable reward puts the amount in _nameText and its noun in _itemText: five gifts give "5"
// and the text of reward.gift. A knife puts its own name in _nameText and leaves item empty, which
// hides _itemText.
void PromocodeModule::Successfully(const PromocodeGrant& grant) {
    ActivatePanel();
    engine::Sprite picture;
    std::string name = std::to_string(grant.count);
    std::string item;
    switch (grant.kind) {
    case PromocodeGrant::Kind::Coins:
        picture = _coinsSprite;
        item = Tr("reward.coins_name");
        break;
    case PromocodeGrant::Kind::Case:
        if (grant.caseRecord) {
            picture = grant.caseRecord->sprite;
            item = CaseName(*grant.caseRecord);
        }
        break;
    case PromocodeGrant::Kind::Knife:
        if (grant.knife) {
            picture = grant.knife->sprite;
            name = WeaponName(*grant.knife);
        }
        break;
    case PromocodeGrant::Kind::Gift:
        picture = _giftSprite;
        item = Tr("reward.gift");
        break;
    case PromocodeGrant::Kind::Nothing:
        name.clear();
        break;
    }
    if (_winImage) _winImage->sprite = picture;
    if (_nameText) _nameText->text = name;
    if (_itemText) {
        _itemText->text = item;
        _itemText->gameObject()->SetActive(!item.empty());
    }
    if (SoundContoller::instance) SoundContoller::instance->Coins();
    if (_inputField) {
        _inputField->SetText("");
        if (_inputField->placeholder) {
            // After one success the placeholder is already blank. Copying it again on a second
            // success in the same showing would overwrite the saved text, and OnEnable would have
            // nothing to restore.
            if (!_inputField->placeholder->text.empty()) placeholderText_ = _inputField->placeholder->text;
            _inputField->placeholder->text.clear();
        }
    }
}

void PromocodeModule::ActivatePanel() {
    if (_errorText) _errorText->SetActive(false);
    if (_winPanel) _winPanel->SetActive(true);
}

void PromocodeModule::OpenTG() {
    platform::LinkOpener::Open(platform::BuildSettings::Current().communityUrl);
}
